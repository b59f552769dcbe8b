// The exported function as a host sees it: the built shared library is loaded
// by path through the norvath-convert host and its output captured.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(ConvertTest, AnOlderTargetWritesEveryObject) {
  // A drawn node with a drawn source and a drawn text: every target writes
  // all three, and the earlier output becomes the backup.
  const std::string sheet = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
  const std::string node = "{00000000-0000-0000-0000-000000000001}";
  const std::string lines[] = {"K9.12", "NETWORK", "[SHEET]", "#General GUID:'{00000000-0000-0000-0000-0000000000AA}'",
                               "[]", "[NODE]", "#General GUID:'" + node + "' Name:'N1' Unom:10",
                               "#Presentation " + sheet + " X:0 Y:0", "[]", "[SOURCE]",
                               "#General Node:'" + node + "' GUID:'{00000000-0000-0000-0000-000000000010}'",
                               "#Presentation " + sheet + " X:0 Y:40", "[]", "[TEXT]",
                               "#General GUID:'{00000000-0000-0000-0000-000000000020}'", "#Line Text:T",
                               "#Presentation " + sheet + " X:40 Y:40", "[]"};
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  const auto input = dir_ / "in.knf";
  WriteFile(input, text);
  WriteFile(dir_ / "out.knf", "earlier");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.8");
  EXPECT_EQ(run.Result, 0) << run.Output;
  EXPECT_EQ(run.Output, "");
  const std::string written = ReadFile(dir_ / "out.knf");
  for (const char* guid : {"000000000010", "000000000020"})
    EXPECT_NE(written.find(std::string("GUID:'{00000000-0000-0000-0000-") + guid + "}'"), std::string::npos) << guid;
  EXPECT_EQ(ReadFile(dir_ / "out.~knf"), "earlier");
}

// A 9.12 file of one drawn node, the Extra lines and the given element
// sections (header, then the keys of one element).
std::string ElementsFile(const std::vector<std::string>& Sections, const std::string& Extra = "") {
  const std::string sheet = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
  const std::string node = "{00000000-0000-0000-0000-000000000001}";
  std::string text = "K9.12\r\nNETWORK\r\n[SHEET]\r\n#General GUID:'{00000000-0000-0000-0000-0000000000AA}'\r\n[]\r\n"
                     "[NODE]\r\n#General GUID:'" + node + "' Name:'N1' Unom:10\r\n#Presentation " + sheet +
                     " X:0 Y:0\r\n[]\r\n" + Extra;
  int number = 0x10;
  for (const std::string& section : Sections) {
    const size_t keys = section.find(']') + 1;
    char guid[16];
    std::snprintf(guid, sizeof guid, "%012X", ++number);
    text += section.substr(0, keys) + "\r\n#General Node:'" + node + "' GUID:'{00000000-0000-0000-0000-" + guid + "}'" +
            section.substr(keys) + "\r\n#Presentation " + sheet + " X:0 Y:40\r\n[]\r\n";
  }
  return text;
}

// The section headers of a written file, in file order.
std::vector<std::string> HeadersOf(const std::string& Text) {
  std::vector<std::string> headers;
  for (size_t at = 0; at < Text.size();) {
    const size_t end = Text.find("\r\n", at);
    const std::string line = Text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.size() > 2 && line.front() == '[') headers.push_back(line);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return headers;
}

// Before 9.10 generic generators are a second [LOAD] section after [PV]
// (the only one when there are no loads), holding minus their power.
TEST_F(ConvertTest, OlderTargetsWriteGeneratorsAsASecondLoadSection) {
  const auto input = dir_ / "in.knf";
  const std::string generator = "[GENERATOR] Sort:W Snom:0.1 P:2 Q:-0.5";
  const std::vector<std::string> head = {"[PROPERTIES]", "[SHEET]", "[NODE]"};
  const std::string behaviour = "[LOADBEHAVIOUR]\r\n#General GUID:'{00000000-0000-0000-0000-0000000000B1}' "
                                "Name:'B'\r\n[]\r\n";
  const struct {
    std::vector<std::string> Sections;
    std::vector<std::string> Headers;  // after head
  } cases[] = {
      {{"[PV]", generator}, {"[LOADBEHAVIOUR]", "[PV]", "[LOAD]"}},
      {{"[ASYNCHRONOUS MOTOR]", "[LOAD] P:1", "[PV]", generator},
       {"[ASYNCHRONOUS MOTOR]", "[LOADBEHAVIOUR]", "[LOAD]", "[PV]", "[LOAD]"}},
  };
  for (const auto& c : cases) {
    WriteFile(input, ElementsFile(c.Sections, behaviour));
    for (const char* tag : {"K9.7", "K9.8", "K9.9"}) {
      const TRun run = Convert(input.string(), dir_.string(), "out.knf", tag);
      ASSERT_EQ(run.Result, 0) << tag << run.Output;
      const std::string written = ReadFile(dir_ / "out.knf");
      std::vector<std::string> expected = head;
      expected.insert(expected.end(), c.Headers.begin(), c.Headers.end());
      EXPECT_EQ(HeadersOf(written), expected) << tag;
      const size_t last = written.rfind("[LOAD]\r\n#General ");
      ASSERT_NE(last, std::string::npos) << tag;
      EXPECT_NE(written.find(" P:-2 Q:0.5 ", last), std::string::npos) << tag;
    }
  }
}

