// The end-to-end cases of the Dorv library: its target tags (a writable
// target goes on to load the input and fails there when it does not exist;
// every other tag is refused before the input is opened, and the tag decides
// which message), the sample network through every target, loads that fail
// and write nothing, and the backup and a failed save over an earlier output.
#include "cases.h"

namespace norvath_test {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The note of a battery after a read: no Dorv file holds the inverter's
// voltage, so every read resets it from 0 to the node's and notes it, one
// line more with each conversion.
const std::string kInverterUnomLine = "Aanpassing van Inverter.Unom: 0 --> 0.4";
const std::string kInverterUnomNote = "#Note Text:" + kInverterUnomLine;

// The sample network through every Dorv target: each output starts with its
// tag and holds the sheet, both nodes and the selection, the cable type's
// "TR" (D8.7 and D8.8 spell it "Tr") and the battery's note of the reset
// of its inverter voltage, which no Dorv file holds, to its node's.
TCase SampleToEveryTarget() {
  TCase c{.Name = "TheSampleConvertsToEveryDorvTarget",
          .Setup = {{"in.dnf", kData + "../../examples/sample-d812.dnf"}}};
  const struct {
    const char* Tag;
    std::string TR, OtherTR;
  } targets[] = {{"D8.12", "TR", "Tr"}, {"D8.11", "TR", "Tr"}, {"D8.9", "TR", "Tr"},
                 {"D8.8", "Tr", "TR"},  {"D8.7", "Tr", "TR"}};
  for (const auto& t : targets) {
    const std::string tag = t.Tag;
    c.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                       .Files = {{.Name = "out/" + tag + ".dnf",
                                  .StartsWith = tag + "\r\nNETWORK\r\n",
                                  .Holds = {"Name:'Overzicht'", "Name:'Station'", "Name:'Kast'",
                                            "Name:'Hoofdstation'",
                                            "\r\n#CableType Unom:0.4 Price:0 Inom0:250 " + t.TR + ":20 ",
                                            "\r\n#ConnectionCableType Price:0 " + t.TR + ":20 ",
                                            "\r\n" + kInverterUnomNote + "\r\n"},
                                  .Lacks = {" " + t.OtherTR + ":"}}}});
  }
  return c;
}

// A network of every branch kind the Dorv readers read, converted to D8.8
// and that file back to D8.12: the branches, their types, protections and
// control node come through both conversions.
TCase BranchesThroughD88AndBack() {
  const std::string sheet = "Sheet:{D0000000-0000-4000-8000-000000000020}";
  const std::string nodes = "Node1:{D0000000-0000-4000-8000-000000000031} Node2:{D0000000-0000-4000-8000-000000000032}";
  const std::string low = "Node1:{D0000000-0000-4000-8000-000000000032} Node2:{D0000000-0000-4000-8000-000000000033}";
  const std::string drawn = "#Presentation " + sheet + " FirstCorners:'{(100 100) }' SecondCorners:'{(300 100) }'";
  const std::string text = Lines({
      "D8.12", "NETWORK", "[SHEET]", "#General GUID:{D0000000-0000-4000-8000-000000000020} Name:Overzicht", "[]",
      "[NODE]", "#General GUID:{D0000000-0000-4000-8000-000000000031} Name:Station Unom:10",
      "#Presentation " + sheet + " X:100 Y:100",
      "#General GUID:{D0000000-0000-4000-8000-000000000032} Name:Kast Unom:0.4",
      "#Presentation " + sheet + " X:300 Y:100",
      "#General GUID:{D0000000-0000-4000-8000-000000000033} Name:Huis Unom:0.4",
      "#Presentation " + sheet + " X:500 Y:100", "[]",
      "[LINK]", "#General GUID:{D0000000-0000-4000-8000-000000000041} " + low + " Name:Brug ProtectionType1_h1:Zekering",
      "#FuseType1_h1 Unom:0.4 Inom:63 I1:100 T1:5", drawn, "[]",
      "[CABLE]", "#General GUID:{D0000000-0000-4000-8000-000000000042} " + low + " Name:Kabel k1_L2:3",
      "#CablePart Length:120 CableType:Alu150", "#CableType Unom:0.4 R_c:0.206 X_c:0.08 Inom0:250 R_c/R_n:1", drawn,
      "[]",
      "[TRANSFORMER]", "#General GUID:{D0000000-0000-4000-8000-000000000043} " + nodes + " Name:Trafo TransformerType:T400",
      "#VoltageControl OwnControl:true ControlNode:{D0000000-0000-4000-8000-000000000033} Setpoint:0.41",
      "#TransformerType Snom:0.4 Unom1:10 Unom2:0.4 Uk:4 Pk:4.6 WindingConnection1:D WindingConnection2:YN "
      "ClockNumber:5",
      drawn, "[]",
      "[SPECIAL TRANSFORMER]",
      "#General GUID:{D0000000-0000-4000-8000-000000000045} " + low + " Name:Booster SpecialTransformerType:B1 "
      "TapPosition:2",
      "#VoltageControl Present:true Status:True Setpoint:0.4",
      "#SpecialTransformerType Sort:11 Snom:0.1 Unom1:0.4 Unom2:0.4 Uknom:1 TapSize:0.5 TapMin:-5 TapMax:5", drawn, "[]",
      "[REACTANCECOIL]", "#General GUID:{D0000000-0000-4000-8000-000000000044} " + low + " Name:Spoel ReactanceCoilType:S1",
      "#ReactanceCoilType Unom:0.4 Inom:100 X:0.5", drawn, "[]"});
  TCase c{.Name = "BranchesConvertToD88AndBack", .Setup = {{"in.dnf", text}}};
  c.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = "d88.dnf", .Tag = "D8.8",
                     .Files = {{.Name = "out/d88.dnf", .StartsWith = "D8.8\r\nNETWORK\r\n"}}});
  c.Steps.push_back({.Input = "out/d88.dnf", .OutDir = "out", .OutName = "d812.dnf", .Tag = "D8.12",
                     .Files = {{.Name = "out/d812.dnf",
                                .StartsWith = "D8.12\r\nNETWORK\r\n",
                                .Holds = {"Name:'Brug'", "ProtectionType1_h1:'Zekering'", "Inom:63", "Name:'Kabel'",
                                          "k1_L2:3", "CableType:'Alu150'", "R_c:0.206", "Name:'Trafo'",
                                          "ControlNode:'{D0000000-0000-4000-8000-000000000033}'", "ClockNumber:5",
                                          "Name:'Booster'", "Sort:11", "Name:'Spoel'", "X:0.5"}}}});
  return c;
}

