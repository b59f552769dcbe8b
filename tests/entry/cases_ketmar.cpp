// The end-to-end cases of the Ketmar library: entry and tags, the readers of
// each version, the writers of each target, hostile input and the replacement
// of an earlier output.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "cases.h"

namespace norvath_test {
namespace {

using S = std::vector<std::string>;

const std::string kSheetRef = "Sheet:'{00000000-0000-0000-0000-0000000000AA}'";
const std::string kNode = "{00000000-0000-0000-0000-000000000001}";
const std::string kLoadFailed = "Failed to load network file: in.knf\n";
const std::string kMissing =
    "Failed to load network file: missing.knf\nLoad Error: Fout bij het openen van missing.knf.\n"
    "Load Error: Het netwerkbestand bestaat niet of is in gebruik.\n";
// What stands at the output name before a conversion that must keep it.
const std::string kEarlier = "earlier output\r\nnot a network\r\n";
const std::string kHead = "K9.12\r\nNETWORK\r\n";
const std::string kSample = kData + "../../examples/sample-k912.knf";

std::string Lines(const S& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Example(const std::string& name) {
  std::ifstream in(std::string(NORVATH_TEST_DATA_DIR) + "/../../examples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// A step converting in.knf to out.knf beside it.
TStep To(const std::string& tag, int result = 0, const std::string& output = "") {
  return TStep{.Input = "in.knf", .OutDir = ".", .OutName = "out.knf", .Tag = tag, .Result = result, .Output = output};
}

// A case of one input text converted to K9.12: its result and what the host
// prints (the end of it unless Match says otherwise).
struct TTextCase {
  const char* Name;
  std::string Text;
  int Result;
  std::string Output;
  TMatch Match = TMatch::Suffix;
};

// A 9.12 file of one drawn node, the Extra lines and the given element
// sections (header, then the keys of one element).
std::string ElementsFile(const S& sections, const std::string& extra = "") {
  std::string text = "K9.12\r\nNETWORK\r\n[SHEET]\r\n#General GUID:'{00000000-0000-0000-0000-0000000000AA}'\r\n[]\r\n"
                     "[NODE]\r\n#General GUID:'" + kNode + "' Name:'N1' Unom:10\r\n#Presentation " + kSheetRef +
                     " X:0 Y:0\r\n[]\r\n" + extra;
  int number = 0x10;
  for (const std::string& section : sections) {
    const size_t keys = section.find(']') + 1;
    char guid[16];
    std::snprintf(guid, sizeof guid, "%012X", ++number);
    text += section.substr(0, keys) + "\r\n#General Node:'" + kNode + "' GUID:'{00000000-0000-0000-0000-" + guid +
            "}'" + section.substr(keys) + "\r\n#Presentation " + kSheetRef + " X:0 Y:40\r\n[]\r\n";
  }
  return text;
}

// A network of loads whose growth starts at 0.9 instead of 1, with or without
// a node rejected for a bad value, in the growth form of its version.
std::string GrowthNetwork(const std::string& tag, bool badNode, bool threeLoads) {
  const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
  const std::string growth = "{00000000-0000-0000-0000-0000000000C1}";
  const bool dated = tag == "K9.11";
  auto load = [&](const std::string& guid, int x) {
    return "#General GUID:'" + guid + "' Node:'" + kNode + "' Name:'L" + std::to_string(x) + "' P:0.1 LoadGrowth:'" +
           growth + "'\r\n#Presentation Sheet:'" + sheet + "' X:" + std::to_string(x) + " Y:100\r\n";
  };
  std::string text = tag + "\r\nNETWORK\r\n[SHEET]\r\n#General GUID:'" + sheet + "' Name:'Main'\r\n[]\r\n" +
                     "[GROWTH]\r\n#General GUID:'" + growth + "' Name:'G' " +
                     (dated ? "Date0:45658 Scale0:0.9 Date1:46023 Scale1:1" : "Scale0:0.9 Growth1:1") + "\r\n[]\r\n" +
                     "[NODE]\r\n#General GUID:'" + kNode + "' Name:'N1' Unom:10\r\n#Presentation Sheet:'" + sheet +
                     "' X:0 Y:0\r\n";
  if (badNode) text += "#General GUID:'{00000000-0000-0000-0000-000000000002}' Name:'Bad' Unom:x\r\n";
  text += "[]\r\n[LOAD]\r\n" + load("{00000000-0000-0000-0000-000000000011}", 100);
  if (threeLoads) {
    text += load("{00000000-0000-0000-0000-000000000012}", 200) + "[]\r\n[TRANSFORMERLOAD]\r\n" +
            "#General GUID:'{00000000-0000-0000-0000-000000000013}' Node:'" + kNode + "' Name:'T' LoadGrowth:'" +
            growth + "' GenerationGrowth:'" + growth + "'\r\n#Presentation Sheet:'" + sheet + "' X:300 Y:100\r\n";
  }
  return text + "[]\r\n";
}

void EntryCases(std::vector<TCase>& cases) {
  // Tags are checked before the input (which does not exist) is touched.
  TCase invalid{.Name = "RefusesUnknownTargetTags"};
  for (const char* tag : {"", "K9.12A", "k9.12", " K9.12", "K8.9a", "K9.1a", "K9.2a", "K8.13a", "K9.13", "D8.8",
                          "K9.12 "})
    invalid.Steps.push_back({.Input = "missing.knf", .OutDir = ".", .OutName = "out.knf", .Tag = tag, .Result = 3,
                             .Output = std::string("Invalid version string provided: ") + tag + "\n"});
  cases.push_back(invalid);

  // The tag is echoed as every input is: cut after 1,000 bytes, control
  // bytes (here ESC and BEL) shown as '?'.
  const std::string hostileTag = "K9.12\x1B[31m\a" + std::string(4995, 'x');
  cases.push_back({.Name = "ALongTargetTagWithControlBytesIsEchoedCut",
                   .Steps = {{.Input = "missing.knf", .OutDir = ".", .OutName = "out.knf", .Tag = hostileTag,
                              .Result = 3,
                              .Output = "Invalid version string provided: K9.12?[31m?" + std::string(989, 'x') +
                                        "...\n"}}});

  TCase unwritable{.Name = "RefusesKnownTagsThatAreNoWritableTarget"};
  for (const char* tag : {"K9.6", "K9.6a", "K8.6", "K8.10a", "K9.0"})
    unwritable.Steps.push_back({.Input = "missing.knf", .OutDir = ".", .OutName = "out.knf", .Tag = tag,
                                .Result = 3, .Output = std::string("Unsupported version: ") + tag + "\n",
                                .Absent = {"out.knf"}});
  cases.push_back(unwritable);

  cases.push_back({.Name = "MissingInputPrintsExactlyThreeLines",
                   .Steps = {{.Input = "missing.knf", .OutDir = ".", .OutName = "out.knf", .Tag = "K9.12",
                              .Result = 1, .Output = kMissing, .Absent = {"out.knf"}}}});

  TCase parents{.Name = "ConvertsIntoANewDirectoryWithItsParents", .Setup = {{"in.knf", kHead}}};
  for (const std::string tag : {"K9.12", "K9.11", "K9.10a"})
    parents.Steps.push_back({.Input = "in.knf", .OutDir = "a/b/c", .OutName = "out" + tag + ".knf", .Tag = tag,
                             .Files = {{.Name = "a/b/c/out" + tag + ".knf",
                                        .StartsWith = tag.substr(0, 5) + "\r\nNETWORK\r\n\r\n"}}});
  cases.push_back(parents);

  // The directory and the name joined with one delimiter: a directory at the
  // output name makes the save fail, so the message shows the composed path.
  // On Windows only '\' ends a directory, and the system refuses to open a
  // directory as a file with "access denied".
  cases.push_back(
      {.Name = "OneDelimiterBetweenDirectoryAndName",
       .Setup = {{"in.knf", kHead}, {.Name = "x/out.knf", .Directory = true}},
       .Steps = {{.Input = "in.knf", .OutDir = "x", .OutName = "out.knf", .Tag = "K9.12", .Result = 2,
                  .Output = "Failed to save network file to: x/out.knf\nCause: Is a directory\n",
                  .Windows = TOnWindows{2, "Failed to save network file to: x\\out.knf\nCause: Permission denied\n"}},
                 {.Input = "in.knf", .OutDir = "x/", .OutName = "out.knf", .Tag = "K9.12", .Result = 2,
                  .Output = "Failed to save network file to: x/out.knf\nCause: Is a directory\n",
                  .Windows =
                      TOnWindows{2, "Failed to save network file to: x/\\out.knf\nCause: Permission denied\n"}}}});

  cases.push_back({.Name = "EmptyOutputDirEndsThroughTheExceptionPath",
                   .Setup = {{"in.knf", kHead}},
                   .Steps = {{.Input = "in.knf", .OutDir = "", .OutName = "out.knf", .Tag = "K9.12", .Result = 2,
                              .Output = "Exception occurred: ", .Match = TMatch::Prefix}}});

  // An empty output name is named as the fault, with nothing made.
  cases.push_back({.Name = "EmptyOutputNameIsTheCause",
                   .Setup = {{"in.knf", kHead}},
                   .Steps = {{.Input = "in.knf", .OutDir = "new", .OutName = "", .Tag = "K9.12", .Result = 2,
                              .Output = "Failed to save network file to: new@/\nCause: The file name is empty\n",
                              .Names = S{"in.knf"}}}});

  cases.push_back({.Name = "AnOutputDirThatCannotBeMadeGivesItsCause",
                   .Setup = {{"in.knf", kHead}, {"file", "a file where a directory must go"}},
                   .Steps = {{.Input = "in.knf", .OutDir = "file/sub", .OutName = "out.knf", .Tag = "K9.12",
                              .Result = 2,
                              .Output = "Failed to create output directory: file/sub\nCause: Not a directory\n"}}});

  // A save that fails in directories the call made (its output name names a
  // directory that does not exist) removes them again, nested ones too, and
  // only them; so does a directory creation that fails half-way.
  TCase made{.Name = "DirectoriesMadeForAFailedSaveAreRemoved",
             .Setup = {{"in.knf", kHead}, {"keep/other.txt", "kept"}}};
  for (const std::string dir : {"new/a/b", "keep/a/b"}) {
    made.Steps.push_back({.Input = "in.knf", .OutDir = dir, .OutName = "sub/out.knf", .Tag = "K9.12", .Result = 2,
                          .Output = "Failed to save network file to: " + dir +
                                    "@/sub/out.knf\nCause: No such file or directory\n",
                          .Files = {{.Name = "keep/other.txt", .Equals = "kept"}},
                          .Absent = {"new", "keep/a"},
                          .Names = S{"in.knf", "keep"}});
  }
  made.Steps.push_back({.Input = "in.knf", .OutDir = "keep/a/../other.txt/c", .OutName = "out.knf", .Tag = "K9.12",
                        .Result = 2,
                        .Output = "Failed to create output directory: keep/a/../other.txt/c\nCause: Not a directory\n",
                        .Files = {{.Name = "keep/other.txt", .Equals = "kept"}},
                        .Absent = {"keep/a"},
                        .Names = S{"in.knf", "keep"}});
  cases.push_back(made);

  // Names in arguments and messages: on Windows the host hands the library
  // the ANSI code page, and the message shows it the same way.
  cases.push_back({.Name = "NonAsciiInputName",
                   .Setup = {{"\xC3\xA9.knf", kSample}},
                   .Steps = {{.Input = "\xC3\xA9.knf", .OutDir = "oute", .OutName = "net.knf", .Tag = "K9.12",
                              .Files = {{.Name = "oute/net.knf", .StartsWith = kHead}}},
                             {.Input = "\xC3\xA9-missing.knf", .OutDir = ".", .OutName = "net.knf", .Tag = "K9.12",
                              .Result = 1,
                              .Output = "Failed to load network file: \xC3\xA9-missing.knf\nLoad Error: Fout bij het "
                                        "openen van \xC3\xA9-missing.knf.\nLoad Error: Het netwerkbestand bestaat "
                                        "niet of is in gebruik.\n"}}});
  // A message with characters the ANSI code page lacks (Ł, Ź) shows them as
  // '?' on Windows; Ó is D3 in 1252.
  cases.push_back({.Name = "MessageInTheCodePage",
                   .Setup = {{"in.knf", "K9.12\r\nNETWORK\r\n\r\n[\xC5\x81\xC3\x93" "D\xC5\xB9]\r\n[]\r\n"}},
                   .Steps = {To("K9.12", 1,
                                kLoadFailed + "Load Error: Onbekende gegevens: [\xC5\x81\xC3\x93" "D\xC5\xB9]\n")}});

  // Windows path forms: directories joined with '\', and a name Windows refuses.
  cases.push_back({.Name = "BackslashDirectories",
                   .Setup = {{"in.knf", kSample}},
                   .Steps = {{.Input = "in.knf", .OutDir = "a\\b\\c", .OutName = "net.knf", .Tag = "K9.12",
                              .Files = {{.Name = "a/b/c/net.knf", .StartsWith = kHead}}}},
                   .Hosts = THosts::WindowsOnly});
  TCase refused{.Name = "ANameWindowsRefuses", .Setup = {{"in.knf", kSample}, {.Name = "out", .Directory = true}},
                .Hosts = THosts::WindowsOnly};
  for (const auto& [dir, shown] : {std::pair<std::string, std::string>{"out", "out\\"}, {"out\\", "out\\"},
                                   {"out/", "out/\\"}})
    refused.Steps.push_back({.Input = "in.knf", .OutDir = dir, .OutName = "net|.knf", .Tag = "K9.12", .Result = 2,
                             .Output = "Failed to save network file to: " + shown +
                                       "net|.knf\nCause: Invalid argument\n"});
  cases.push_back(refused);
}

void ReaderCases(std::vector<TCase>& cases) {
  cases.push_back({.Name = "ARejectedRecordFailsTheLoadAndWritesNothing",
                   .Setup = {{"in.knf", kHead + "[PROTECTION]\r\n"}},
                   .Steps = {{.Input = "in.knf", .OutDir = ".", .OutName = "out.knf", .Tag = "K9.12", .Result = 1,
                              .Output = kLoadFailed + "Load Error: Onbekende gegevens: [PROTECTION]\n",
                              .Absent = {"out.knf"}}}});

  // N2 is not drawn, so the cable between N1 and N2 cannot be placed on the
  // sheet and both would count as deleted: writing would drop them.
  const std::string sheet = "{00000000-0000-0000-0000-0000000000AA}";
  cases.push_back(
      {.Name = "ObjectsThatWouldBeLeftOutFailTheLoad",
       .Setup = {{"in.knf",
                  Lines({"K9.12", "NETWORK", "[SHEET]", "#General GUID:'" + sheet + "' Name:'Main'", "[]", "[NODE]",
                         "#General GUID:'{00000000-0000-0000-0000-000000000001}' Name:'N1' Unom:10",
                         "#Presentation Sheet:'" + sheet + "' X:0 Y:0",
                         "#General GUID:'{00000000-0000-0000-0000-000000000002}' Name:'N2' Unom:10", "[]", "[LINK]",
                         "#General GUID:'{00000000-0000-0000-0000-000000000010}' "
                         "Node1:'{00000000-0000-0000-0000-000000000001}' "
                         "Node2:'{00000000-0000-0000-0000-000000000002}' Name:'L'",
                         "#Presentation Sheet:'" + sheet + "' FirstCorners:'{(0 0) }' SecondCorners:'{(200 0) }'",
                         "[]"})}},
       .Steps = {{.Input = "in.knf", .OutDir = ".", .OutName = "out.knf", .Tag = "K9.12", .Result = 1,
                  .Match = TMatch::Holds,
                  .OutputHolds = {"Load Error: Knooppunt N2", "Load Error: Link L", ": geen geplaatste presentatie; "},
                  .Absent = {"out.knf"}}}});

  // Names stored as Windows-1252 bytes in a file of a version that stores
  // UTF-8: read again in the code page, written as UTF-8.
  cases.push_back({.Name = "Windows1252NamesInAUtf8Version",
                   .Setup = {{"in.knf", Replace(Example("sample-k912.knf"), "Name:'Pole 7'", "Name:'P\xF4le \x80 7'")}},
                   .Steps = {{.Input = "in.knf", .OutDir = ".", .OutName = "out.knf", .Tag = "K9.12",
                              .Files = {{.Name = "out.knf", .Holds = {"Name:'P\xC3\xB4le \xE2\x82\xAC 7'"}}}}}});

  // One GUID used by two loads: the second gets a new GUID.
  cases.push_back({.Name = "AGuidUsedTwiceIsRenewed",
                   .Setup = {{"in.knf", Replace(Example("sample-k912.knf"),
                                                "GUID:{5AB1E000-0000-4000-8000-000000000304}",
                                                "GUID:{5AB1E000-0000-4000-8000-000000000303}")}},
                   .Steps = {To("K9.12")}});

  // K9.6 files: an empty network converts; a section 9.6 does not know fails
  // the load; a cable without "Number" ends it with the range error, a
  // differential measuring point that names a cable with the invalid-cast
  // error. No failure writes a file.
  const std::string nodes =
      "K9.6\r\nNETWORK\r\n[NODE]\r\n#General Number:1 Name:a Unom:10\r\n#Presentation SheetNumber:1 X:0 Y:0\r\n"
      "#General Number:2 Name:b Unom:10\r\n#Presentation SheetNumber:1 X:100 Y:0\r\n[]\r\n";
  const TTextCase k96[] = {
      {"K96EmptyNetwork", "K9.6\r\nNETWORK\r\n", 0, ""},
      {"K96UnknownSection", nodes + "[GENERATOR]\r\n#General Number:1\r\n[]\r\n", 1,
       "Load Error: Onbekende gegevens: [GENERATOR]\nLoad Error: Onbekende gegevens: #GENERAL\n"},
      {"K96CableWithoutNumber",
       nodes + "[CABLE]\r\n#General NodeNumber1:1 NodeNumber2:2 Name:K\r\n#CablePart Length:1 CableType:c\r\n"
               "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\r\n[]\r\n",
       2, "Exception occurred: Range check error\n"},
      {"K96MeasurePointNamingACable",
       nodes + "[CABLE]\r\n#General Number:12 NodeNumber1:1 NodeNumber2:2 Name:K\r\n#CablePart Length:1 CableType:c\r\n"
               "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\r\n"
               "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\r\n[]\r\n"
               "[CIRCUIT BREAKER]\r\n#General Number:1 InObject:K12 Side:1\r\n"
               "#DifferentialProtectionMeasurePoints Shortcut0:K12\r\n[]\r\n",
       2, "Exception occurred: Invalid class typecast\n"},
  };
  for (const auto& c : k96) {
    TStep step = To("K9.12", c.Result, c.Output);
    step.Match = TMatch::Suffix;
    if (c.Result != 0) step.Absent = {"out.knf"};
    cases.push_back({.Name = c.Name, .Setup = {{"in.knf", c.Text}}, .Steps = {step}});
  }
  cases.push_back({.Name = "K96SampleNetwork", .Setup = {{"in.knf", kData + "../../examples/sample-k96.knf"}},
                   .Steps = {To("K9.12")}});
  cases.push_back({.Name = "K99SampleNetwork", .Setup = {{"in.knf", kData + "../../examples/sample-k99.knf"}},
                   .Steps = {To("K9.12")}});

  // Up to 9.10 a load tells of growths whose first factor is not 1, as a
  // warning that reaches the user only when the load fails; 9.11 gives none.
  const std::string warning =
      "Load Warning: De initi\xC3\xABle schaling (jaar 0) van de groei was niet gelijk aan 1 voor ";
  const std::string choose =
      "Load Warning: Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.\n";
  for (const std::string tag : {"K9.7", "K9.8", "K9.9", "K9.10"}) {
    TStep one = To("K9.12", 1,
                   kLoadFailed +
                       "Load Error: Knooppunt Bad () {00000000-0000-0000-0000-000000000002}: invalid value;\n" +
                       warning + "1 belasting.\n" + choose);
    one.Input = "bad1.knf";
    one.Output = Replace(one.Output, "in.knf", "bad1.knf");
    one.Absent = {"out.knf"};
    TStep three = To("K9.12", 1, warning + "3 belastingen.\n" + choose);
    three.Input = "bad3.knf";
    three.Match = TMatch::Holds;
    TStep good = To("K9.12");
    good.Input = "good.knf";
    good.Files = {{.Name = "out.knf", .Holds = {" Scale0:0.9 "}}};
    cases.push_back({.Name = "GrowthWarningOf" + Replace(tag, ".", ""),
                     .Setup = {{"bad1.knf", GrowthNetwork(tag, true, false)},
                               {"bad3.knf", GrowthNetwork(tag, true, true)},
                               {"good.knf", GrowthNetwork(tag, false, false)}},
                     .Steps = {one, three, good}});
  }
  TStep dated = To("K9.12", 1, "Load Error: Knooppunt Bad () ");
  dated.Match = TMatch::Holds;
  dated.OutputLacks = {"Load Warning:"};
  cases.push_back(
      {.Name = "NoGrowthWarningOf911", .Setup = {{"in.knf", GrowthNetwork("K9.11", true, false)}}, .Steps = {dated}});

  // The same for 9.6.
  for (const bool badNode : {true, false}) {
    const std::string text =
        std::string("K9.6\r\nNETWORK\r\n[LOADGROWTH]\r\n#General Number:3 Name:G Scale0:0.9\r\n[]\r\n") +
        "[NODE]\r\n#General Number:1 Name:N1 Unom:10\r\n#Presentation SheetNumber:1 X:0 Y:0\r\n" +
        (badNode ? "#General Number:2 Name:Bad Unom:x\r\n" : "") +
        "[]\r\n[LOAD]\r\n#General Number:1 Name:L P:0.1 LoadGrowthNumber:3\r\n"
        "#Presentation SheetNumber:1 X:100 Y:100\r\n[]\r\n";
    TStep step = To("K9.12");
    if (badNode) {
      step = To("K9.12", 1, kLoadFailed + "Load Error: Knooppunt Bad ");
      step.Match = TMatch::Prefix;
      step.OutputHolds = {": invalid value;\n" + warning + "1 belasting.\n" + choose};
      step.Absent = {"out.knf"};
    }
    cases.push_back({.Name = badNode ? "GrowthWarningOf96" : "GrowthOf96WithoutFailure",
                     .Setup = {{"in.knf", text}}, .Steps = {step}});
  }
}

void WriterCases(std::vector<TCase>& cases) {
  // Without a "#Network " record (from 9.9 on) the file is the same on every save.
  const std::string bare =
      "NETWORK\r\n\r\n[PROPERTIES]\r\n#System \r\n#General \r\n#Invisible \r\n#History \r\n#HistoryItems \r\n"
      "#Users \r\n[]\r\n\r\n[SHEET]\r\n[]\r\n\r\n";
  for (const std::string tag : {"K9.7", "K9.7a", "K9.8", "K9.8a", "K9.9", "K9.9a"}) {
    const std::string head = tag.substr(0, 4) + "\r\n";
    TStep step = To(tag);
    if (tag[3] != '9')
      step.Files = {{.Name = "out.knf", .Equals = head + bare}};
    else
      step.Files = {{.Name = "out.knf", .StartsWith = head, .Holds = {"\r\n#System \r\n#Network GUID:'"}}};
    cases.push_back({.Name = "WritesAnEmptyNetworkAs" + Replace(tag, ".", ""), .Setup = {{"in.knf", kHead}},
                     .Steps = {step}});
  }

  for (const std::string tag : {"K9.12", "K9.11", "K9.10", "K9.9", "K9.8", "K9.7"})
    cases.push_back({.Name = "SampleTo" + Replace(tag, ".", ""), .Setup = {{"in.knf", kSample}},
                     .Steps = {To(tag)}});

  // A drawn node with a drawn source and a drawn text: every target writes
  // all three, and the earlier output becomes the backup.
  TStep every = To("K9.8");
  every.Files = {{.Name = "out.knf",
                  .Holds = {"GUID:'{00000000-0000-0000-0000-000000000010}'",
                            "GUID:'{00000000-0000-0000-0000-000000000020}'"}}};
  every.SameAsBefore = {{"out.~knf", "out.knf"}};
  cases.push_back(
      {.Name = "AnOlderTargetWritesEveryObject",
       .Setup = {{"in.knf",
                  Lines({"K9.12", "NETWORK", "[SHEET]", "#General GUID:'{00000000-0000-0000-0000-0000000000AA}'", "[]",
                         "[NODE]", "#General GUID:'" + kNode + "' Name:'N1' Unom:10",
                         "#Presentation " + kSheetRef + " X:0 Y:0", "[]", "[SOURCE]",
                         "#General Node:'" + kNode + "' GUID:'{00000000-0000-0000-0000-000000000010}'",
                         "#Presentation " + kSheetRef + " X:0 Y:40", "[]", "[TEXT]",
                         "#General GUID:'{00000000-0000-0000-0000-000000000020}'", "#Line Text:T",
                         "#Presentation " + kSheetRef + " X:40 Y:40", "[]"})},
                 {"out.knf", "earlier"}},
       .Steps = {every}});

  // Before 9.10 generic generators are a second [LOAD] section after [PV]
  // (the only one when there are no loads), holding minus their power.
  const std::string generator = "[GENERATOR] Sort:W Snom:0.1 P:2 Q:-0.5";
  const std::string behaviour = "[LOADBEHAVIOUR]\r\n#General GUID:'{00000000-0000-0000-0000-0000000000B1}' "
                                "Name:'B'\r\n[]\r\n";
  TCase generators{.Name = "OlderTargetsWriteGeneratorsAsASecondLoadSection",
                   .Setup = {{"pv.knf", ElementsFile({"[PV]", generator}, behaviour)},
                             {"loads.knf", ElementsFile({"[ASYNCHRONOUS MOTOR]", "[LOAD] P:1", "[PV]", generator},
                                                        behaviour)}}};
  for (const char* tag : {"K9.7", "K9.8", "K9.9"}) {
    for (const auto& [input, headers] :
         {std::pair<std::string, S>{"pv.knf", {"[LOADBEHAVIOUR]", "[PV]", "[LOAD]"}},
          {"loads.knf", {"[ASYNCHRONOUS MOTOR]", "[LOADBEHAVIOUR]", "[LOAD]", "[PV]", "[LOAD]"}}}) {
      S all = {"[PROPERTIES]", "[SHEET]", "[NODE]"};
      all.insert(all.end(), headers.begin(), headers.end());
      TStep step = To(tag);
      step.Input = input;
      step.Files = {{.Name = "out.knf", .InOrder = {"\r\n[PV]\r\n", "\r\n[LOAD]\r\n#General ", " P:-2 Q:0.5 "},
                     .Headers = all}};
      generators.Steps.push_back(step);
    }
  }
  cases.push_back(generators);

  // A battery without a capacity has no charge rate to write: the key is left
  // out and the network converts.
  TCase battery{.Name = "ABatteryWithoutCapacityConvertsWithoutCrate",
                .Setup = {{"in.knf", ElementsFile({"[BATTERY] Pref:0.01 Capacity:0"})}}};
  for (const char* tag : {"K9.7", "K9.8", "K9.9", "K9.10", "K9.11"}) {
    TStep step = To(tag);
    step.Files = {{.Name = "out.knf", .Holds = {"[BATTERY]\r\n#General "}, .Lacks = {"Crate"}}};
    battery.Steps.push_back(step);
  }
  cases.push_back(battery);

  // Rail systems, branches, three-winding transformers and mutual couplings.
  TCase branches{.Name = "OlderTargetsWriteBranchesThreeWindingTransformersRailSystemsAndCouplings",
                 .Setup = {{"in.knf", kData + "ketmar/write/branches_912.knf"}}};
  for (const char* target : {"97", "98", "99"}) {
    TStep step = To(std::string("K") + target[0] + "." + target[1]);
    step.Files = {{.Name = "out.knf", .Holds = {kData + "ketmar/write/branches_" + target + ".knf"}}};
    branches.Steps.push_back(step);
  }
  cases.push_back(branches);

  // A special transformer of a sort that is not the asymmetric one keeps a
  // tap position of phase b that no 32-bit integer holds: 9.7 cannot write it.
  const std::string node1 = "'{00000000-0000-0000-0000-000000000001}'";
  const std::string node2 = "'{00000000-0000-0000-0000-000000000002}'";
  TStep refused = To("K9.7", 2, "Exception occurred: Range check error\n");
  refused.SameAsBefore = {{"out.knf", "out.knf"}, {"out.~knf", "out.~knf"}};
  TStep later = To("K9.8");
  later.Files = {{.Name = "out.knf", .Holds = {" TapPosition_b:1E+12 "}}};
  cases.push_back(
      {.Name = "NineSevenRefusesATapPositionBeyondItsIntegers",
       .Setup = {{"in.knf",
                  Lines({"K9.12", "NETWORK", "[NODE]", "#General GUID:" + node1 + " Name:'N1' Unom:10",
                         "#Presentation " + kSheetRef + " X:0 Y:0", "#General GUID:" + node2 + " Name:'N2' Unom:10",
                         "#Presentation " + kSheetRef + " X:200 Y:0", "[]", "[SPECIAL TRANSFORMER]",
                         "#General GUID:'{00000000-0000-0000-0000-000000000014}' Node1:" + node1 + " Node2:" + node2 +
                             " Name:'S' TapPosition:0 TapPosition_b:1E+12",
                         "#SpecialTransformerType Sort:11 Unom1:10 Unom2:10 TapSide:1 TapMin:-5 TapMax:5",
                         "#Presentation " + kSheetRef + " FirstCorners:'{(0 0) }' SecondCorners:'{(200 0) }'", "[]"})},
                 {"out.knf", "earlier"},
                 {"out.~knf", "older backup"}},
       .Steps = {refused, later}});

  // A measure field, a text, a frame, a scenario, a dynamic case and own
  // characteristics in the older targets: numbers for enumerations in 9.7,
  // names from 9.8 on, and the sections in their order.
  const std::string node = "'{00000000-0000-0000-0000-000000000001}'";
  TCase secondaries{
      .Name = "OlderTargetsWriteSecondariesDrawingsAndGroups",
      .Setup = {{"in.knf",
                 Lines({"K9.12", "NETWORK", "[SHEET]", "#General GUID:'{00000000-0000-0000-0000-0000000000AA}'", "[]",
                        "[NODE]", "#General GUID:" + node + " Name:'N1' Unom:10",
                        "#Presentation " + kSheetRef + " X:0 Y:0", "[]", "[MEASURE FIELD]",
                        "#General GUID:'{00000000-0000-0000-0000-0000000000C0}' Name:M InObject:" + node +
                            " Side:0 VoltageMeasureTransformerPresent:True",
                        "#Presentation " + kSheetRef + " Style:Dot", "[]", "[TEXT]",
                        "#General GUID:'{00000000-0000-0000-0000-0000000000E1}'", "#Line Text:t",
                        "#Presentation " + kSheetRef + " X:0 Y:0 Font:''", "[]", "[FRAME]",
                        "#General GUID:'{00000000-0000-0000-0000-0000000000E3}'",
                        "#Presentation " + kSheetRef + " Sort:Polygon ImageSize:0 Font:''", "[]", "[SCENARIO]",
                        "#General Name:S", "#ScenarioItem KetmarObject:" + node + " Attribute:7 Value:'1,234.5'", "[]",
                        "[DYNAMIC CASE]", "#General Name:D",
                        "#DynamicEvent StartTime:0 Action:None KetmarObject:" + node +
                            " RefSort:None Parameter1:0 Parameter2:0 Parameter3:0",
                        "[]", "[OWN CHARACTERISTIC]",
                        "#General Name:E3 Unom:0.4 SetTime:True I0:1 I1:2 I2:3 T0:10 T1:5",
                        "#General Name:E4 Unom:0.4 SetTime:True I0:1 I1:2 I2:3 T0:10 T1:5 T2:2 T3:1", "[]"})}}};
  for (const char* tag : {"K9.7", "K9.8", "K9.9"}) {
    const bool numbers = tag[3] == '7';
    TStep step = To(tag);
    step.Files = {
        {.Name = "out.knf",
         .Holds = {"\r\n#Presentation " + kSheetRef + (numbers ? " Style:2 " : " Style:'Dot' ") + "Font:'Arial' \r\n",
                   "\r\n#Presentation " + kSheetRef + " Font:'' \r\n",
                   "\r\n#Presentation " + kSheetRef + (numbers ? " Sort:0 " : " Sort:'Polygon' ") +
                       "ImageSize:0 Font:'' \r\n",
                   "\r\n#ScenarioItem KetmarObject:" + node + " Attribute:7 Value:0 \r\n",
                   std::string("\r\n#DynamicEvent StartTime:0 ") + (numbers ? "Action:0 " : "Action:'None' ") +
                       "KetmarObject:" + node + (numbers ? " RefSort:0 " : " RefSort:'None' ") +
                       "Parameter1:0 Parameter2:0 Parameter3:0 \r\n",
                   "\r\n#General Name:'E3' Unom:0.4 SetTime:True I0:1 T0:10 I1:2 T1:5 I2:3 \r\n",
                   "\r\n#General Name:'E4' Unom:0.4 SetTime:True I0:1 T0:10 I1:2 T1:5 I2:3 T2:2 \r\n"},
         .InOrder = {"\r\n[NODE]\r\n", "\r\n[MEASURE FIELD]\r\n", "\r\n[TEXT]\r\n", "\r\n[FRAME]\r\n",
                     "\r\n[SCENARIO]\r\n", "\r\n[DYNAMIC CASE]\r\n", "\r\n[OWN CHARACTERISTIC]\r\n"}}};
    secondaries.Steps.push_back(step);
  }
  cases.push_back(secondaries);
}

// Hostile input: whatever the bytes, a conversion ends with a result and a
// message, and one that does not succeed leaves the earlier output as it was.
const std::string kHostileSheet =
    "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main\r\n[]\r\n";

std::string NodeFile(const std::string& general) {
  return kHead + kHostileSheet + "[NODE]\r\n#General GUID:{0A000000-0000-0000-0000-000000000001} " + general +
         "\r\n#Presentation Sheet:{5A000000-0000-0000-0000-000000000001} X:20 Y:40\r\n[]\r\n";
}

void HostileCases(std::vector<TCase>& cases) {
  std::string allBytes;
  for (int c = 1; c < 256; ++c) allBytes += static_cast<char>(c);
  std::string manyFields = "Name:Wide";
  for (int i = 1; i <= 100000; ++i) manyFields += " Key" + std::to_string(i) + ":" + std::to_string(i);
  const std::string whole = NodeFile("Name:A Unom:10") +
                            "[NODE]\r\n#General GUID:{0A000000-0000-0000-0000-000000000002} Name:B Unom:0.4\r\n";
  const std::string truncated = whole.substr(0, whole.find("Unom:0.4") + 6);
  const std::string nodeAInvalid =
      kLoadFailed + "Load Error: Knooppunt A () {0A000000-0000-0000-0000-000000000001}: invalid value;\n";
  const struct {
    const char* Name;
    std::string Input;
    int Result;
    std::string Output;
    std::string Written;  // result 0: a text the written file must hold
  } rows[] = {
      {"EmptyFile", "", 1, kLoadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"OnlyByteOrderMark", "\xEF\xBB\xBF", 1, kLoadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"TagLineWithoutNetwork", "K9.12\r\n[NODE]\r\n", 1, kLoadFailed + "Load Error: Geen netwerkbestand.\n", ""},
      // Every byte value but NUL once: the lines up to the first line feed are blank;
      // the next starts with the control bytes 0E..1F, an unknown section word
      // (the file is read again as Windows-1252).
      {"BinaryGarbageAfterHeader", kHead + allBytes, 1,
       kLoadFailed + "Load Error: Onbekende gegevens: " + std::string(0x12, '?') + "\n", ""},
      // Echoed input is cut after 1,000 bytes, and so is a name in a description.
      {"HugeUnknownLine", kHead + std::string(5000, 'w') + "\r\n", 1,
       kLoadFailed + "Load Error: Onbekende gegevens: " + std::string(1000, 'w') + "...\n", ""},
      {"HugeNameOfAnInvalidNode", NodeFile("Unom:1e999 Name:" + std::string(3000, 'n')), 1,
       kLoadFailed + "Load Error: Knooppunt " + std::string(1000, 'n') +
           "... () {0A000000-0000-0000-0000-000000000001}: invalid value;\n",
       ""},
      {"HugeBadColour",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main Color:$" +
           std::string(2000, 'F') + "\r\n",
       2, "Exception occurred: '$" + std::string(999, 'F') + "...' is not a valid integer value\n", ""},
      {"TenMegabyteLineAsWholeFile", std::string(10u << 20, 'K'), 1,
       kLoadFailed + "Load Error: Onjuiste netwerkversie: KKKKKKKKKK\n", ""},
      {"TenMegabyteValue", NodeFile("Unom:10 Name:" + std::string(10u << 20, 'n')), 0, "",
       "Name:'" + std::string(10u << 20, 'n') + "'"},
      // Outside a section each unknown line is named by its first word; within
      // a section the version has, a line the reader does not know is passed
      // over.
      {"UnknownLinesOutsideSections", kHead + "ZZ foo bar\r\n#General a:b\r\n", 1,
       kLoadFailed + "Load Error: Onbekende gegevens: ZZ\nLoad Error: Onbekende gegevens: #General\n", ""},
      {"UnknownLinesInASectionArePassedOver", NodeFile("Unom:10 Name:Known\r\n#Bogus Q:1\r\nplain words"), 0, "",
       "Name:'Known'"},
      // Unknown keys are passed over.
      {"RecordWithHundredThousandFields", NodeFile("Unom:10 " + manyFields), 0, "", "Name:'Wide'"},
      // An unclosed quote takes the rest of the record into one value.
      {"QuoteNeverClosed", NodeFile("Unom:10 Name:'Station 12 Unom:11"), 0, "", "Station 12 Unom:11"},
      {"OnlyNulBytes", std::string(64, '\0'), 1, kLoadFailed + "Load Error: Onjuiste netwerkversie: \n", ""},
      {"NulInVersionTag", std::string("K9.12\0\r\nNETWORK\r\n", 16), 1,
       kLoadFailed + "Load Error: Onjuiste netwerkversie: K9.12?\n", ""},
      // NUL is never part of a network file's text: a line holding one (the
      // zeros a crash leaves) fails the load, and the message names the line.
      {"NulInValue", NodeFile(std::string("Unom:10 Name:A\0B", 16)), 1,
       kLoadFailed + "Load Error: NUL-byte in regel 7.\n", ""},
      {"NulBytesAfterTheHeader", kHead + std::string(1u << 20, '\0'), 1,
       kLoadFailed + "Load Error: NUL-byte in regel 3.\n", ""},
      // Every line counts, comments and blank ones too, whatever its line end.
      {"NulBytesAfterCommentsAndBlankLines",
       "* zeroed by a crash\r\n\r\nK9.12\rNETWORK\n\n* node\r" + std::string(4096, '\0'), 1,
       kLoadFailed + "Load Error: NUL-byte in regel 7.\n", ""},
      // Not UTF-8 in a 9.12 file: read again as Windows-1252.
      {"InvalidUtf8In912File", NodeFile("Unom:10 Name:'Caf\xE9 \x80'"), 0, "", "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"FloatOverflow", NodeFile("Name:A Unom:1e999"), 1, nodeAInvalid, ""},
      // An object name in a message: UTF-8 on Linux, the ANSI code page on
      // Windows (the Ł it lacks as '?').
      {"NonAsciiNameOfAnInvalidNode", NodeFile("Unom:1e999 Name:'P\xC3\xB4le \xE2\x82\xAC \xC5\x81'"), 1,
       kLoadFailed +
           "Load Error: Knooppunt P\xC3\xB4le \xE2\x82\xAC \xC5\x81 () {0A000000-0000-0000-0000-000000000001}: "
           "invalid value;\n",
       ""},
      {"FloatNan", NodeFile("Name:A Unom:nan"), 1, nodeAInvalid, ""},
      {"IntegerHexWithoutDigits",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main CoarseGridWidth:0x\r\n", 1,
       kLoadFailed + "Load Error: Blad Main {5A000000-0000-0000-0000-000000000001}: invalid value;\n", ""},
      // A colour is read as an integer or raises.
      {"ColourBeyond32Bits",
       kHead + "[SHEET]\r\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main Color:$FFFFFFFFFF\r\n", 2,
       "Exception occurred: '$FFFFFFFFFF' is not a valid integer value\n", ""},
      // A load whose node reference names a sheet.
      {"GuidOfTheWrongClass",
       kHead + kHostileSheet + "[LOAD]\r\n#General GUID:{0E000000-0000-0000-0000-000000000001} "
                               "Node:{5A000000-0000-0000-0000-000000000001} Name:L\r\n[]\r\n",
       2, "Exception occurred: Invalid class typecast\n", ""},
      // The cut leaves the second node without its nominal voltage.
      {"TruncatedInARecord", truncated, 1,
       kLoadFailed +
           "Load Error: Knooppunt B {0A000000-0000-0000-0000-000000000002}: Unom te klein: 0, minimaal 0.001; \n",
       ""},
  };
  for (const auto& row : rows) {
    TStep step = To("K9.12", row.Result, row.Output);
    if (row.Result == 0) {
      // The new output and the earlier one as its backup, nothing else.
      step.Names = S{"in.knf", "out.knf", "out.~knf"};
      step.SameAsBefore = {{"out.~knf", "out.knf"}};
      step.Files = {{.Name = "out.knf", .StartsWith = kHead, .Holds = {row.Written}}};
    } else {
      step.Names = S{"in.knf", "out.knf"};
      step.SameAsBefore = {{"out.knf", "out.knf"}};
    }
    cases.push_back({.Name = std::string("Hostile") + row.Name,
                     .Setup = {{"in.knf", row.Input}, {"out.knf", kEarlier}},
                     .Steps = {step}});
  }

  // Sparse files take no disk, but reading them would take time and memory.
  // Without a tag and "NETWORK" at their start they are refused at once; a
  // network file larger than this machine's memory cannot be held.
  TCase large{.Name = "HostileLargeFilesAreRefusedWithoutBeingRead",
              .Setup = {{.Name = "zeros.knf", .Size = 1ull << 30},
                        {.Name = "head.knf", .Bytes = "K9.12\r\n", .Size = 1ull << 30},
                        {.Name = "huge.knf", .Bytes = kHead, .Size = kBeyondMemory}}};
  for (const auto& [input, error] : {std::pair<std::string, std::string>{"zeros.knf", "Onjuiste netwerkversie: "},
                                     {"head.knf", "Geen netwerkbestand."},
                                     {"huge.knf", "Het netwerkbestand past niet in het geheugen."}})
    large.Steps.push_back({.Input = input, .OutDir = "out", .OutName = "out.knf", .Tag = "K9.12", .Result = 1,
                           .Output = "Failed to load network file: " + input + "\nLoad Error: " + error + "\n",
                           .Absent = {"out"}});
  cases.push_back(large);

  TCase none{.Name = "HostileARefusedInputWritesNoOutputWhereThereWasNone",
             .Setup = {{"empty.knf", ""}, {"tag.knf", "K9.12\r\n"}, {"unknown.knf", kHead + "[NOSUCH]\r\n"}}};
  for (const char* input : {"empty.knf", "tag.knf", "unknown.knf"}) {
    TStep step = To("K9.12", 1);
    step.Input = input;
    step.Match = TMatch::Prefix;
    step.Output = std::string("Failed to load network file: ") + input + "\n";
    step.Names = S{"empty.knf", "tag.knf", "unknown.knf"};
    none.Steps.push_back(step);
  }
  cases.push_back(none);
}

// A conversion over an existing output leaves the new output and the earlier
// one as the backup; one that fails leaves the earlier output under its name.
void ReplacementCases(std::vector<TCase>& cases) {
  const std::string node = NodeFile("Name:A Unom:10");
  TStep first = To("K9.12");
  first.OutName = "net.v2.knf";
  first.Names = S{"in.knf", "net.v2.knf", "net.v2.~knf"};
  first.SameAsBefore = {{"net.v2.~knf", "net.v2.knf"}};
  first.Files = {{.Name = "net.v2.knf", .StartsWith = kHead}};
  // Again: the backup is now the first conversion's output.
  TStep second = first;
  second.Tag = "K9.11";
  second.Files = {{.Name = "net.v2.knf", .StartsWith = "K9.11\r\nNETWORK\r\n"}};
  cases.push_back({.Name = "ASuccessfulConversionKeepsTheEarlierOutputAsBackup",
                   .Setup = {{"in.knf", node}, {"net.v2.knf", kEarlier}, {"net.v2.~knf", "an older backup"}},
                   .Steps = {first, second}});

  TStep bare = To("K9.12");
  bare.OutName = "net";
  bare.Names = S{"in.knf", "net", "net.~knf"};
  bare.SameAsBefore = {{"net.~knf", "net"}};
  cases.push_back({.Name = "AnOutputNameWithoutExtensionGetsTheBackupExtension",
                   .Setup = {{"in.knf", kHead}, {"net", kEarlier}}, .Steps = {bare}});

  TStep load = To("K9.12", 1, kLoadFailed + "Load Error: Onbekende gegevens: [PROTECTION]\n");
  load.Names = S{"in.knf", "out.knf"};
  load.SameAsBefore = {{"out.knf", "out.knf"}};
  cases.push_back({.Name = "ALoadFailureLeavesTheEarlierOutput",
                   .Setup = {{"in.knf", kHead + "[PROTECTION]\r\n"}, {"out.knf", kEarlier}}, .Steps = {load}});

  TStep raised = load;
  raised.Result = 2;
  raised.Output = "Exception occurred: ";
  raised.Match = TMatch::Prefix;
  cases.push_back({.Name = "AnExceptionLeavesTheEarlierOutput",
                   .Setup = {{"in.knf", kHead + "[SHEET]\r\n#General Color:$FFFFFFFFFF\r\n"}, {"out.knf", kEarlier}},
                   .Steps = {raised}});

  // A directory at the backup name: the earlier output cannot be kept, so
  // nothing is replaced.
  TStep busy = To("K9.12", 2, "Failed to save network file to: .@/out.knf\nCause: Is a directory\n");
  busy.SameAsBefore = {{"out.knf", "out.knf"}};
  busy.Directories = {"out.~knf/busy"};
  busy.Names = S{"in.knf", "out.knf", "out.~knf"};
  cases.push_back({.Name = "ASaveFailureKeepsTheEarlierOutputAndBackup",
                   .Setup = {{"in.knf", node}, {"out.knf", kEarlier}, {.Name = "out.~knf/busy", .Directory = true}},
                   .Steps = {busy}});

  // A directory at the output name.
  TStep blocked = To("K9.12", 2, "Failed to save network file to: .@/out.knf\n");
  blocked.Match = TMatch::Prefix;
  blocked.Directories = {"out.knf/busy"};
  blocked.Names = S{"in.knf", "out.knf"};
  cases.push_back({.Name = "ASaveFailureWithoutEarlierOutputLeavesNone",
                   .Setup = {{"in.knf", node}, {.Name = "out.knf/busy", .Directory = true}}, .Steps = {blocked}});

  TStep self = To("K9.12");
  self.OutName = "net.~knf";
  self.Names = S{"in.knf", "net.~knf"};
  self.Files = {{.Name = "net.~knf", .StartsWith = kHead}};
  cases.push_back({.Name = "AnOutputNamedLikeItsBackupIsReplacedWithoutBackup",
                   .Setup = {{"in.knf", node}, {"net.~knf", kEarlier}}, .Steps = {self}});
}

// The positional readers (9.2 to 9.5): the fixtures convert with every object
// written, a value out of range ends the conversion, a record the version does
// not know or an object that would be left out fails the load, and no failure
// writes a file.
std::string Zeros(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += " 0";
  return s;
}

std::string PosFixture(const std::string& name) {
  std::ifstream in(std::string(NORVATH_TEST_DATA_DIR) + "/ketmar/pos/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A step converting in.knf to out.knf: on success the file is written and
// nothing printed, on a failure nothing is written.
TStep PosStep(int result, const std::string& output, TMatch match) {
  TStep step = To("K9.12", result, output);
  step.Match = match;
  if (result == 0)
    step.Files = {{.Name = "out.knf"}};
  else
    step.Absent = {"out.knf"};
  return step;
}

void PosRecordCases(std::vector<TCase>& cases) {
  std::string growth = "[LOADGROWTH]\r\n#1 1 G";
  for (int i = 0; i < 61; ++i) growth += " 1";
  const std::string node = "[NODE]\r\n#1 1 0 0 0 0 N1 '' '' 10 1 '' ''" + Zeros(19) + "\r\n";
  const auto drawn = [&](const std::string& x, const std::string& size) {
    return node + "#9 1 " + x + " 0 1 0 " + size + " 1 0 0 10 Arial" + Zeros(10) + "\r\n";
  };
  std::string twoNodes = "[NODE]\r\n";
  for (const char* nr : {"1", "2"}) {
    twoNodes += std::string("#1 ") + nr + " 0 0 0 0 N" + nr + " '' '' 10 1 '' ''" + Zeros(19);
    twoNodes += std::string("\r\n#9 1 ") + (nr[0] == '1' ? "0" : "100") + " 0 1 0 1 1 0 0 10 Arial" + Zeros(10) +
                "\r\n";
  }
  const auto branch = [](const std::string& nr) {
    return "#1 " + nr + " 45000 0 0 0 1 2 T 1 1 '' '' 0 '' '' 0 0 0 0 0";
  };
  const std::string drawing = "#9 1 0 1 1 0 0 10 Arial" + Zeros(15) + " # 0 0 ## 100 0\r\n";
  const std::string branches = twoNodes + "[LINK]\r\n" + branch("1") + " 1 0\r\n" + drawing + "[LINE]\r\n" +
                               branch("1") + " 0\r\n#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1\r\n" + drawing;
  // A load whose growth starts at 0.5, drawn beside node 1.
  std::string startHalf = "[LOADGROWTH]\r\n#1 1 G 0.5";
  for (int i = 0; i < 60; ++i) startHalf += " 1";
  const std::string grownLoad = startHalf + "\r\n[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n" + drawn("29", "5") +
                                "[LOAD]\r\n#1 1 1 45000 0 0 0 L 1 '' 0 0 0 0 0 0 10 5 0 0 1 1 1 1 1 1 0 1 0 0 0 0 0 0 "
                                "0 0 '' 0\r\n#9 1 30 50 1 1 1 1 0 10 Arial" + Zeros(10) + "\r\n";
  const std::string range = "Exception occurred: Range check error\n";
  const std::string k95 = "K9.5\r\nNETWORK\r\n", k94 = "K9.4\r\nNETWORK\r\n";
  // Hostile positional records: a record of 100,000 fields (those beyond its
  // layout are passed over), an overflowing or not-a-number float and an
  // integer beyond 32 bits (each a bad value).
  const auto measureField = [&](const std::string& nr, const std::string& type, const std::string& extra) {
    return k95 + "[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n" + drawn("29", "5") + "[MEASURE FIELD]\r\n#1 " + nr +
           " 45000 0 0 0 MV N1 0 1 '' '' 0 '' '' 0 '' '' 0 '' ''" + extra + "\r\n#2 " + type +
           "\r\n#9 1 10 0 0 1 1 0 0 10 Arial" + Zeros(7) + "\r\n";
  };
  const std::string invalid = ": invalid value;\n";
  // Sources and machines on one drawn node.
  const std::string head = k95 + "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n[NODE]\r\n#1 1 45000 0 0 0 N1 '' '' 10 1 '' ''" +
                           Zeros(19) + "\r\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Zeros(12) + "\r\n";
  const auto start = [](const std::string& subNr) { return "#1 1 " + subNr + " 45000 0 0 0 E 1 ''" + Zeros(6); };
  const std::string beside = "#9 1 0 40 1 1 1 1 0 10 Arial" + Zeros(10) + "\r\n";
  const std::string source = " 1 0 1000 900 1100 0.1 1 0 0 0 0 0\r\n";
  const auto generator = [](const std::string& qLimit) {
    return " 1 0 0 C 0 0.95 0 1 0 " + qLimit + " 0 0 0 0 0 0 0 0 ''\r\n#2 10 2 0.8 -1 1 0.01 0.2" + Zeros(26) +
           "\r\n";
  };
  const TTextCase pos[] = {
      // The growth warning counts the loads, after the errors of a failed
      // load; a load read converts.
      {"PosGrowthWarningAfterTheErrors", k95 + grownLoad + "[DYNAMIC CASE]\r\n#1 D\r\n#2 x 1 N1\r\n", 1,
       kLoadFailed + "Load Error: Dynamische casus D: invalid value;\n"
                     "Load Warning: De initi\u00eble schaling (jaar 0) van de groei was niet gelijk aan 1 voor 1 "
                     "belasting.\n"
                     "Load Warning: Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.\n",
       TMatch::Exact},
      {"PosGrownLoad", k95 + grownLoad, 0, "", TMatch::Exact},
      {"PosRecordOfHundredThousandFields", measureField("1", "a b 1", Zeros(100000)), 0, "", TMatch::Exact},
      {"PosFloatOverflowInARecord", measureField("1", "a b 1e999", ""), 1, invalid, TMatch::Suffix},
      {"PosFloatNanInARecord", measureField("1", "a b nan", ""), 1, invalid, TMatch::Suffix},
      {"PosIntegerBeyond32BitsInARecord", measureField("$FFFFFFFFF", "a b 1", ""), 1, invalid, TMatch::Suffix},
      {"PosEmpty95", k95, 0, "", TMatch::Exact},
      {"PosEmpty94a", "K9.4a\r\nNETWORK\r\nk9.4a\r\n", 0, "", TMatch::Exact},
      {"PosPropertiesProfilesAndCases",
       k95 + "[PROPERTIES]\r\nCUSTOMER=K\r\n[LOADBEHAVIOUR]\r\n#1 5 Huis 100 0\r\n" + growth +
           "\r\n[PROFILE]\r\n#1 1 P\r\n#2 2 1 1\r\n[SHEET]\r\n#1 1 Blad 0 0 100 100\r\n[DYNAMIC CASE]\r\n#1 D\r\n",
       0, "", TMatch::Exact},
      {"PosDrawnNode94", k94 + "[SHEET]\r\n#1 1 Net 0 0 100 100\r\n" + drawn("29", "5"), 0, "", TMatch::Exact},
      {"PosTextFrameLegend",
       k95 + "[TEXT]\r\n#1 1 45000 0 0 0\r\n#2 Hallo\r\n#9 1 40 40 0 10 Arial 0 0\r\n"
             "[FRAME]\r\n#1 1 45000 0 0 0 K 1 ''\r\n#9 1 3 0 0 0 0 100 0 1 0 0 10 Arial 0 0 0 0 0 # 0 0 100 100\r\n"
             "[LEGEND]\r\n#1 1 45000 0 0 0 2 2\r\n#3 1 1 10\r\n#4 a\r\n#9 1 0 0 200 100 0 1 0 0 10 Arial 0 0 0\r\n",
       0, "", TMatch::Exact},
      {"PosLinkAndLine94", k94 + branches, 0, "", TMatch::Exact},
      {"PosLinkAndLine95", k95 + branches, 0, "", TMatch::Exact},
      {"PosLineNumberOutOfRange",
       k95 + twoNodes + "[LINE]\r\n" + branch("100000") + " 0\r\n#2 0.1 0.1 0 0 0 0 200 0 0 10 40 80 160 1\r\n" +
           drawing,
       2, range, TMatch::Suffix},
      {"PosLegendRowsOutOfRange", k94 + "[LEGEND]\r\n#1 1 45000 0 0 0 1 1\r\n#3 40000 1 10\r\n", 2, range,
       TMatch::Suffix},
      // A node not drawn would be left out by every writer.
      {"PosUndrawnNode", k95 + node, 1, "", TMatch::Suffix},
      {"PosDrawnBeyondIntegerRange", k95 + drawn("2147483640", "1"), 2, "Exception occurred: Integer overflow\n",
       TMatch::Suffix},
      {"PosSymbolSizeOutOfRange", k95 + drawn("0", "32767"), 2, range, TMatch::Suffix},
      {"PosUnknownSection95", k95 + "[HOME]\r\n#1 1\r\n#2 2\r\n", 1,
       kLoadFailed + "Load Error: Onbekende gegevens: [HOME]\nLoad Error: Onbekende gegevens: #1\n"
                     "Load Error: Onbekende gegevens: #2\n",
       TMatch::Exact},
      {"PosUnknownSection94", k94 + "[HOME]\r\n#1 1 2 3\r\n", 1,
       kLoadFailed + "Load Error: Onbekende gegevens: [HOME]\nLoad Error: Onbekende gegevens: #1\n", TMatch::Exact},
      {"PosDynamicCaseInvalidValue", k95 + "[DYNAMIC CASE]\r\n#1 D\r\n#2 x 1 N1\r\n", 1,
       kLoadFailed + "Load Error: Dynamische casus D: invalid value;\n", TMatch::Exact},
      {"PosPropertyNotABoolean", k95 + "[PROPERTIES]\r\nASKHISTORY=ja\r\n", 2,
       "Exception occurred: 'ja' is not a valid boolean value\n", TMatch::Suffix},
      {"PosLoadBehaviourNumberOutOfRange", k94 + "[LOADBEHAVIOUR]\r\n#1 1000 Ver 0 0\r\n", 2, range,
       TMatch::Suffix},
      // Cables: a number beyond the table, a "#1" ending after position 21,
      // a dynamic section count beyond 16 bits.
      {"PosCableNumberOutOfRange",
       k95 + twoNodes + "[CABLE]\r\n" + branch("300000") + " 0 P 1 0\r\n#2 1 1 A 0 1 2000\r\n", 2, range,
       TMatch::Suffix},
      {"PosCableRecordTooShort", k94 + twoNodes + "[CABLE]\r\n" + branch("1") + " 0\r\n#2 1 1 A 0 1 2000\r\n", 2,
       range, TMatch::Suffix},
      {"PosCableSectionCountOutOfRange",
       k95 + twoNodes + "[CABLE]\r\n" + branch("1") + " 0 P 40000 0\r\n#2 1 1 A 0 1 2000\r\n", 2, range,
       TMatch::Suffix},
      // A transformer's control status beyond 8 bits.
      {"PosTransformerControlStatusOutOfRange",
       k95 + twoNodes + "[TRANSFORMER]\r\n" + branch("1") +
           " TT 0.4 0 5 0 0 0 0 0 1 0 0 0 1 1 1 0 1 200 1 0 0.4 0 0 0 0 0 10 0.39 20 0.4 80 0.41 90 0.42 0\r\n",
       2, range, TMatch::Suffix},
      {"PosLoadBehaviourShareOutOfRange", k95 + "[LOADBEHAVIOUR]\r\n#1 1 Groot 200 0\r\n", 2, range,
       TMatch::Suffix},
      // A wind turbine's Q control kind beyond 8 bits.
      {"PosWindTurbineQControlOutOfRange",
       k95 + "[WINDTURBINE]\r\n#1 1 1 45000 0 0 0 W 1 '' 0 0 0 0 0 0 0 10 1 0 80 W1\r\n"
             "#11 200 0.9 0 0 0 0 0 0 0 0 0 0 0\r\n",
       2, range, TMatch::Suffix},
      {"PosSource", head + "[SOURCE]\r\n" + start("1") + source + beside, 0, "", TMatch::Holds},
      {"PosSourceSubnumberOutOfRange", head + "[SOURCE]\r\n" + start("40000") + source + beside, 2, range,
       TMatch::Holds},
      {"PosGeneratorQLimitOutOfRange", head + "[SYNCHRONOUS GENERATOR]\r\n" + start("1") + generator("200") + beside,
       2, range, TMatch::Holds},
      {"PosGenerator", head + "[SYNCHRONOUS GENERATOR]\r\n" + start("1") + generator("2") + beside, 0, "",
       TMatch::Holds},
      {"PosMotorOutOfRange",
       head + "[ASYNCHRONOUS MOTOR]\r\n" + start("1") + " 0.1 0 0 0 0 1 5 0 0 0 '' ''\r\n#2 10 0.2 0.1 5 200\r\n", 2,
       range, TMatch::Holds},
      // Two sources on one node, the first one drawn.
      {"PosTwoSourcesOnOneNode", head + "[SOURCE]\r\n" + start("1") + source + beside + start("2") + source + beside,
       1, "aan N1: reeds spanningsregelende element(en) aan knooppunt; \n", TMatch::Holds},
      // An element on a sheet where its node is not drawn.
      {"PosElementOnASheetWithoutItsNode",
       head + "[SOURCE]\r\n" + start("1") + source + "#9 2 0 40 1 1 1 1 0 10 Arial" + Zeros(10) + "\r\n", 1,
       "geen geplaatste presentatie; ", TMatch::Holds},
  };
  for (const auto& c : pos)
    cases.push_back({.Name = c.Name, .Setup = {{"in.knf", c.Text}}, .Steps = {PosStep(c.Result, c.Output, c.Match)}});
}

void PosFixtureCases(std::vector<TCase>& cases) {
  const S network = {"[NODE]",   "[LINK]",     "[LINE]",       "[TEXT]",           "[FRAME]",
                     "[LEGEND]", "[SELECTION]", "[VARIANT]",   "[SCENARIO]",       "[DYNAMIC CASE]",
                     "[OWN CHARACTERISTIC]"};
  const S elements = {"[LOAD]",      "[TRANSFORMERLOAD]", "[SHUNTCAPACITOR]", "[SHUNTCOIL]",
                      "[EARTHINGTRANSFORMER]", "[WINDTURBINE]", "[BATTERY]", "[PV]"};
  const S branches = {"[CABLE]", "[REACTANCECOIL]", "[TRANSFORMER]", "[SPECIAL TRANSFORMER]",
                      "[THREEWINDINGSTRANSFORMER]", "[RAILSYSTEM]", "[MUTUAL]"};
  const S machines = {"[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]", "[ASYNCHRONOUS GENERATOR]",
                      "[ASYNCHRONOUS MOTOR]"};
  const S secondaries = {"[MEASURE FIELD]", "[LOAD SWITCH]", "[FUSE]", "[CIRCUIT BREAKER]", "[INDICATOR]"};
  const S allElements = {"[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]", "[ASYNCHRONOUS GENERATOR]",
                         "[ASYNCHRONOUS MOTOR]", "[LOAD]", "[TRANSFORMERLOAD]", "[SHUNTCAPACITOR]", "[SHUNTCOIL]",
                         "[EARTHINGTRANSFORMER]", "[WINDTURBINE]", "[BATTERY]", "[PV]"};
  const S nodes = {"[NODE]", "[LINK]", "[LINE]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]", "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]"};
  const S nodes89 = {"[NODE]", "[LINK]", "[LINE]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]", "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]"};
  const S nodes86 = {"[NODE]", "[LINK]", "[LINE]", "[CABLE]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]", "[VARIANT]", "[SCENARIO]", "[DYNAMIC CASE]"};
  // The whole networks of 8.12 to 8.15: every section header of the K9.12
  // file, in order.
  const S whole = {"[PROPERTIES]", "[COMMENTS]", "[SHEET]", "[NODE]", "[RAILSYSTEM]", "[LINK]", "[LINE]", "[CABLE]",
                   "[TRANSFORMER]", "[SPECIAL TRANSFORMER]", "[REACTANCECOIL]", "[THREEWINDINGSTRANSFORMER]",
                   "[MUTUAL]", "[PROFILE]", "[SOURCE]", "[SYNCHRONOUS GENERATOR]", "[SYNCHRONOUS MOTOR]",
                   "[ASYNCHRONOUS GENERATOR]", "[ASYNCHRONOUS MOTOR]", "[LOADBEHAVIOUR]", "[GROWTH]", "[LOAD]",
                   "[TRANSFORMERLOAD]", "[SHUNTCAPACITOR]", "[SHUNTCOIL]", "[EARTHINGTRANSFORMER]", "[WINDTURBINE]",
                   "[BATTERY]", "[PV]", "[MEASURE FIELD]", "[LOAD SWITCH]", "[FUSE]", "[CIRCUIT BREAKER]",
                   "[INDICATOR]", "[TEXT]", "[FRAME]", "[LEGEND]", "[SELECTION]", "[VARIANT]", "[SCENARIO]",
                   "[DYNAMIC CASE]", "[OWN CHARACTERISTIC]", "[CASE]"};
  // The whole networks of 8.9 to 8.11, which have no own characteristics.
  S whole89 = whole;
  std::erase(whole89, "[OWN CHARACTERISTIC]");
  const struct {
    const char* Name;
    const char* File;
    const S& Sections;
    S Targets;
  } fixtures[] = {
      {"PosNetwork94Fixture", "net94.knf", network, {"K9.12", "K9.7"}},
      {"PosNetwork95Fixture", "net95.knf", network, {"K9.12", "K9.7"}},
      {"PosLoads94Fixture", "loads94.knf", elements, {"K9.12"}},
      {"PosLoads95Fixture", "loads95.knf", elements, {"K9.12"}},
      {"PosBranches94Fixture", "branches94.knf", branches, {"K9.12"}},
      {"PosBranches95Fixture", "branches95.knf", branches, {"K9.12"}},
      {"PosMachines94Fixture", "machines94.knf", machines, {"K9.12", "K9.7"}},
      {"PosMachines95Fixture", "machines95.knf", machines, {"K9.12", "K9.7"}},
      {"PosSecondaries94Fixture", "secundair94.knf", secondaries, {"K9.12", "K9.7"}},
      {"PosSecondaries95Fixture", "secundair95.knf", secondaries, {"K9.12", "K9.7"}},
      {"PosNetwork92Fixture", "net92.knf", network, {"K9.12", "K9.7"}},
      {"PosNetwork93Fixture", "net93.knf", network, {"K9.12", "K9.7"}},
      {"PosLoads92Fixture", "loads92.knf", elements, {"K9.12"}},
      {"PosLoads93Fixture", "loads93.knf", elements, {"K9.12"}},
      {"PosBranches92Fixture", "branches92.knf", branches, {"K9.12"}},
      {"PosBranches93Fixture", "branches93.knf", branches, {"K9.12"}},
      {"PosMachines92Fixture", "machines92.knf", machines, {"K9.12", "K9.7"}},
      {"PosMachines93Fixture", "machines93.knf", machines, {"K9.12", "K9.7"}},
      {"PosSecondaries92Fixture", "secundair92.knf", secondaries, {"K9.12", "K9.7"}},
      {"PosSecondaries93Fixture", "secundair93.knf", secondaries, {"K9.12", "K9.7"}},
      {"PosNetwork815Fixture", "net815.knf", network, {"K9.12", "K9.7"}},
      {"PosNetwork90Fixture", "net90.knf", network, {"K9.12"}},
      {"PosNetwork91Fixture", "net91.knf", network, {"K9.12"}},
      {"PosBranches815Fixture", "branches815.knf", branches, {"K9.12", "K9.7"}},
      {"PosBranches90Fixture", "branches90.knf", branches, {"K9.12"}},
      {"PosBranches91Fixture", "branches91.knf", branches, {"K9.12"}},
      {"PosMachines815Fixture", "machines815.knf", machines, {"K9.12", "K9.7"}},
      {"PosMachines90Fixture", "machines90.knf", machines, {"K9.12"}},
      {"PosMachines91Fixture", "machines91.knf", machines, {"K9.12"}},
      {"PosLoads815Fixture", "loads815.knf", elements, {"K9.12"}},
      {"PosLoads90Fixture", "loads90.knf", elements, {"K9.12"}},
      {"PosLoads91Fixture", "loads91.knf", elements, {"K9.12"}},
      {"PosElements812Fixture", "elements812.knf", allElements, {"K9.12"}},
      {"PosElements813Fixture", "elements813.knf", allElements, {"K9.12"}},
      {"PosElements814Fixture", "elements814.knf", allElements, {"K9.12"}},
      {"PosElements89Fixture", "elements89.knf", allElements, {"K9.12"}},
      {"PosElements810Fixture", "elements810.knf", allElements, {"K9.12"}},
      {"PosElements811Fixture", "elements811.knf", allElements, {"K9.12"}},
      {"PosSecondaries815Fixture", "secundair815.knf", secondaries, {"K9.12", "K9.7"}},
      {"PosSecondaries90Fixture", "secundair90.knf", secondaries, {"K9.12"}},
      {"PosSecondaries91Fixture", "secundair91.knf", secondaries, {"K9.12"}},
      {"PosNodes812Fixture", "nodes812.knf", nodes, {"K9.12"}},
      {"PosNodes813Fixture", "nodes813.knf", nodes, {"K9.12"}},
      {"PosNodes814Fixture", "nodes814.knf", nodes, {"K9.12"}},
      {"PosBranches812Fixture", "branches812.knf", branches, {"K9.12"}},
      {"PosBranches813Fixture", "branches813.knf", branches, {"K9.12"}},
      {"PosBranches814Fixture", "branches814.knf", branches, {"K9.12"}},
      {"PosBranches89Fixture", "branches89.knf", branches, {"K9.12"}},
      {"PosBranches810Fixture", "branches810.knf", branches, {"K9.12"}},
      {"PosBranches811Fixture", "branches811.knf", branches, {"K9.12"}},
      {"PosSecondaries812Fixture", "secundair812.knf", secondaries, {"K9.12"}},
      {"PosSecondaries813Fixture", "secundair813.knf", secondaries, {"K9.12"}},
      {"PosSecondaries814Fixture", "secundair814.knf", secondaries, {"K9.12"}},
      {"PosNodes89Fixture", "nodes89.knf", nodes89, {"K9.12"}},
      {"PosNodes810Fixture", "nodes810.knf", nodes89, {"K9.12"}},
      {"PosNodes811Fixture", "nodes811.knf", nodes89, {"K9.12"}},
      {"PosNodes86Fixture", "nodes86.knf", nodes86, {"K9.12", "K9.7"}},
      {"PosNodes87Fixture", "nodes87.knf", nodes86, {"K9.12"}},
      {"PosNodes88Fixture", "nodes88.knf", nodes86, {"K9.12"}},
      {"PosBranches86Fixture", "branches86.knf", branches, {"K9.12"}},
      {"PosBranches87Fixture", "branches87.knf", branches, {"K9.12"}},
      {"PosBranches88Fixture", "branches88.knf", branches, {"K9.12"}},
      {"PosElements86Fixture", "elements86.knf", allElements, {"K9.12"}},
      {"PosElements87Fixture", "elements87.knf", allElements, {"K9.12"}},
      {"PosElements88Fixture", "elements88.knf", allElements, {"K9.12"}},
      {"PosSecondaries89Fixture", "secundair89.knf", secondaries, {"K9.12"}},
      {"PosSecondaries810Fixture", "secundair810.knf", secondaries, {"K9.12"}},
      {"PosSecondaries811Fixture", "secundair811.knf", secondaries, {"K9.12"}},
      {"PosSecondaries86Fixture", "secundair86.knf", secondaries, {"K9.12"}},
      {"PosSecondaries87Fixture", "secundair87.knf", secondaries, {"K9.12"}},
      {"PosSecondaries88Fixture", "secundair88.knf", secondaries, {"K9.12"}},
      {"PosWhole812Fixture", "full812.knf", whole, {"K9.12"}},
      {"PosWhole813Fixture", "full813.knf", whole, {"K9.12"}},
      {"PosWhole814Fixture", "full814.knf", whole, {"K9.12"}},
      {"PosWhole815Fixture", "full815.knf", whole, {"K9.12"}},
      {"PosWhole89Fixture", "full89.knf", whole89, {"K9.12"}},
      {"PosWhole810Fixture", "full810.knf", whole89, {"K9.12"}},
      {"PosWhole811Fixture", "full811.knf", whole89, {"K9.12"}},
      {"PosWhole86Fixture", "full86.knf", whole89, {"K9.12"}},
      {"PosWhole87Fixture", "full87.knf", whole89, {"K9.12"}},
      {"PosWhole88Fixture", "full88.knf", whole89, {"K9.12"}},
  };
  for (const auto& f : fixtures) {
    TCase c{.Name = f.Name, .Setup = {{"in.knf", kData + "ketmar/pos/" + f.File}}};
    for (const std::string& target : f.Targets) {
      TStep step = To(target);
      step.OutName = "out" + target + ".knf";
      step.Files = {{.Name = step.OutName, .Holds = f.Sections}};
      c.Steps.push_back(step);
    }
    // A whole network writes every section, and read back from its K9.12
    // file writes the same file.
    if (std::string_view(f.File).starts_with("full")) {
      c.Steps.back().Files[0].Holds.clear();
      c.Steps.back().Files[0].Headers = f.Sections;
      TStep again = To("K9.12");
      again.Input = "outK9.12.knf";
      again.OutName = "again.knf";
      again.Files = {{.Name = "again.knf", .SameAs = "outK9.12.knf"}};
      c.Steps.push_back(again);
    }
    cases.push_back(c);
  }
  // The [PROTECTION] section of 8.9 end to end: a group over a 10 kV and a
  // 0.4 kV breaker gives each the settings scaled from 0.4 kV to its own
  // voltage and the other as its measuring point; a group of three breakers
  // on one 10 kV node protects that node, its type the distinct "Type"
  // values of the extra lines.
  TStep protection = To("K9.12");
  protection.Files = {
      {.Name = "out.knf",
       .Holds = {"#DifferentialProtection Active:True TypeName:'A;B' SettingSort:1 dI>:50 t>:0.1 dI>>:80 t>>:0.2 "},
       .InOrder = {"Name:'N5'", "#DifferentialProtectionSwitch", "#DifferentialProtectionSwitch",
                   "#DifferentialProtectionSwitch", "#Note Text:rail", "Name:'VS1'",
                   "DifferentialProtectionPresent:True", "#DifferentialProtectionType Name:'Dif' SettingSort:1 dI>:4 T>:0.1 dI>>:8 ",
                   "#DifferentialProtectionMeasurePoint", "Name:'VS3'", "DifferentialProtectionPresent:True",
                   "#DifferentialProtectionType Name:'Dif' SettingSort:1 dI>:100 T>:0.1 dI>>:200 ",
                   "#DifferentialProtectionMeasurePoint", "Name:'VS5'", "VoltageProtectionRCA:0 \r\n", "Name:'VS6'",
                   "VoltageProtectionRCA:0 \r\n", "Name:'VS7'", "VoltageProtectionRCA:0 \r\n"}}};
  cases.push_back({.Name = "PosProtection89", .Setup = {{"in.knf", kData + "ketmar/pos/protection89.knf"}},
                   .Steps = {protection}});
  // The branch fixtures with the three-winding transformer's placed
  // presentation removed: it would be left out, so the load fails.
  for (const char* name : {"branches94.knf", "branches95.knf"}) {
    std::string text = PosFixture(name);
    const size_t arms = text.find(" ### 800 0");
    if (arms != std::string::npos) text.erase(arms, 10);
    cases.push_back({.Name = std::string("PosUnplacedThreeWindingTransformer") + name[8] + name[9],
                     .Setup = {{"in.knf", text}},
                     .Steps = {PosStep(1, ": geen geplaatste presentatie; ", TMatch::Holds)}});
  }
  // The secondary fixture with one record changed: a fuse numbered beyond
  // its table, a protection index beyond 16 bits, a reset method beyond 8
  // bits, a measuring point that is a node, an indicator left undrawn.
  const std::string range = "Exception occurred: Range check error\n";
  // The 8.15 to 9.1 fixtures with one record changed: the revision date
  // truncated or beyond 16 bits, an 8.15 earthing beyond 8 bits, the 8.15
  // sheet in a 9.1 file, the "A" tag 9.1 does not have.
  const char* secundair = "secundair95.knf";
  const struct {
    const char* Name;
    const char* File;
    const char* From;
    const char* To;
    int Result;
    std::string Output;
  } changed[] = {
      {"PosFuseNumberOutOfRange", secundair, "#1 1 45000 0 0 0 Z1 L1 1 ZType", "#1 150000 45000 0 0 0 Z1 L1 1 ZType",
       2, range},
      {"PosBlockingIndexOutOfRange", secundair, "#11 1 7 2", "#11 40000 7 2", 2, range},
      {"PosResetMethodOutOfRange", secundair, "0.95 0.1 2\r\n", "0.95 0.1 200\r\n", 2, range},
      {"PosMeasuringPointIsANode", secundair, "#56 7 4 %5", "#56 7 4 N1", 2,
       "Exception occurred: Invalid class typecast\n"},
      {"PosUndrawnIndicator", secundair, "0.3 0.2 1 0\r\n#9", "0.3 0.2 1 0\r\n#8", 1,
       ": geen geplaatste presentatie; "},
      {"PosRevisionDateTruncated", "net91.knf", "#1 1 0 0 N1", "#1 1 12.7 0 N1", 0, ""},
      {"PosRevisionDateOutOfRange", "net815.knf", "#1 1 0 0 N1", "#1 1 65536 0 N1", 2, range},
      {"PosEarthing815OutOfRange", "branches815.knf", "TT 0.4 0 150 0 ", "TT 0.4 0 150 200 ", 2, range},
      {"PosEarthing91Clamped", "branches91.knf", "TT 0.4 0 150 0 ", "TT 0.4 0 150 200 ", 0, ""},
      {"PosSheet815LayoutIn91", "net91.knf", "#1 1 Net 15790320 0 100 100", "#1 1 '' 255 20 20", 1,
       ": invalid value;"},
      {"PosTag91AUnknown", "net91.knf", "NETWORK\r\n", "NETWORK\r\nK9.1A\r\n", 1, "Onbekende gegevens: K9.1A"},
      {"PosTransformerLoadTap815OutOfRange", "loads815.knf", "3 0 0 0 0 0 T1 0 ''", "3 0 0 0 0 0 T1 40000 ''", 2,
       range},
      {"PosTransformerLoadTap91Clamped", "loads91.knf", "1 2 3 T1 0 ''", "1 2 3 T1 40000 ''", 0, ""},
      {"PosLoadTruncatedAt91", "loads91.knf", "1 2 3 H 0\r\n", "1 2 3 H\r\n", 1, ": invalid value;"},
      {"PosLoadImpedanceOptionalAt90", "loads90.knf", "0 0 H 0\r\n", "0 0 H\r\n", 0, ""},
      {"PosFuse91NumberOutOfRange", "secundair91.knf", "#1 1 0 0 Z1 L1 1 ZType", "#1 150000 0 0 Z1 L1 1 ZType", 2,
       range},
      {"PosSecondLoadSwitchInField815", "secundair815.knf", "LS2 L1 2", "LS2 L1 1", 1, "reeds schakelaar in veld; "},
      {"PosSecondaryPresentation89Short", "secundair89.knf", "#9 1 10 5 0 0 1 1 0 0 10 Arial",
       "#9 1 10 0 0 1 1 0 0 10 Arial", 1, ": invalid value;"},
      {"PosDifferentialPoints810ByNumber", "secundair810.knf", "#56 0 7 4", "#56 0 7 4 %5", 1, ": invalid value;"},
      {"PosResetMethod811OutOfRange", "secundair811.knf", "0.5 1 0.95 0.1 2", "0.5 1 0.95 0.1 200", 2, range},
      {"PosVariant811BadItemDate", "nodes811.knf", "#2 45000 N1 1", "#2 45000x N1 1", 1,
       "Variant Var: invalid value;"},
      {"PosTag88LowerCase", "nodes88.knf", "K8.8\nNETWORK\n", "K8.8a\nNETWORK\nk8.8a\n", 0, ""},
      {"PosTag86In87", "nodes87.knf", "NETWORK\n", "NETWORK\nK8.6\n", 1, "Onbekende gegevens: K8.6"},
      {"PosCable87WithoutDynamicModel", "nodes87.knf", "0.01 Q 2 1\n", "0.01\n", 0, ""},
      {"PosCable88WithoutDynamicModel", "nodes88.knf", "0.01 Q 2 1\n", "0.01\n", 2, range},
      {"PosEvent86OfSevenFields", "nodes86.knf", "a-0 1 2 3 4", "a-0 1 2 3", 0, ""},
      {"PosEvent87OfSevenFields", "nodes87.knf", "a-0 4 1 2 3", "a-0 1 2 3", 1, ": invalid value;"},
      {"PosFrameTextStyle88OutOfRange", "nodes88.knf", "Arial 0 0 0 0 0 #", "Arial 200 0 0 0 0 #", 2, range},
      // The whole 8.9 network with a second measure field at the
      // low-voltage side of its transformer load; its [PROTECTION] group
      // with an unreadable second field.
      {"PosSecondLowVoltageField89", "full89.knf", "#1 6 0 0 MV6",
       "#1 4 0 0 MV4 F23.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 3 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n#1 6 0 0 MV6", 1,
       "Meetveld MV4"},
      {"PosProtection89InvalidValue", "protection89.knf", "#1 3 0 0 '' 0 50", "#1 3 x 0 '' 0 50", 1,
       "Load Error: Differentiaalbeveiliging 3: invalid value;"},
  };
  for (const auto& c : changed) {
    std::string text = PosFixture(c.File);
    const size_t at = text.find(c.From);
    if (at == std::string::npos) throw std::logic_error(std::string("not in the fixture: ") + c.From);
    text.replace(at, std::string_view(c.From).size(), c.To);
    cases.push_back({.Name = c.Name, .Setup = {{"in.knf", text}}, .Steps = {PosStep(c.Result, c.Output, TMatch::Holds)}});
  }
}

// A file of every positional version (8.6 to 9.5) converts to every writable
// target, and each output reads back through that target's reader: the
// whole networks where a version has one, the four area files of 8.6 to 8.8.
void PosEveryTargetCases(std::vector<TCase>& cases) {
  const std::vector<std::string> files = {
      "nodes86", "branches86", "elements86", "secundair86", "nodes87", "branches87", "elements87", "secundair87",
      "nodes88", "branches88", "elements88", "secundair88", "full89",    "full810",    "full811",    "full812",
      "full813", "full814",    "full815",    "net90",       "net91",     "net92",      "net93",      "net94",
      "net95"};
  for (const std::string& file : files) {
    TCase c{.Name = "PosEveryTarget_" + file, .Setup = {{"in.knf", kData + "ketmar/pos/" + file + ".knf"}}};
    for (const std::string target : {"K9.7", "K9.8", "K9.9", "K9.10", "K9.11", "K9.12"}) {
      TStep step = To(target);
      step.OutName = "out" + target + ".knf";
      step.Files = {{.Name = step.OutName, .StartsWith = target + "\r\nNETWORK\r\n"}};
      c.Steps.push_back(step);
      TStep back = To("K9.12");
      back.Input = step.OutName;
      back.OutName = "back" + target + ".knf";
      c.Steps.push_back(back);
    }
    cases.push_back(c);
  }
}

}  // namespace

std::vector<TCase> ProductCases() {
  std::vector<TCase> cases;
  EntryCases(cases);
  ReaderCases(cases);
  PosRecordCases(cases);
  PosFixtureCases(cases);
  PosEveryTargetCases(cases);
  WriterCases(cases);
  HostileCases(cases);
  ReplacementCases(cases);
  for (TCase& c : PathEchoCases({".knf", "K9.12", kHead})) cases.push_back(std::move(c));
  return cases;
}

}  // namespace norvath_test
