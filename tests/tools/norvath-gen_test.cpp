// The generator of synthetic networks (tools/norvath-gen.cpp): its usage, and
// that each of its forms is a network its product's library converts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../entry/convert_support.h"

namespace {

using norvath_test::Quote;
using norvath_test::RunCommand;

// Wrong arguments print the usage on standard error with exit code 64; --help
// prints it on standard output and succeeds. The usage names both forms and
// every exit code.
TEST(GeneratorTest, UsageOnHelpAndOnWrongArguments) {
  const std::string tool = Quote(NORVATH_GEN_TOOL);
  for (const char* args : {"", "a", "--objects 0 x.knf", "--dorv", "--objects --dorv 10 x.dnf"}) {
    SCOPED_TRACE(args);
    const norvath_test::TRun wrongOnStdout = RunCommand(tool + " " + args + " 2>/dev/null");
    EXPECT_EQ(wrongOnStdout.Result, 64);
    EXPECT_EQ(wrongOnStdout.Output, "");
  }
  const norvath_test::TRun wrong = RunCommand(tool + " a 2>&1");
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const norvath_test::TRun help = RunCommand(tool + " " + flag + " 2>/dev/null");
    EXPECT_EQ(help.Result, 0);
    EXPECT_EQ(help.Output, wrong.Output);
    for (const char* text : {"[--dorv] <nodes> <output file>", "--objects <count>", "K9.12", "D8.12",
                             "0 written", "64 wrong arguments", "74 the file"})
      EXPECT_NE(help.Output.find(text), std::string::npos) << text;
  }
}

// Each form converts through its product's library, as written and once more
// from what that conversion wrote.
class GeneratorFormsTest : public norvath_test::TScratchDirTest {};

TEST_F(GeneratorFormsTest, EachFormIsANetworkItsLibraryConverts) {
  const struct {
    const char* Option;
    const char* Name;
    const char* Library;
    const char* Tag;
  } forms[] = {{"", "net.knf", NORVATH_LIBRARY_KETMAR, "K9.12"}, {"--dorv", "net.dnf", NORVATH_LIBRARY_DORV, "D8.12"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.Tag);
    const std::string net = (dir_ / f.Name).string();
    const norvath_test::TRun gen =
        RunCommand(Quote(NORVATH_GEN_TOOL) + " " + f.Option + " --objects 3000 " + Quote(net) + " 2>&1");
    ASSERT_EQ(gen.Result, 0) << gen.Output;
    EXPECT_NE(gen.Output.find(": 3020 objects (966 nodes, 797 cables, 102 lines"), std::string::npos)
        << "the same grid in both forms: " << gen.Output;
    const auto convert = [&](const std::string& Input, const std::string& OutDir) {
      return RunCommand(Quote(NORVATH_CONVERT_TOOL) + " " + Quote(f.Library) + " " + Quote(Input) + " " +
                        Quote(OutDir) + " " + f.Name + " " + f.Tag + " 2>&1");
    };
    const norvath_test::TRun first = convert(net, (dir_ / "once").string());
    EXPECT_EQ(first.Result, 0) << first.Output;
    const norvath_test::TRun again = convert((dir_ / "once" / f.Name).string(), (dir_ / "again").string());
    EXPECT_EQ(again.Result, 0) << again.Output;
  }
}

}  // namespace