// A network with every element kind the Dorv readers read, converted to
// D8.12, that file to each keyword target and back to D8.12: the file that
// comes back equals the first one, but for the save date-time, the battery
// notes (each conversion adds its line) and, through D8.8, the battery
// controls that version has no records for. Among the
// values: a generator under Q control, a source of short-circuit power 0, a
// PV installation at latitude and longitude 0, a generator type of "Rg" 0 and
// a battery without capacity (no "Crate" then, and no number a reader
// refuses).
TCase ElementsThroughEveryTargetAndBack() {
  TCase c{.Name = "ElementsConvertToEveryKeywordTargetAndBack",
          .Setup = {{"in.dnf", kData + "dorv/kw/d812_every_element.dnf"}}};
  c.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = "first.dnf", .Tag = "D8.12",
                     .Files = {{.Name = "out/first.dnf",
                                .StartsWith = "D8.12\r\nNETWORK\r\n",
                                .Holds = {"ControlSort:'Q' ", "Sk2nom:0 ", "Longitude:0 Latitude:0 ", "Rg:0 ",
                                          kInverterUnomNote + "\r\n"}}}});
  // The battery without capacity: its "#General " ends without "Crate".
  const std::string noCapacity =
      "Phase:1 StateOfCharge:50 Profile:'{A4D813DF-1EE1-4153-806C-DC228D251A79}' \r\n#Inverter Snom:0.002 ";
  const struct {
    const char* Tag;
    std::vector<std::string> Holds;
    std::vector<std::string> Without;
  } targets[] = {
      {"D8.12", {"#P(U)Control ", "#P(I)Control ", noCapacity}, {kInverterUnomNote}},
      {"D8.11", {"#PControl Sort:1 ", "#PControl Sort:3 ", "Crate:0.5 ", noCapacity}, {kInverterUnomNote}},
      {"D8.9", {"#PControl Sort:1 ", "#PControl Sort:3 ", "Crate:0.5 ", noCapacity}, {kInverterUnomNote}},
      // No record for the network's GUIDs and none for a battery's controls.
      {"D8.8", {"Crate:0.5 ", noCapacity}, {"#Network ", "#P(U)Control ", "#P(I)Control ", kInverterUnomNote}},
  };
  for (const auto& t : targets) {
    const std::string tag = t.Tag;
    c.Steps.push_back({.Input = "out/first.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                       .Files = {{.Name = "out/" + tag + ".dnf",
                                  .StartsWith = tag + "\r\nNETWORK\r\n",
                                  .Holds = t.Holds,
                                  .Lacks = {"inf", "nan"}}}});
    c.Steps.push_back({.Input = "out/" + tag + ".dnf", .OutDir = "out", .OutName = "back" + tag + ".dnf",
                       .Tag = "D8.12",
                       .Files = {{.Name = "out/back" + tag + ".dnf",
                                  // Three reads, three lines (joined by U+0014 in the file).
                                  .Holds = {kInverterUnomNote + "\x14" + kInverterUnomLine + "\x14" +
                                            kInverterUnomLine + "\r\n"},
                                  // The PV installation keeps its control in every version.
                                  .InOrder = {"[PV]", "#P(U)Control Input1:1.05 Output1:0.5 "},
                                  .SameAs = "out/first.dnf",
                                  .SameAsWithout = t.Without}}});
  }
  return c;
}

