// The exported function as a host sees it: the built shared library is loaded
// by path through the norvath-convert host and its output captured.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "convert_support.h"

namespace {

using norvath_test::Convert;
using norvath_test::Quote;
using norvath_test::ReadFile;
using norvath_test::TRun;
using norvath_test::WriteFile;

class ConvertTest : public norvath_test::TScratchDirTest {};

TEST_F(ConvertTest, RefusesUnknownTargetTagsBeforeTouchingTheInput) {
  // The input does not exist: a refused tag never gets as far as loading it.
  const std::string missing = (dir_ / "missing.knf").string();
  const char* invalid[] = {"", "K9.12A", "k9.12", " K9.12", "K8.9a", "K9.1a", "K9.2a", "K8.13a",
                           "K9.13", "D8.8", "K9.12 "};
  for (const char* tag : invalid) {
    const TRun run = Convert(missing, dir_.string(), "out.knf", tag);
    EXPECT_EQ(run.Result, 3) << tag;
    EXPECT_EQ(run.Output, std::string("Invalid version string provided: ") + tag + "\n") << tag;
  }
}

TEST_F(ConvertTest, RefusesKnownTagsThatAreNoWritableTarget) {
  const std::string missing = (dir_ / "missing.knf").string();
  for (const char* tag : {"K9.6", "K9.6a", "K8.6", "K8.10a", "K9.0"}) {
    const TRun run = Convert(missing, dir_.string(), "out.knf", tag);
    EXPECT_EQ(run.Result, 3) << tag;
    EXPECT_EQ(run.Output, std::string("Unsupported version: ") + tag + "\n") << tag;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));
}

TEST_F(ConvertTest, MissingInputPrintsExactlyThreeLines) {
  const std::string missing = (dir_ / "missing.knf").string();
  const TRun run = Convert(missing, dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_EQ(run.Output, "Failed to load network file: " + missing + "\nLoad Error: Fout bij het openen van " +
                            missing + ".\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\n");
}

TEST_F(ConvertTest, ConvertsIntoANewDirectoryWithItsParents) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  const auto outDir = dir_ / "a" / "b" / "c";
  for (const char* tag : {"K9.12", "K9.11", "K9.10a"}) {
    const TRun run = Convert(input.string(), outDir.string(), std::string("out") + tag + ".knf", tag);
    EXPECT_EQ(run.Result, 0) << tag << run.Output;
    EXPECT_EQ(run.Output, "") << tag;
    const std::string written = ReadFile(outDir / (std::string("out") + tag + ".knf"));
    const std::string head = std::string(tag).substr(0, 5) + "\r\nNETWORK\r\n\r\n";
    EXPECT_EQ(written.substr(0, head.size()), head) << tag;
  }
}

TEST_F(ConvertTest, OneDelimiterBetweenDirectoryAndName) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  // A directory standing at the output name makes the save fail, so the
  // message shows the composed path.
  std::filesystem::create_directories(dir_ / "x" / "out.knf");
  for (const std::string& outDir : {(dir_ / "x").string(), (dir_ / "x").string() + "/"}) {
    const TRun run = Convert(input.string(), outDir, "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 2) << outDir;
    EXPECT_EQ(run.Output,
              "Failed to save network file to: " + (dir_ / "x" / "out.knf").string() + "\nCause: Is a directory\n")
        << outDir;
  }
}

TEST_F(ConvertTest, EmptyOutputDirEndsThroughTheExceptionPath) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  const TRun run = Convert(input.string(), "", "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output.rfind("Exception occurred: ", 0), 0u) << run.Output;
}

TEST_F(ConvertTest, AnOutputDirThatCannotBeMadeGivesItsCause) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  WriteFile(dir_ / "file", "a file where a directory must go");
  const std::string outDir = (dir_ / "file" / "sub").string();
  const TRun run = Convert(input.string(), outDir, "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output, "Failed to create output directory: " + outDir + "\nCause: Not a directory\n");
}

TEST_F(ConvertTest, ARejectedRecordFailsTheLoadAndWritesNothing) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n[PROTECTION]\r\n");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_EQ(run.Output, "Failed to load network file: " + input.string() +
                            "\nLoad Error: Onbekende gegevens: [PROTECTION]\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));
}

TEST_F(ConvertTest, ObjectsThatWouldBeLeftOutFailTheLoad) {
  // N2 is not drawn, so the cable between N1 and N2 cannot be placed on the
  // sheet and both would count as deleted: writing would drop them.
  const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n"
                   "[SHEET]\r\n#General GUID:'" + sheet + "' Name:'Main'\r\n[]\r\n"
                   "[NODE]\r\n"
                   "#General GUID:'{00000000-0000-0000-0000-000000000001}' Name:'N1' Unom:10\r\n"
                   "#Presentation Sheet:'" + sheet + "' X:0 Y:0\r\n"
                   "#General GUID:'{00000000-0000-0000-0000-000000000002}' Name:'N2' Unom:10\r\n"
                   "[]\r\n"
                   "[LINK]\r\n"
                   "#General GUID:'{00000000-0000-0000-0000-000000000010}' Node1:'{00000000-0000-0000-0000-000000000001}' "
                   "Node2:'{00000000-0000-0000-0000-000000000002}' Name:'L'\r\n"
                   "#Presentation Sheet:'" + sheet + "' FirstCorners:'{(0 0) }' SecondCorners:'{(200 0) }'\r\n"
                   "[]\r\n");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_NE(run.Output.find("Load Error: Knooppunt N2"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("Load Error: Link L"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find(": geen geplaatste presentatie; "), std::string::npos) << run.Output;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));
}

TEST_F(ConvertTest, HostWithWrongArgumentsGetsUsage) {
  FILE* pipe = popen((Quote(NORVATH_CONVERT_TOOL) + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 1024> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 64);
  EXPECT_NE(out.find("usage:"), std::string::npos);
}

}  // namespace
