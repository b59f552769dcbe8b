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
  return {refusals, SampleToEveryTarget(), rejected, unread};
}

}  // namespace norvath_test