// Texts, frames and legends, each drawn, converted to D8.12, that file to
// D8.12 and D8.8 and each back to D8.12: what comes back equals the first
// output.
TCase DrawingsThroughD88AndBack() {
  TCase c{.Name = "DrawingsConvertToD88AndBack", .Setup = {{"in.dnf", kData + "dorv/kw/d812_drawings.dnf"}}};
  c.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = "first.dnf", .Tag = "D8.12",
                     .Files = {{.Name = "out/first.dnf",
                                .StartsWith = "D8.12\r\nNETWORK\r\n",
                                .Holds = {"[TEXT]", "[FRAME]", "[LEGEND]", "#Text  met blank",
                                          "Sort:'Ellipse'"}}}});
  const struct {
    const char* Tag;
    std::vector<std::string> Without;
  } targets[] = {{"D8.12", {}}, {"D8.8", {"#Network "}}};
  for (const auto& t : targets) {
    const std::string tag = t.Tag;
    c.Steps.push_back({.Input = "out/first.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                       .Files = {{.Name = "out/" + tag + ".dnf", .StartsWith = tag + "\r\nNETWORK\r\n"}}});
    c.Steps.push_back({.Input = "out/" + tag + ".dnf", .OutDir = "out", .OutName = "back" + tag + ".dnf",
                       .Tag = "D8.12",
                       .Files = {{.Name = "out/back" + tag + ".dnf",
                                  .SameAs = "out/first.dnf",
                                  .SameAsWithout = t.Without}}});
  }
  return c;
}

// A file Text converted to D8.12 with Result and Output (matched as Match
// says): a success writes a D8.12 file, a failure none.
TCase ToD812Case(const char* Name, const std::string& Text, int Result, const std::string& Output,
                 TMatch Match = TMatch::Exact) {
  TStep step{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = Result,
             .Output = Output, .Match = Match};
  if (Result == 0)
    step.Files = {{.Name = "out.dnf", .StartsWith = "D8.12\r\nNETWORK\r\n"}};
  else
    step.Absent = {"out.dnf"};
  return {.Name = Name, .Setup = {{"in.dnf", Text}}, .Steps = {step}};
}

// The positional files of 8.3 to 8.5 converted to D8.12: a bare file and a
// small 8.4 network convert; a section these versions do not have, or a line
// holding a NUL byte (in 8.12 too), fails the load; a number outside its table, a bar size or a coordinate that does not
// fit and a history flag that is no Boolean end the call (result 2) with the
// one exception line. No failure writes a file.
std::vector<TCase> PositionalCases() {
  // A drawn node numbered Nr with the presentation fields x, y, symbol,
  // colour and size, and a bad record after it.
  const auto nodeWith = [](const std::string& Nr, const std::string& Presentation) {
    return Lines({"D8.5", "NETWORK", "[SHEET]", "#1 1 Blad 0 0 100 100", "[NODE]",
                  "#1 " + Nr + " 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False",
                  "#9 1 " + Presentation + " 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0", "#1 bad"});
  };
  const struct {
    const char* Name;
    std::string Text;
    int Result;
    std::string Output;
  } rows[] = {
      {"D85TagAndNetworkOnly", Lines({"D8.5", "NETWORK"}), 0, ""},
      {"D84LineSectionIsUnknown", Lines({"D8.4a", "NETWORK", "[LINE]", "#1 5"}), 1,
       "Failed to load network file: in.dnf\nLoad Error: Onbekende gegevens: [LINE]\n"
       "Load Error: Onbekende gegevens: #1\n"},
      {"D85NodeNumberedZero", nodeWith("0", "0 0 11 255 5"), 2, "Exception occurred: Range check error\n"},
      {"D85NodeNumberedBeyondTheTable", nodeWith("300000", "0 0 11 255 5"), 2,
       "Exception occurred: Range check error\n"},
      {"D85BarSizeThatDoesNotFit", nodeWith("1", "0 0 1 255 32767"), 2,
       "Exception occurred: Range check error\n"},
      {"D85CoordinateBeyond32Bits", nodeWith("1", "2147483640 0 11 255 5"), 2,
       "Exception occurred: Integer overflow\n"},
      {"D85ProfileNumbered1000", Lines({"D8.5", "NETWORK", "[PROFILE]", "#1 1000 P T", "#2 0"}), 2,
       "Exception occurred: Range check error\n"},
      {"D83GMTypeNumberedZero", Lines({"D8.3", "NETWORK", "[GM TYPE]", "#1 0 G 0 0 1 0"}), 2,
       "Exception occurred: Range check error\n"},
      {"D83HistoryFlagNoBoolean", Lines({"D8.3", "NETWORK", "[PROPERTIES]", "ASKHISTORY=ja"}), 2,
       "Exception occurred: 'ja' is not a valid boolean value\n"},
      // The zeros a crash leaves behind a good header are no network.
      {"D85NulBytesAfterTheHeader", Lines({"D8.5", "NETWORK", "[SHEET]"}) + std::string(1u << 20, '\0'), 1,
       "Failed to load network file: in.dnf\nLoad Error: NUL-byte in regel 4.\n"},
      {"D812NulInARecord", Lines({"D8.12", "NETWORK", "[NODE]", std::string("#General Name:N\0", 16)}), 1,
       "Failed to load network file: in.dnf\nLoad Error: NUL-byte in regel 4.\n"},
  };
  std::vector<TCase> cases;
  for (const auto& r : rows) cases.push_back(ToD812Case(r.Name, r.Text, r.Result, r.Output));
  // A small 8.4 network: header sections, a sheet, two drawn nodes, a selection.
  cases.push_back({.Name = "D84SmallNetwork",
                   .Setup = {{"in.dnf", kData + "dorv/pos/d84_net.dnf"}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                              .Files = {{.Name = "out.dnf",
                                         .StartsWith = "D8.12\r\nNETWORK\r\n",
                                         .Holds = {"Currency:'EUR'", "Name:'Overzicht'", "Name:'Station'",
                                                   "Name:'Kast'", "Name:'Alles'"}}}}}});
  // An 8.5 network of the four branch kinds and the element kinds, each drawn,
  // the transformer's control node named by number.
  cases.push_back({.Name = "D85BranchesAndElements",
                   .Setup = {{"in.dnf", kData + "dorv/pos/d85_branches_elements.dnf"}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                              .Files = {{.Name = "out.dnf",
                                         .StartsWith = "D8.12\r\nNETWORK\r\n",
                                         .Holds = {"Name:'Koppeling'", "SwitchState2_h4:1", "Name:'Trafo'",
                                                   "WindingConnection2:'YN'", "Sort:21", "ReactanceCoilType:'Sp'",
                                                   "Sk2TakeWith:True", "ControlSort:'C'", "SwitchOnFrequency:3",
                                                   "BehaviourSort:'S'", "EarthingTransformerType:'Z'"}}}}}});
  // Profiles, GM types, a cable with a connection group and a home of every
  // block, a battery and a PV, each drawn, in the layout of each version.
  for (const char* v : {"83", "84", "85"})
    cases.push_back({.Name = std::string("D") + v + "Connections",
                     .Setup = {{"in.dnf", kData + "dorv/pos/d" + v + "_connections.dnf"}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Holds = {"[GM TYPE]", "GMtype:'Laadpaal'", "[HOME]", "Name:'$486F657665'",
                                                     "[BATTERY]", "[PV]", "Name:'Kabel'"}}}}}});
  // An 8.5 network with a text, a frame, a legend and a secondary object of
  // every kind, each drawn beside its host.
  cases.push_back({.Name = "D85DrawingsAndSecondaryObjects",
                   .Setup = {{"in.dnf", kData + "dorv/pos/d85_drawings_secundair.dnf"}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                              .Files = {{.Name = "out.dnf",
                                         .StartsWith = "D8.12\r\nNETWORK\r\n",
                                         .Holds = {"Onderstation Noord", "Name:'Kaderwijk'", "Legendacel",
                                                   "Name:'Meetveld'", "Name:'Zekering'",
                                                   "Name:'Vermogensschakelaar'", "Name:'Lastschakelaar'"}}}}}});
  // A text drawn on sheet 0 only is unplaced: the load fails, nothing is
  // written.
  cases.push_back({.Name = "D83TextOnSheetZero",
                   .Setup = {{"in.dnf", Lines({"D8.3", "NETWORK", "[TEXT]", "#1 1 45000 0 0", "#2 a",
                                               "#9 0 0 0 0 10 Arial 0 False"})}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                              .Output = ": geen geplaatste presentatie; ", .Match = TMatch::Holds,
                              .Absent = {"out.dnf"}}}});
  // A branch drawn without corners is unplaced: the load fails, nothing is
  // written. A transformer numbered beyond its table and a corner beyond 32
  // bits end the call.
  const auto linkWith = [](const std::string& Nr, const std::string& Corners) {
    return Lines({"D8.3", "NETWORK", "[SHEET]", "#1 1 Blad 0 0 100 100", "[NODE]",
                  "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False",
                  "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0",
                  "#1 2 45000 0 0 B S2 ID2 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False",
                  "#9 1 200 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0", "[LINK]",
                  "#1 " + Nr + " 45000 0 0 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1",
                  "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False " + Corners});
  };
  const struct {
    const char* Name;
    std::string Text;
    int Result;
    std::string Output;
    TMatch Match;
  } branchRows[] = {
      {"D83BranchWithoutCorners", linkWith("1", ""), 1, ": geen geplaatste presentatie; ", TMatch::Holds},
      {"D83BranchNumberedBeyondTheTable", linkWith("100000", "# 0 0 ## 200 0"), 2,
       "Exception occurred: Range check error\n", TMatch::Exact},
      {"D83CornerBeyond32Bits", linkWith("1", "# -2147483640 0 ## 200 0"), 2, "Exception occurred: Integer overflow\n",
       TMatch::Exact},
  };
  for (const auto& r : branchRows)
    cases.push_back({.Name = r.Name,
                     .Setup = {{"in.dnf", r.Text}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Result = r.Result, .Output = r.Output, .Match = r.Match, .Absent = {"out.dnf"}}}});
  // A secondary object at the drawn link's first end: a fuse numbered 0 or
  // beyond its table (1 to 99999) ends the call; a load switch, whose table
  // runs to 199999, numbered 150000 loads.
  const auto secondaryWith = [&](const std::string& Section, const std::string& Head) {
    return linkWith("1", "# 0 0 ## 200 0") +
           Lines({Section, Head, "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0"});
  };
  for (const char* nr : {"0", "150000"})
    cases.push_back({.Name = std::string("D83FuseNumbered") + nr,
                     .Setup = {{"in.dnf", secondaryWith("[FUSE]", std::string("#1 ") + nr + " 45000 0 0 Z I1 1 True F")}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 2,
                                .Output = "Exception occurred: Range check error\n", .Absent = {"out.dnf"}}}});
  cases.push_back({.Name = "D83LoadSwitchNumbered150000",
                   .Setup = {{"in.dnf", secondaryWith("[LOAD SWITCH]", "#1 150000 45000 0 0 Schakelaar I1 1 False LT")}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                              .Files = {{.Name = "out.dnf", .StartsWith = "D8.12\r\nNETWORK\r\n",
                                         .Holds = {"[LOAD SWITCH]", "Name:'Schakelaar'"}}}}}});
  return cases;
}

