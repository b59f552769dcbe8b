// The end-to-end cases of the Dorv library: its target tags (a writable
// target goes on to load the input and fails there when it does not exist;
// every other tag is refused before the input is opened, and the tag decides
// which message), the sample network through every target, and loads that
// fail and write nothing.
#include "cases.h"

namespace norvath_test {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The sample network through every Dorv target: each output starts with its
// tag and holds the sheet, both nodes and the selection.
TCase SampleToEveryTarget() {
  TCase c{.Name = "TheSampleConvertsToEveryDorvTarget",
          .Setup = {{"in.dnf", kData + "../../examples/sample-d812.dnf"}}};
  for (const std::string tag : {"D8.12", "D8.11", "D8.9", "D8.8", "D8.7"})
    c.Steps.push_back({.Input = "in.dnf", .OutDir = "out", .OutName = tag + ".dnf", .Tag = tag,
                       .Files = {{.Name = "out/" + tag + ".dnf",
                                  .StartsWith = tag + "\r\nNETWORK\r\n",
                                  .Holds = {"Name:'Overzicht'", "Name:'Station'", "Name:'Kast'",
                                            "Name:'Hoofdstation'"}}}});
  return c;
}

// The positional files of 8.3 to 8.5 converted to D8.12: a bare file and a
// small 8.4 network convert; a section these versions do not have fails the
// load; a number outside its table, a bar size or a coordinate that does not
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
      {"D83HistoryFlagNoBoolean", Lines({"D8.3", "NETWORK", "[PROPERTIES]", "ASKHISTORY=ja"}), 2,
       "Exception occurred: 'ja' is not a valid boolean value\n"},
  };
  std::vector<TCase> cases;
  for (const auto& r : rows) {
    TStep step{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = r.Result,
               .Output = r.Output};
    if (r.Result == 0)
      step.Files = {{.Name = "out.dnf", .StartsWith = "D8.12\r\nNETWORK\r\n"}};
    else
      step.Absent = {"out.dnf"};
    cases.push_back({.Name = r.Name, .Setup = {{"in.dnf", r.Text}}, .Steps = {step}});
  }
  // A small 8.4 network: header sections, a sheet, two drawn nodes, a selection.
  cases.push_back({.Name = "D84SmallNetwork",
                   .Setup = {{"in.dnf", kData + "dorv/pos/d84_net.dnf"}},
                   .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12",
                              .Files = {{.Name = "out.dnf",
                                         .StartsWith = "D8.12\r\nNETWORK\r\n",
                                         .Holds = {"Currency:'EUR'", "Name:'Overzicht'", "Name:'Station'",
                                                   "Name:'Kast'", "Name:'Alles'"}}}}}});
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
  // A section no Dorv reader reads yet is unknown data, never read as empty.
  TCase unread{.Name = "ASectionNotReadYetFailsTheLoad",
               .Setup = {{"in.dnf", Lines({"D8.12", "NETWORK", "[LINK]",
                                           "#General GUID:{D0000000-0000-4000-8000-000000000041} Name:L", "[]"})}},
               .Steps = {{.Input = "in.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = "D8.12", .Result = 1,
                          .Output = "Failed to load network file: in.dnf\nLoad Error: Onbekende gegevens: [LINK]\n"
                                    "Load Error: Onbekende gegevens: #General\n",
                          .Absent = {"out.dnf"}}}};
  std::vector<TCase> cases{refusals, SampleToEveryTarget(), rejected, unread};
  for (TCase& c : PositionalCases()) cases.push_back(std::move(c));
  return cases;
}

}  // namespace norvath_test