// A battery without a capacity has no charge rate to write: the key is left
// out and the network converts.
TEST_F(ConvertTest, ABatteryWithoutCapacityConvertsWithoutCrate) {
  const auto input = dir_ / "in.knf";
  WriteFile(input, ElementsFile({"[BATTERY] Pref:0.01 Capacity:0"}));
  for (const char* tag : {"K9.7", "K9.8", "K9.9", "K9.10", "K9.11"}) {
    const TRun run = Convert(input.string(), dir_.string(), "out.knf", tag);
    ASSERT_EQ(run.Result, 0) << tag << run.Output;
    const std::string written = ReadFile(dir_ / "out.knf");
    EXPECT_NE(written.find("[BATTERY]\r\n#General "), std::string::npos) << tag;
    EXPECT_EQ(written.find("Crate"), std::string::npos) << tag;
  }
}


// A fixture of the test data beside this source file.
std::string DataFile(const std::string& relative) {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / relative).string();
}

// The part of a file from "[RAILSYSTEM]" to the end of "[MUTUAL]": the rail
// systems, the branches, the three-winding transformers and the mutual
// couplings.
std::string BranchSections(const std::string& text) {
  const size_t begin = text.find("[RAILSYSTEM]\r\n");
  const size_t mutual = text.find("[MUTUAL]\r\n");
  if (begin == std::string::npos || mutual == std::string::npos) return "missing: " + text;
  const size_t end = text.find("[]\r\n\r\n", mutual);
  return text.substr(begin, end + 6 - begin);
}

TEST_F(ConvertTest, OlderTargetsWriteBranchesThreeWindingTransformersRailSystemsAndCouplings) {
  const std::string input = DataFile("ketmar/write/branches_912.knf");
  for (const char* target : {"97", "98", "99"}) {
    const std::string tag = std::string("K") + target[0] + "." + target[1];
    const TRun run = Convert(input, dir_.string(), "out.knf", tag);
    ASSERT_EQ(run.Result, 0) << tag << run.Output;
    EXPECT_EQ(run.Output, "") << tag;
    const std::string expected = ReadFile(DataFile(std::string("ketmar/write/branches_") + target + ".knf"));
    EXPECT_EQ(BranchSections(ReadFile(dir_ / "out.knf")), expected) << tag;
  }
}

// A special transformer of a sort that is not the asymmetric one keeps a
// tap position of phase b that no 32-bit integer holds: 9.7 cannot write it.
TEST_F(ConvertTest, NineSevenRefusesATapPositionBeyondItsIntegers) {
  const std::string sheet = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
  const std::string node1 = "'{00000000-0000-0000-0000-000000000001}'";
  const std::string node2 = "'{00000000-0000-0000-0000-000000000002}'";
  const std::string lines[] = {
      "K9.12", "NETWORK", "[NODE]", "#General GUID:" + node1 + " Name:'N1' Unom:10",
      "#Presentation " + sheet + " X:0 Y:0", "#General GUID:" + node2 + " Name:'N2' Unom:10",
      "#Presentation " + sheet + " X:200 Y:0", "[]", "[SPECIAL TRANSFORMER]",
      "#General GUID:'{00000000-0000-0000-0000-000000000014}' Node1:" + node1 + " Node2:" + node2 +
          " Name:'S' TapPosition:0 TapPosition_b:1E+12",
      "#SpecialTransformerType Sort:11 Unom1:10 Unom2:10 TapSide:1 TapMin:-5 TapMax:5",
      "#Presentation " + sheet + " FirstCorners:'{(0 0) }' SecondCorners:'{(200 0) }'", "[]"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const auto input = dir_ / "in.knf";
  WriteFile(input, text);
  WriteFile(dir_ / "out.knf", "earlier");
  WriteFile(dir_ / "out.~knf", "older backup");
  const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.7");
  EXPECT_EQ(run.Result, 2);
  EXPECT_EQ(run.Output, "Exception occurred: Range check error\n");
  EXPECT_EQ(ReadFile(dir_ / "out.knf"), "earlier");
  EXPECT_EQ(ReadFile(dir_ / "out.~knf"), "older backup");
  const TRun later = Convert(input.string(), dir_.string(), "out.knf", "K9.8");
  EXPECT_EQ(later.Result, 0) << later.Output;
  EXPECT_NE(ReadFile(dir_ / "out.knf").find(" TapPosition_b:1E+12 "), std::string::npos);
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
    EXPECT_EQ(run.Output,
              "Failed to save network file to: " + (dir_ / "x" / "out.knf").string() + "\nCause: Is a directory\n")
        << outDir;
  }
}