// A D8.7 file of every section and object kind the 8.7 reader reads converts
// to D8.7 and to D8.12, and its D8.7 output reads back; a bar size that does
// not fit ends the call with the range error and writes nothing.
std::vector<TCase> D87Cases() {
  TCase network{.Name = "D87NetworkConvertsToD87AndD812",
                .Setup = {{"in.dnf", kData + "dorv/kw/d87_network.dnf"}}};
  const std::vector<std::string> holds = {"Name:'Brug'", "Name:'Kabel'", "Name:'Trafo'", "Name:'Booster'",
                                          "Name:'Spoel'", "Name:'Last'", "Name:'Loadflow'", "Name:'Alles'",
                                          "Name:'Wijk'"};
  for (const std::string tag : {"D8.7", "D8.12"})
    network.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                             .Files = {{.Name = "out/" + tag + ".dnf", .StartsWith = tag + "\r\nNETWORK\r\n"}}});
  network.Steps[0].Files[0].Holds = {"k1_4:7", "LoadBehaviourNumber:2", "Calculation=LF"};
  network.Steps[1].Files[0].Holds = holds;
  network.Steps.push_back({.Input = "out/D8.7.dnf", .OutDir = "out", .OutName = "back.dnf", .Tag = "D8.12",
                           .Files = {{.Name = "out/back.dnf", .Holds = holds}}});
  TCase bar{.Name = "D87BarSizeThatDoesNotFit",
            .Setup = {{"in.dnf", Lines({"D8.7", "NETWORK", "[NODE]",
                                        "#General GUID:{D0000000-0000-4000-8000-000000000031} Name:N Unom:10",
                                        "#Presentation X:0 Y:0 Symbol:2 Size:32767", "[]"})}},
            .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 2,
                       .Output = "Exception occurred: Range check error\n", .Absent = {"out.dnf"}}}};
  return {network, bar};
}

// A D8.6 file of every section and object kind the 8.6 reader reads
// converts to D8.7 and to D8.12 (which reads back) with its objects (elements and selections
// among them, drawings and a fuse) and the control node it names by number; a
// node without "Number" that passes its check ends the call with the range
// error and writes nothing, and a node drawn on no sheet or an element drawn
// where its node is not fails the load.
std::vector<TCase> D86Cases() {
  TCase network{.Name = "D86NetworkConvertsToD87AndD812",
                .Setup = {{"in.dnf", kData + "dorv/kw/d86_network.dnf"}}};
  for (const std::string tag : {"D8.7", "D8.12"})
    network.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                             .Files = {{.Name = "out/" + tag + ".dnf", .StartsWith = tag + "\r\nNETWORK\r\n",
                                        .Holds = {"Name:'Brug'", "Name:'Kabel'", "Name:'Trafo'", "Name:'Booster'",
                                                  "Name:'Spoel'", "Name:'Verdeel'", "Name:'Dag'",
                                                  "Name:'Overzicht'", "Name:'Last'", "Name:'Alles'",
                                                  "Name:'Kader'", "Name:'Z1'", "#Text Legenda"}}}});
  network.Steps[1].Files[0].Holds.push_back("ControlNode:'{D0000000-0000-4000-8000-000000000033}'");
  // The D8.12 output reads back with no error and keeps the fuse.
  network.Steps.push_back({.Input = "out/D8.12.dnf", .OutDir = "out", .OutName = "back.dnf", .Tag = "D8.12",
                           .Files = {{.Name = "out/back.dnf", .Holds = {"Name:'Z1'", "Name:'Kader'"}}}});
  TCase unnumbered{.Name = "D86NodeWithoutNumber",
                   .Setup = {{"in.dnf", Lines({"D8.6", "NETWORK", "[NODE]",
                                               "#General GUID:{D0000000-0000-4000-8000-000000000031} Name:N Unom:10",
                                               "#Presentation X:0 Y:0", "[]"})}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 2,
                              .Output = "Exception occurred: Range check error\n", .Absent = {"out.dnf"}}}};
  // The reader keeps a node whose presentation names no sheet (marked
  // unplaced); the load then fails it for want of a placed presentation.
  TCase unplaced{.Name = "D86NodeWithoutSheetFailsTheLoad",
                 .Setup = {{"in.dnf", Lines({"D8.6", "NETWORK", "[NODE]",
                                             "#General Number:1 GUID:{D0000000-0000-4000-8000-000000000031} Name:N "
                                             "Unom:10",
                                             "#Presentation X:0 Y:0", "[]"})}},
                 .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                            .Output = ": geen geplaatste presentatie; ", .Match = TMatch::Holds,
                            .Absent = {"out.dnf"}}}};
  // The same for an element: its presentation on a sheet where its node is
  // not drawn is marked by the reader, and the load fails the element.
  TCase element{.Name = "D86ElementWithoutPlacedPresentationFailsTheLoad",
                .Setup = {{"in.dnf", Lines({"D8.6", "NETWORK", "[SHEET]", "#General Number:1 Name:S",
                                            "#General Number:2 Name:T", "[NODE]",
                                            "#General Number:1 GUID:{D0000000-0000-4000-8000-000000000031} Name:N "
                                            "Unom:0.4",
                                            "#Presentation SheetNumber:1 X:0 Y:0", "[LOAD]",
                                            "#General Number:1 SubNumber:1 Name:L Pa:0.01",
                                            "#Presentation SheetNumber:2 X:0 Y:40", "[]"})}},
                .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                           .Output = ": geen geplaatste presentatie; ", .Match = TMatch::Holds,
                           .Absent = {"out.dnf"}}}};
  return {network, unnumbered, unplaced, element};
}

