// The host program itself. The conversions through it are the case tables
// (entry/cases_<product>.cpp, run by entry/case_driver.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert_support.h"

namespace {

using norvath_test::Quote;

using norvath_test::RunCommand;

// Wrong arguments print the usage on standard error with exit code 64; --help
// prints it on standard output and succeeds. The usage names the arguments,
// every result code and where the tags are.
TEST(ConvertHostTest, UsageOnHelpAndOnWrongArguments) {
  const std::string tool = Quote(NORVATH_CONVERT_TOOL);
  const norvath_test::TRun wrongOnStdout = RunCommand(tool + " 2>/dev/null");
  EXPECT_EQ(wrongOnStdout.Result, 64);
  EXPECT_EQ(wrongOnStdout.Output, "");
  const norvath_test::TRun wrong = RunCommand(tool + " a b 2>&1");
  EXPECT_EQ(wrong.Result, 64);
  EXPECT_NE(wrong.Output.find("usage:"), std::string::npos);

  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const norvath_test::TRun help = RunCommand(tool + " " + flag + " 2>/dev/null");
    EXPECT_EQ(help.Result, 0);
    EXPECT_EQ(help.Output, wrong.Output);
    for (const char* text : {"<library> <input file> <output dir> <output name> <target tag>", "  0  converted",
                             "  1  the input", "  2  saving", "  3  the target tag", "K9.12", "D8.12",
                             "README.md"})
      EXPECT_NE(help.Output.find(text), std::string::npos) << text;
  }
}

}  // namespace
