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

TEST_F(ConvertTest, WritesTheOlderTargets) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  // Without a "#Network " record (from 9.9 on) the file is the same on every save.
  const std::string bare =
      "NETWORK\r\n\r\n[PROPERTIES]\r\n#System \r\n#General \r\n#Invisible \r\n#History \r\n#HistoryItems \r\n"
      "#Users \r\n[]\r\n\r\n[SHEET]\r\n[]\r\n\r\n";
  for (const char* tag : {"K9.7", "K9.7a", "K9.8", "K9.8a", "K9.9", "K9.9a"}) {
    const std::string name = std::string("out") + tag + ".knf";
    const TRun run = Convert(input.string(), dir_.string(), name, tag);
    EXPECT_EQ(run.Result, 0) << tag << run.Output;
    EXPECT_EQ(run.Output, "") << tag;
    const std::string written = ReadFile(dir_ / name);
    const std::string head = std::string(tag).substr(0, 4) + "\r\n";
    EXPECT_EQ(written.substr(0, head.size()), head) << tag;
    if (tag[3] != '9') {
      EXPECT_EQ(written, head + bare) << tag;
    } else {
      EXPECT_NE(written.find("\r\n#System \r\n#Network GUID:'"), std::string::npos);
    }
  }
}

TEST_F(ConvertTest, AnOlderTargetRefusesObjectsItDoesNotWriteYet) {
  // A drawn node with a drawn source.
  const std::string sheet = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
  const std::string node = "{00000000-0000-0000-0000-000000000001}";
  const std::string lines[] = {"K9.12", "NETWORK", "[SHEET]", "#General GUID:'{00000000-0000-0000-0000-0000000000AA}'",
                               "[]", "[NODE]", "#General GUID:'" + node + "' Name:'N1' Unom:10",
                               "#Presentation " + sheet + " X:0 Y:0", "[]", "[SOURCE]",
                               "#General Node:'" + node + "' GUID:'{00000000-0000-0000-0000-000000000010}'",
                               "#Presentation " + sheet + " X:0 Y:40", "[]"};
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  const auto input = dir_ / "in.knf";
  WriteFile(input, text);
  WriteFile(dir_ / "out.knf", "earlier");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.8");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output, "Exception occurred: Cannot save the network as K9.8: this target does not write the "
                        "section [SOURCE] yet, and the network holds objects of it\n");
  EXPECT_EQ(ReadFile(dir_ / "out.knf"), "earlier");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.~knf"));
  EXPECT_EQ(Convert(input.string(), dir_.string(), "out.knf", "K9.10").Result, 0);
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
    EXPECT_EQ(run.Output, "Failed to save network file to: " + (dir_ / "x" / "out.knf").string() + "\n") << outDir;
  }
}

TEST_F(ConvertTest, EmptyOutputDirEndsThroughTheExceptionPath) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, "K9.12\r\nNETWORK\r\n");
  const TRun run = Convert(input.string(), "", "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output.rfind("Exception occurred: ", 0), 0u) << run.Output;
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

// A network of loads whose growth starts at 0.9 instead of 1, with or without
// a node rejected for a bad value, in the growth form of its version.
std::string GrowthNetwork(const std::string& Tag, bool BadNode, bool ThreeLoads) {
  const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
  const std::string n1 = "{00000000-0000-0000-0000-000000000001}";
  const std::string growth = "{00000000-0000-0000-0000-0000000000C1}";
  const bool dated = Tag == "K9.11";
  auto load = [&](const std::string& Guid, int X) {
    return "#General GUID:'" + Guid + "' Node:'" + n1 + "' Name:'L" + std::to_string(X) + "' P:0.1 LoadGrowth:'" +
           growth + "'\r\n#Presentation Sheet:'" + sheet + "' X:" + std::to_string(X) + " Y:100\r\n";
  };
  std::string text = Tag + "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:'" + sheet + "' Name:'Main'\r\n[]\r\n" +
                     "[GROWTH]\r\n#General GUID:'" + growth + "' Name:'G' " +
                     (dated ? "Date0:45658 Scale0:0.9 Date1:46023 Scale1:1" : "Scale0:0.9 Growth1:1") + "\r\n[]\r\n" +
                     "[NODE]\r\n#General GUID:'" + n1 + "' Name:'N1' Unom:10\r\n#Presentation Sheet:'" + sheet +
                     "' X:0 Y:0\r\n";
  if (BadNode) text += "#General GUID:'{00000000-0000-0000-0000-000000000002}' Name:'Bad' Unom:x\r\n";
  text += "[]\r\n[LOAD]\r\n" + load("{00000000-0000-0000-0000-000000000011}", 100);
  if (ThreeLoads) {
    text += load("{00000000-0000-0000-0000-000000000012}", 200) + "[]\r\n[TRANSFORMERLOAD]\r\n" +
            "#General GUID:'{00000000-0000-0000-0000-000000000013}' Node:'" + n1 + "' Name:'T' LoadGrowth:'" + growth +
            "' GenerationGrowth:'" + growth + "'\r\n#Presentation Sheet:'" + sheet + "' X:300 Y:100\r\n";
  }
  return text + "[]\r\n";
}

// Up to 9.10 a load tells of growths whose first factor is not 1, as a
// warning that reaches the user only when the load fails.
TEST_F(ConvertTest, TheGrowthWarningOfOlderFilesShowsWhenTheLoadFails) {
  const auto input = dir_ / "in.knf";
  const std::string warning =
      "Load Warning: De initi\xC3\xABle schaling (jaar 0) van de groei was niet gelijk aan 1 voor ";
  const std::string choose =
      "Load Warning: Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.\n";
  for (const std::string tag : {"K9.9", "K9.10"}) {
    WriteFile(input, GrowthNetwork(tag, true, false));
    TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 1) << tag;
    EXPECT_EQ(run.Output, "Failed to load network file: " + input.string() + "\n" +
                              "Load Error: Knooppunt Bad () {00000000-0000-0000-0000-000000000002}: invalid value;\n" +
                              warning + "1 belasting.\n" + choose)
        << tag;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));

    WriteFile(input, GrowthNetwork(tag, true, true));
    run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 1) << tag;
    EXPECT_NE(run.Output.find(warning + "3 belastingen.\n" + choose), std::string::npos) << tag << run.Output;

    WriteFile(input, GrowthNetwork(tag, false, false));
    run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, 0) << tag << run.Output;
    EXPECT_EQ(run.Output, "") << tag;
    EXPECT_NE(ReadFile(dir_ / "out.knf").find(" Scale0:0.9 "), std::string::npos) << tag;
    std::filesystem::remove(dir_ / "out.knf");
  }
  // 9.11 gives no such warning.
  WriteFile(input, GrowthNetwork("K9.11", true, false));
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
  EXPECT_EQ(run.Result, 1);
  EXPECT_EQ(run.Output.find("Load Warning:"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("Load Error: Knooppunt Bad () "), std::string::npos) << run.Output;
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