// Conversions over an existing output: each successful one leaves the output
// it replaces as the ".~dnf" backup, whatever the two targets; a save that
// fails (a directory holds the backup name, which stops even root) gives
// result 2 and leaves the earlier output as it was, with no file of its own.
std::vector<TCase> SaveCases() {
  const std::string sample = kData + "../../examples/sample-d812.dnf";
  const std::string earlier = "earlier output\r\nnot a network\r\n";
  TCase again{.Name = "ConvertingAgainKeepsTheFirstResultAsTheDorvBackup", .Setup = {{"in.dnf", sample}}};
  for (const std::string tag : {"D8.12", "D8.7", "D8.8", "D8.9", "D8.11"}) {
    TStep step{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = tag,
               .Files = {{.Name = "out.dnf", .StartsWith = tag + "\r\nNETWORK\r\n"}}};
    if (again.Steps.empty()) {
      step.Names = {{"in.dnf", "out.dnf"}};
    } else {
      step.SameAsBefore = {{"out.~dnf", "out.dnf"}};
      step.Names = {{"in.dnf", "out.dnf", "out.~dnf"}};
    }
    again.Steps.push_back(step);
  }
  TCase busy{.Name = "ADorvSaveFailureKeepsTheEarlierOutput",
             .Setup = {{"in.dnf", sample}, {"out.dnf", earlier}, {.Name = "out.~dnf/busy", .Directory = true}}};
  for (const std::string tag : {"D8.12", "D8.7"})
    busy.Steps.push_back({.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = tag, .Result = 2,
                          .Output = "Failed to save network file to: .@/out.dnf\nCause: Is a directory\n",
                          .SameAsBefore = {{"out.dnf", "out.dnf"}},
                          .Directories = {"out.~dnf/busy"},
                          .Names = {{"in.dnf", "out.dnf", "out.~dnf"}}});
  return {again, busy};
}

// The positional files of 8.0 to 8.2 converted to D8.12: a bare file, one
// reference file per version with an object of every kind, each drawn (the
// old charging points become GM items); a node whose one-float date does not
// fit 16 bits ends the call, an 8.2 node without its risk field fails the
// load. No failure writes a file.
std::vector<TCase> OldPositionalCases() {
  const struct {
    const char* Name;
    std::string Text;
    int Result;
    std::string Output;
  } rows[] = {
      {"D80TagAndNetworkOnly", Lines({"D8.0", "NETWORK"}), 0, ""},
      {"D81NodeDateBeyond16Bits",
       Lines({"D8.1", "NETWORK", "[NODE]", "#1 1 70000 K S ID 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 True"}), 2,
       "Exception occurred: Range check error\n"},
      {"D82NodeWithoutRisk",
       Lines({"D8.2", "NETWORK", "[NODE]", "#1 1 45000 0 0 K S ID 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0"}), 1,
       "Failed to load network file: in.dnf\nLoad Error: Knooppunt K (ID) "},
      {"D80HistoryFlagNoBoolean", Lines({"D8.0", "NETWORK", "[PROPERTIES]", "ASKHISTORY=ja"}), 2,
       "Exception occurred: 'ja' is not a valid boolean value\n"},
  };
  std::vector<TCase> cases;
  // A failed load is matched up to the node's description, which holds a
  // GUID made anew.
  for (const auto& r : rows)
    cases.push_back(ToD812Case(r.Name, r.Text, r.Result, r.Output, r.Result == 1 ? TMatch::Prefix : TMatch::Exact));
  for (const char* v : {"80", "81", "82"}) {
    const std::string charging = std::string(v) == "80" ? "Openbaar laadpunt" : "Laadpunt met vermogen";
    cases.push_back({.Name = std::string("D") + v + "ReferenceNetwork",
                     .Setup = {{"in.dnf", kData + "dorv/pos/d" + v + "_net.dnf"}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Holds = {"Currency:'EUR'", "Name:'Kabel'", "Name:'Trafo'",
                                                     "[HOME]", "[BATTERY]", "[PV]", "GMtype:'" + charging + "'",
                                                     "Onderstation Noord", "Name:'Lastschakelaar'",
                                                     "Name:'Alles'"}}}}}});
  }
  return cases;
}