// K9.6 files through the library: an empty network converts; a section 9.6
// does not know fails the load; a cable without "Number" ends it with the
// range error, a differential measuring point that names a cable with the
// invalid-cast error. No failure writes a file.
TEST_F(ConvertTest, K96Files) {
  const std::string nodes =
      "K9.6\r\nNETWORK\r\n[NODE]\r\n#General Number:1 Name:a Unom:10\r\n#Presentation SheetNumber:1 X:0 Y:0\r\n"
      "#General Number:2 Name:b Unom:10\r\n#Presentation SheetNumber:1 X:100 Y:0\r\n[]\r\n";
  struct Case {
    std::string text;
    int result;
    std::string output;
  };
  const Case cases[] = {
      {"K9.6\r\nNETWORK\r\n", 0, ""},
      {nodes + "[GENERATOR]\r\n#General Number:1\r\n[]\r\n", 1,
       "Load Error: Onbekende gegevens: [GENERATOR]\nLoad Error: Onbekende gegevens: #GENERAL\n"},
      {nodes + "[CABLE]\r\n#General NodeNumber1:1 NodeNumber2:2 Name:K\r\n#CablePart Length:1 CableType:c\r\n"
               "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\r\n[]\r\n",
       2, "Exception occurred: Range check error\n"},
      {nodes + "[CABLE]\r\n#General Number:12 NodeNumber1:1 NodeNumber2:2 Name:K\r\n#CablePart Length:1 CableType:c\r\n"
               "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\r\n"
               "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\r\n[]\r\n"
               "[CIRCUIT BREAKER]\r\n#General Number:1 InObject:K12 Side:1\r\n"
               "#DifferentialProtectionMeasurePoints Shortcut0:K12\r\n[]\r\n",
       2, "Exception occurred: Invalid class typecast\n"},
  };
  for (const Case& c : cases) {
    const auto input = dir_ / "in.knf";
    WriteFile(input, c.text);
    std::filesystem::remove(dir_ / "out.knf");
    const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
    EXPECT_EQ(run.Result, c.result) << c.text << run.Output;
    EXPECT_TRUE(run.Output.ends_with(c.output)) << c.text << run.Output;
    EXPECT_EQ(std::filesystem::exists(dir_ / "out.knf"), c.result == 0) << c.text;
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
  for (const std::string tag : {"K9.7", "K9.8", "K9.9", "K9.10"}) {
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

// The same for 9.6: a load whose growth starts at 0.9, with or without a
// node rejected for a bad value.
TEST_F(ConvertTest, TheGrowthWarningOf96ShowsWhenTheLoadFails) {
  const auto input = dir_ / "in.knf";
  for (const bool badNode : {true, false}) {
    WriteFile(input, std::string("K9.6\r\nNETWORK\r\n[LOADGROWTH]\r\n#General Number:3 Name:G Scale0:0.9\r\n[]\r\n") +
                         "[NODE]\r\n#General Number:1 Name:N1 Unom:10\r\n#Presentation SheetNumber:1 X:0 Y:0\r\n" +
                         (badNode ? "#General Number:2 Name:Bad Unom:x\r\n" : "") +
                         "[]\r\n[LOAD]\r\n#General Number:1 Name:L P:0.1 LoadGrowthNumber:3\r\n"
                         "#Presentation SheetNumber:1 X:100 Y:100\r\n[]\r\n");
    const TRun run = Convert(input.string(), dir_.string(), "out.knf", "K9.12");
    if (!badNode) {
      EXPECT_EQ(run.Result, 0) << run.Output;
      EXPECT_EQ(run.Output, "");
      continue;
    }
    EXPECT_EQ(run.Result, 1);
    const std::string head = "Failed to load network file: " + input.string() + "\nLoad Error: Knooppunt Bad ";
    EXPECT_EQ(run.Output.rfind(head, 0), 0u) << run.Output;
    const size_t errorEnd = run.Output.find(": invalid value;\n");
    ASSERT_NE(errorEnd, std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.substr(errorEnd + 17),
              "Load Warning: De initi\xC3\xABle schaling (jaar 0) van de groei was niet gelijk aan 1 voor 1 belasting.\n"
              "Load Warning: Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.knf"));
  }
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
