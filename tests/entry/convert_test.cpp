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

// A measure field, a text, a frame, a scenario, a dynamic case and own
// characteristics of a 9.12 file written as each older target: the number
// or word forms of 9.7 against 9.8 and 9.9, an empty font and a frame image
// size of 0 kept, a scenario value that is no number written as 0, time
// values beyond the currents left out.
TEST_F(ConvertTest, OlderTargetsWriteSecondariesDrawingsAndGroups) {
  const std::string sheet = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
  const std::string node = "'{00000000-0000-0000-0000-000000000001}'";
  const std::string lines[] = {
      "K9.12", "NETWORK", "[SHEET]", "#General GUID:'{00000000-0000-0000-0000-0000000000AA}'", "[]", "[NODE]",
      "#General GUID:" + node + " Name:'N1' Unom:10", "#Presentation " + sheet + " X:0 Y:0", "[]",
      "[MEASURE FIELD]", "#General GUID:'{00000000-0000-0000-0000-0000000000C0}' Name:M InObject:" + node +
          " Side:0 VoltageMeasureTransformerPresent:True",
      "#Presentation " + sheet + " Style:Dot", "[]",
      "[TEXT]", "#General GUID:'{00000000-0000-0000-0000-0000000000E1}'", "#Line Text:t",
      "#Presentation " + sheet + " X:0 Y:0 Font:''", "[]",
      "[FRAME]", "#General GUID:'{00000000-0000-0000-0000-0000000000E3}'",
      "#Presentation " + sheet + " Sort:Polygon ImageSize:0 Font:''", "[]",
      "[SCENARIO]", "#General Name:S", "#ScenarioItem KetmarObject:" + node + " Attribute:7 Value:'1,234.5'", "[]",
      "[DYNAMIC CASE]", "#General Name:D",
      "#DynamicEvent StartTime:0 Action:None KetmarObject:" + node + " RefSort:None Parameter1:0 Parameter2:0 Parameter3:0",
      "[]",
      "[OWN CHARACTERISTIC]", "#General Name:E3 Unom:0.4 SetTime:True I0:1 I1:2 I2:3 T0:10 T1:5",
      "#General Name:E4 Unom:0.4 SetTime:True I0:1 I1:2 I2:3 T0:10 T1:5 T2:2 T3:1", "[]"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const auto input = dir_ / "in.knf";
  WriteFile(input, text);
  for (const char* tag : {"K9.7", "K9.8", "K9.9"}) {
    const bool numbers = tag[3] == '7';
    const std::string name = std::string("out") + tag + ".knf";
    const TRun run = Convert(input.string(), dir_.string(), name, tag);
    EXPECT_EQ(run.Result, 0) << tag << run.Output;
    EXPECT_EQ(run.Output, "") << tag;
    const std::string written = ReadFile(dir_ / name);
    const std::string records[] = {
        "\r\n#Presentation " + sheet + (numbers ? " Style:2 " : " Style:'Dot' ") + "Font:'Arial' \r\n",
        "\r\n#Presentation " + sheet + " Font:'' \r\n",
        "\r\n#Presentation " + sheet + (numbers ? " Sort:0 " : " Sort:'Polygon' ") + "ImageSize:0 Font:'' \r\n",
        "\r\n#ScenarioItem KetmarObject:" + node + " Attribute:7 Value:0 \r\n",
        std::string("\r\n#DynamicEvent StartTime:0 ") + (numbers ? "Action:0 " : "Action:'None' ") +
            "KetmarObject:" + node + (numbers ? " RefSort:0 " : " RefSort:'None' ") +
            "Parameter1:0 Parameter2:0 Parameter3:0 \r\n",
        "\r\n#General Name:'E3' Unom:0.4 SetTime:True I0:1 T0:10 I1:2 T1:5 I2:3 \r\n",
        "\r\n#General Name:'E4' Unom:0.4 SetTime:True I0:1 T0:10 I1:2 T1:5 I2:3 T2:2 \r\n"};
    for (const std::string& record : records) EXPECT_NE(written.find(record), std::string::npos) << tag << record;
    // The sections in their order, after the nodes and before the cases.
    size_t at = written.find("\r\n[NODE]\r\n");
    for (const char* header : {"[MEASURE FIELD]", "[TEXT]", "[FRAME]", "[SCENARIO]", "[DYNAMIC CASE]",
                               "[OWN CHARACTERISTIC]"}) {
      const size_t next = written.find(std::string("\r\n") + header + "\r\n");
      EXPECT_TRUE(at != std::string::npos && next != std::string::npos && next > at) << tag << header;
      at = next;
    }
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