// The positional files of 7.8 to 7.15 converted to D8.12: a bare file, unknown
// data, numbers and dates beyond their ranges, a name in the system code page
// and one whose bytes happen to be UTF-8 (read as written: two characters), and
// one reference network per version.
std::vector<TCase> D7Cases() {
  const std::string fail = "Failed to load network file: in.dnf\n";
  // A drawn node named Name on sheet 1.
  const auto drawnNode = [](const std::string& Tag, const std::string& Name) {
    return Lines({Tag, "NETWORK", "[SHEET]", "#1 1 Net 15790320 100 100", "[NODE]",
                  "#1 1 39000 " + Name + " S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0",
                  "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0"});
  };
  std::vector<TCase> cases{
      ToD812Case("D712TagAndNetworkOnly", Lines({"D7.12", "NETWORK"}), 0, ""),
      // The oldest versions: the tag in either form and "NETWORK" anywhere are
      // passed over; a tag of another version is unknown data.
      ToD812Case("D78TagAndNetworkOnly", Lines({"D7.8a", "NETWORK"}), 0, ""),
      ToD812Case("D79BothTagFormsAndNetworkSkipped", Lines({"D7.9", "NETWORK", "d7.9A", "network"}), 0, ""),
      ToD812Case("D711TagOfAnotherVersion", Lines({"D7.11", "NETWORK", "D7.10"}), 1,
                 fail + "Load Error: Onbekende gegevens: D7.10\n"),
      ToD812Case("D715UnknownDataFailsTheLoad", Lines({"D7.15a", "NETWORK", "#1 5", "[LINE]", "#1"}), 1,
                 fail + "Load Error: Onbekende gegevens: #1\nLoad Error: Onbekende gegevens: [LINE]\n"
                        "Load Error: Onbekende gegevens: #1\n"),
      ToD812Case("D713TagWithANotKnown", Lines({"D7.13", "NETWORK", "d7.13a"}), 1,
                 fail + "Load Error: Onbekende gegevens: D7.13A\n"),
      ToD812Case("D714TagWithALaterSkipped", Lines({"D7.14", "NETWORK", "d7.14a"}), 0, ""),
      ToD812Case("D714GrowthBeyondItsTable", Lines({"D7.14", "NETWORK", "[LOADGROWTH]", "#1 1000 G 2 E"}), 2,
                 "Exception occurred: Range check error\n"),
      ToD812Case("D712NodeDateBeyond16Bits",
                 Lines({"D7.12", "NETWORK", "[NODE]", "#1 1 70000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0"}),
                 2, "Exception occurred: Range check error\n"),
  };
  const struct {
    const char* Name;
    std::string Written;
    std::string Utf8;
  } names[] = {{"D712NameInTheSystemCodePage", "Caf\xE9", "Caf\xC3\xA9"},
               {"D712NameOfUtf8BytesKeptAsWritten", "Caf\xC3\xA9", "Caf\xC3\x83\xC2\xA9"}};
  for (const auto& n : names)
    cases.push_back({.Name = n.Name,
                     .Setup = {{"in.dnf", drawnNode("D7.12", n.Written)}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Holds = {"Name:'" + n.Utf8 + "'"}}}}}});
  // One reference network per version: the header sections, growths,
  // profiles, sheets, nodes, one drawn object of every branch kind, one of
  // every element kind, the drawings and the secondary objects. Load
  // switches came with 7.10; special generators are gone from 7.14 on. The
  // oldest four hold a case, a source whose short-circuit current of 5 kA at
  // 10 kV is written as its power, and a fuse at node 250000.
  const struct {
    const char* V;
    bool Old;
    bool LoadSwitch;
    bool SpecialGenerator;
  } references[] = {{"78", true, false, true},   {"79", true, false, true},   {"710", true, true, true},
                    {"711", true, true, true},   {"712", false, true, true},  {"713", false, true, true},
                    {"714", false, true, false}, {"715", false, true, false}};
  for (const auto& r : references) {
    std::vector<std::string> holds{
        "Currency:'EUR'", "Name:'Huishouden'", "Name:'Koppeling'", "Name:'Kabel'", "Name:'Trafo'",
        "Name:'Booster'", "Name:'Spoel'", "Onderstation Noord", "Name:'Alles'",
        // the elements
        "Name:'Net'", "Name:'Gen'", "Name:'AGen'", "Name:'Motor'", "Name:'Last'", "Name:'Cap'", "Name:'Zig'",
        "Name:'Bat'", "Name:'Zon'", "Op het dak",
        // the drawings and the secondary objects
        "Name:'Kaderwijk'", "Legendacel", "Name:'Meetveld'", "Name:'Zekering'", "Name:'Vermogensschakelaar'"};
    if (r.LoadSwitch) holds.push_back("Name:'Lastschakelaar'");
    if (r.SpecialGenerator) holds.push_back("Name:'WKK'");
    if (r.Old) holds.insert(holds.end(), {"Name:'Loadflow'", "Sk2nom:86.6025404"});
    cases.push_back({.Name = std::string("D") + r.V + "ReferenceNetwork",
                     .Setup = {{"in.dnf", kData + "dorv/pos/d" + r.V + "_net.dnf"}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf", .StartsWith = "D8.12\r\nNETWORK\r\n", .Holds = holds}}}}});
  }
  // A branch date whose whole part does not fit 16 bits ends the call.
  cases.push_back(ToD812Case(
      "D78LinkDateBeyond16Bits",
      Lines({"D7.8", "NETWORK", "[NODE]", "#1 1 39000 A S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True",
             "#1 2 39000 B S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True", "[LINK]",
             "#1 1 65536 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1"}),
      2, "Exception occurred: Range check error\n"));
  // Two drawn nodes and a drawn link between them on sheet 1, then Section.
  const auto linked = [](const std::string& Tag, const std::string& Section) {
    const std::string pres = " 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0";
    return Lines({Tag, "NETWORK", "[SHEET]", "#1 1 Net 15790320 100 100", "[NODE]",
                  "#1 1 39000 A S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0", "#9 1 0 0" + pres,
                  "#1 2 39000 B S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0", "#9 1 400 0" + pres, "[LINK]",
                  "#1 5 39000 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1",
                  "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 0 ## 400 0"}) +
           Section + "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\r\n";
  };
  // Load switches are numbered up to 199999, fuses up to 99999; a legend
  // cell's row is a 16-bit store.
  cases.push_back(ToD812Case("D715LoadSwitchNumbered150000",
                             linked("D7.15", "[LOAD SWITCH]\r\n#1 150000 39000 LS I5 1 False LT\r\n"), 0, ""));
  cases.push_back(ToD812Case("D714FuseNumbered150000",
                             linked("D7.14", "[FUSE]\r\n#1 150000 39000 ZV I5 1 True FT\r\n"), 2,
                             "Exception occurred: Range check error\n"));
  cases.push_back(ToD812Case("D712LegendCellRowBeyond16Bits",
                             Lines({"D7.12", "NETWORK", "[LEGEND]", "#1 1 39000 2 2", "#3 40000 1 8"}), 2,
                             "Exception occurred: Range check error\n"));
  // The elements: a special generator's sub-number beyond 16 bits ends the
  // call; 7.14 knows no special generators; two loads of one number fail the
  // load; the reference files carry every element kind of their version.
  const auto nodeWith = [&](const std::string& Tag, const std::vector<std::string>& Records) {
    std::vector<std::string> l{Tag, "NETWORK", "[NODE]", "#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0"};
    if (Tag != "D7.14") l.back() = "#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0";
    l.insert(l.end(), Records.begin(), Records.end());
    return Lines(l);
  };
  // A vertical bar's size rounds up to an even number; 32767 would become
  // 32768, beyond its 16 bits.
  cases.push_back(ToD812Case(
      "D78BarSizeThatDoesNotFit",
      nodeWith("D7.8", {"#9 1 0 0 1 255 32767 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0"}), 2,
      "Exception occurred: Range check error\n"));
  cases.push_back(ToD812Case("D712SpecialGeneratorNumberBeyond16Bits",
                             nodeWith("D7.12", {"[SPECIAL GENERATOR]", "#1 1 32668 39000 SG 1 1 1 1 V 1 5 0 0 0 0 x"}),
                             2, "Exception occurred: Range check error\n"));
  cases.push_back(ToD812Case("D714SpecialGeneratorIsUnknownData",
                             nodeWith("D7.14", {"[SPECIAL GENERATOR]", "#1 1 3 39000 SG 1 1 1 1 V 1 5 0 0 0 0 x"}),
                             1, fail + "Load Error: Onbekende gegevens: [SPECIAL GENERATOR]\n", TMatch::Prefix));
  const std::string load = "#1 1 2 39000 L 1 1 1 1 V 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 H 0 ";
  cases.push_back(ToD812Case("D712TwoLoadsOfOneNumber", nodeWith("D7.12", {"[LOAD]", load + "1", load + "0"}), 1,
                             ": double number;\n", TMatch::Suffix));
  // 7.8 to 7.11: load switches came with 7.10; a secondary object's day
  // number beyond 16 bits ends the call.
  cases.push_back(ToD812Case("D79LoadSwitchIsUnknownData", Lines({"D7.9", "NETWORK", "[LOAD SWITCH]", "#1 1"}), 1,
                             fail + "Load Error: Onbekende gegevens: [LOAD SWITCH]\n"
                                    "Load Error: Onbekende gegevens: #1\n"));
  {
    const std::string pres = " 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0";
    const std::string text = Lines(
        {"D7.10", "NETWORK", "[SHEET]", "#1 1 Net 15790320 100 100", "[NODE]",
         "#1 1 39000 A S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True", "#9 1 0 0" + pres,
         "#1 2 39000 B S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True", "#9 1 400 0" + pres, "[LINK]",
         "#1 5 39000 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1",
         "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 0 ## 400 0", "[LOAD SWITCH]",
         "#1 1 39000 LS I5 1 False", "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0"});
    cases.push_back({.Name = "D710LoadSwitchIsRead",
                     .Setup = {{"in.dnf", text}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Holds = {"[LOAD SWITCH]", "Name:'LS'"}}}}}});
  }
  cases.push_back(ToD812Case("D78FuseDayBeyond16Bits",
                             Lines({"D7.8", "NETWORK", "[FUSE]", "#1 1 65536 ZV K1 2 True FT"}), 2,
                             "Exception occurred: Range check error\n"));
  // The highest special-generator sub-number converts, the next ends the
  // call.
  cases.push_back(ToD812Case("D711SpecialGeneratorNumber32667",
                             drawnNode("D7.11", "K") +
                                 Lines({"[SPECIAL GENERATOR]", "#1 1 32667 39000 SG 1 1 1 1 V 1 5 0 0 0 0 x",
                                        "#9 1 0 -40 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 False"}),
                             0, ""));
  cases.push_back(ToD812Case("D78SpecialGeneratorNumberBeyond16Bits",
                             nodeWith("D7.8", {"[SPECIAL GENERATOR]", "#1 1 32668 39000 SG 1 1 1 1 V 1 5 0 0 0 0 x"}),
                             2, "Exception occurred: Range check error\n"));
  // Loads along a cable. A drawn cable 7 between two drawn nodes, then
  // Section; the node "#1" ends in a tail every version from 7.8 to 7.13
  // takes.
  const auto drawnCable = [](const std::string& Tag, const std::vector<std::string>& Section) {
    const std::string pres = " 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0";
    std::vector<std::string> l{Tag, "NETWORK", "[SHEET]", "#1 1 Net 15790320 100 100", "[NODE]",
                               "#1 1 39000 A S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0 5", "#9 1 0 0" + pres,
                               "#1 2 39000 B S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0 5", "#9 1 400 0" + pres,
                               "[CABLE]",
                               "#1 7 39000 1 2 Kabel 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False False 0 0 0 1 2 3 4 5 6 7 8 9 "
                               "1 2 3 4 5 6 7 8 9 0 0 0 0 0 0 0 0 \"\" \"\" \"\" \"\"",
                               "#2 100 KT",
                               "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 0 ## 400 0"};
    l.insert(l.end(), Section.begin(), Section.end());
    return Lines(l);
  };
  const std::string cableLoad = "#1 7 30 1 0.01 0.001 0 0 0 0 0 0 0 0 0 0 0 0 ";
  cases.push_back(ToD812Case("D78CableLoadOfSeventeenFields", drawnCable("D7.8", {"[CABLE LOAD]", cableLoad}), 1,
                             fail + "Load Error: kabelbelasting: invalid value;\n"));
  cases.push_back(ToD812Case("D710CablePVOnACableNeverRead",
                             drawnCable("D7.10", {"[CABLE PV]", "#1 9 60 2 3.5 170 35 0.9 3"}), 1,
                             fail + "Load Error: kabel-PV: kabel onbekend\n"));
  cases.push_back(ToD812Case("D712CableHeatpumpIsUnknownData",
                             drawnCable("D7.12", {"[CABLE HEATPUMP]", "#1 7 70 2 1 3 150 0.95 0"}), 1,
                             fail + "Load Error: Onbekende gegevens: [CABLE HEATPUMP]\n"
                                    "Load Error: Onbekende gegevens: #1\n"));
  // From 7.10 the default profile of a load stands for the evening profile
  // and that of a Strand-Axelsson load's second value set for the midday
  // profile; 7.8 keeps the default. A profile number that names none gives
  // the default profile in every version.
  const std::string kDefault = "Profile:'{A4D813DF-1EE1-4153-806C-DC228D251A79}'";
  const std::string kAvond = "Profile:'{2EF3012E-2BD1-4714-9774-0475AAC29B57}'";
  const std::string kMiddag = "Profile:'{24443921-C903-45B9-B922-75BD8FBC3DBD}'";
  const std::vector<std::string> profiles{"[CABLE LOAD]", cableLoad + "0", cableLoad + "5", "[CABLE SA]", "#1 7 40 1 1 0 0 0 H",
                                          "#2 0.9 0 0 0 0.9 1000 0.3 0.2"};
  const struct {
    const char* Tag;
    std::vector<std::string> InOrder;
    std::vector<std::string> Lacks;
  } profileCases[] = {{"D7.8", {"#Load Pa:0.01", kDefault, "#Load Pa:0.01", kDefault, "#Load P1:", kDefault},
                       {kAvond, kMiddag}},
                      {"D7.10", {"#Load Pa:0.01", kAvond, "#Load Pa:0.01", kDefault, "#Load P1:", kMiddag}, {}}};
  for (const auto& p : profileCases)
    cases.push_back({.Name = std::string("D7") + (p.Tag + 3) + "CableLoadProfiles",
                     .Setup = {{"in.dnf", drawnCable(p.Tag, profiles)}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Lacks = p.Lacks,
                                           .InOrder = p.InOrder}}}}});
  // A drawn cable with a load of every section (7.8) or every record (7.14)
  // converts, and the written groups read back.
  const struct {
    const char* Name;
    const char* Fixture;
    std::vector<std::string> Holds;
  } loadFiles[] = {
      {"D78CableLoadSectionsConvertAndReadBack",
       "d78_cableloads.dnf",
       {"#CableConnections FirstDistance:30", "#Load Pa:2 Qa:1 Pb:4 Qb:2 Pc:6 Qc:3 BehaviourSort:'Y'",
        "#Generation P1:0.00487214", "#PL NumberOf:1 Phases:1", "#PV Scaling:0.8", "CableType:'Vulto 4x6 Cu'"}},
      {"D714CableLoadRecordsConvertAndReadBack",
       "d714_cableloads.dnf",
       {"#CableConnections FirstDistance:30", "#Heatpump NumberOf:2 Sort:'Air'", "GMtype:'Koken'",
        "GMtype:'Laadpunt met vermogen'", "SmallAppliancePhases:4"}},
  };
  for (const auto& f : loadFiles)
    cases.push_back({.Name = f.Name,
                     .Setup = {{"in.dnf", kData + "dorv/pos/" + f.Fixture}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf", .StartsWith = "D8.12\r\nNETWORK\r\n", .Holds = f.Holds}}},
                               {.Input = "out.dnf", .OutDir = ".", .OutName = "back.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "back.dnf", .SameAs = "out.dnf"}}}}});
  // Homes of 7.8 and 7.15, each drawn beside its node, convert with their
  // old records as GM items (7.8: the phases derived, the second switch
  // flags, Q curves per unit; 7.15: cooking, a charging point of its V, the
  // whole heat pump), and the output reads back into the same file.
  const struct {
    const char* Name;
    const char* File;
    std::vector<std::string> Holds;
  } homes[] = {
      {"D78HomesConvertAndReadBack",
       "d78_homes",
       {"[HOME]", "GMtype:'sjv3000'", "GMtype:'PV'", "s_L3:False", "s_PE:False", "Phases:0",
        "#Load P1:1.5 Q1:0.3 ", "#GM GMTypeNumber:1 Cos:0.9 ", "#Heatpump NumberOf:4 Sort:'1 kW' ",
        "#Generation Pa:0.002 Pb:0.002 Pc:0.002 ", "QControlOutput1:0.5 ", "#HEMS Regime:'ReturnLater' "}},
      {"D715HomesConvertAndReadBack",
       "d715_homes",
       {"[HOME]", "Name:'$576F6E696E67'", "GMtype:'Koken'", "GMtype:'Huislaadpunt'",
        "#GM GMTypeNumber:3 P:0.0107 ", "#Heatpump NumberOf:3 Sort:'Air' HouseType:'Detached' HouseArea:150 ",
        "QControlOutput1:0.4 ", "#PLType Unom:0.23 Inom:0.5 CosNom:0.9 ", "#Load P1:0.0005 Q1:0.0001 "}},
  };
  for (const auto& h : homes)
    cases.push_back({.Name = h.Name,
                     .Setup = {{"in.dnf", kData + "dorv/pos/" + h.File + ".dnf"}},
                     .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "out.dnf",
                                           .StartsWith = "D8.12\r\nNETWORK\r\n",
                                           .Holds = h.Holds,
                                           .Lacks = {"Laadpunt met vermogen", "inf", "nan"}}}},
                               {.Input = "out.dnf", .OutDir = ".", .OutName = "back.dnf", .Tag = "D8.12",
                                .Files = {{.Name = "back.dnf", .SameAs = "out.dnf"}}}}});
  // A home on a node above 1 kV fails the load; nothing is written.
  cases.push_back(ToD812Case(
      "D712HomeOnAHighVoltageNode",
      Lines({"D7.12", "NETWORK", "[NODE]", "#1 1 39000 K S ID 10 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0", "[HOME]",
             "#1 1 1 39000 H 1 1 1 1 V 1 1 2 3 10 KT TN 0 1 0 2.5 1 F C 4 0 3x25 0.03 True"}),
      1, "niet aan LS-knooppunt; \n", TMatch::Suffix));
  return cases;
}

}  // namespace

std::vector<TCase> ProductCases() {
  const struct {
    const char* Tag;
    const char* Message;
    int Result = 3;
  } tags[] = {
      // Known and writable: the load of the missing input fails.
      {"D8.12", "", 1},
      {"D8.11", "", 1},
      {"D8.9a", "", 1},
      {"D8.8", "", 1},
      {"D8.7", "", 1},
      // Known, never a target.
      {"D8.6", "Unsupported version: "},
      {"D7.8a", "Unsupported version: "},
      {"D7.8", "Unsupported version: "},
      // Not in the tag table: exact bytes, no trimming, no case folding.
      {"D8.10", "Invalid version string provided: "},
      {"D8.12a", "Invalid version string provided: "},
      {"d8.12", "Invalid version string provided: "},
      {" D8.12", "Invalid version string provided: "},
      {"D8.12 ", "Invalid version string provided: "},
      {"K9.12", "Invalid version string provided: "},
      {"X", "Invalid version string provided: "},
      {"", "Invalid version string provided: "},
  };
  TCase refusals{.Name = "RefusesEveryTargetBeforeTouchingTheInput"};
  for (const auto& t : tags) {
    if (t.Result == 1)
      refusals.Steps.push_back({.Input = "missing.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = t.Tag, .Result = 1,
                                .Output = "Failed to load network file: missing.dnf\n", .Match = TMatch::Prefix,
                                .Absent = {"out.dnf"}});
    else
      refusals.Steps.push_back({.Input = "missing.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = t.Tag, .Result = 3,
                                .Output = std::string(t.Message) + t.Tag + "\n", .Absent = {"out.dnf"}});
  }
  const std::string node = "{D0000000-0000-4000-8000-000000000031}";
  // A rejected record fails the whole load: its message, nothing written.
  TCase rejected{.Name = "ARejectedNodeFailsTheLoadAndWritesNothing",
                 .Setup = {{"in.dnf", Lines({"D8.12", "NETWORK", "[NODE]",
                                             "#General GUID:" + node + " Name:N1 Unom:x", "#Presentation X:0 Y:0",
                                             "[]"})}},
                 .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                            .Output = "Failed to load network file: in.dnf\nLoad Error: Knooppunt N1 () " + node +
                                      ": invalid value;\n",
                            .Absent = {"out.dnf"}}}};
  // A section no Dorv reader reads (the indicators of Ketmar files) is
  // unknown data, never read as empty.
  TCase unread{.Name = "ASectionDorvDoesNotReadFailsTheLoad",
               .Setup = {{"in.dnf", Lines({"D8.12", "NETWORK", "[INDICATOR]",
                                           "#General GUID:{D0000000-0000-4000-8000-000000000041} Name:L", "[]"})}},
               .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                          .Output = "Failed to load network file: in.dnf\nLoad Error: Onbekende gegevens: [INDICATOR]\n"
                                    "Load Error: Onbekende gegevens: #General\n",
                          .Absent = {"out.dnf"}}}};
  std::vector<TCase> cases{refusals, SampleToEveryTarget(), rejected, unread, BranchesThroughD88AndBack(),
                           ElementsThroughEveryTargetAndBack(), DrawingsThroughD88AndBack()};
  for (TCase& c : PositionalCases()) cases.push_back(std::move(c));
  for (TCase& c : D86Cases()) cases.push_back(std::move(c));
  for (TCase& c : D87Cases()) cases.push_back(std::move(c));
  for (TCase& c : SaveCases()) cases.push_back(std::move(c));
  for (TCase& c : OldPositionalCases()) cases.push_back(std::move(c));
  for (TCase& c : D7Cases()) cases.push_back(std::move(c));
  for (TCase& c : PathEchoCases({".dnf", "D8.12", "D8.12\r\nNETWORK\r\n"})) cases.push_back(std::move(c));
  return cases;
}

}  // namespace norvath_test
