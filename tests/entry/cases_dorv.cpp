// The end-to-end cases of the Dorv library: its target tags. A writable
// target goes on to load the input (which does not exist) and fails there;
// every other tag is refused before the input is opened, and the tag decides
// which message.
#include "cases.h"

namespace norvath_test {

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
  return {refusals};
}

}  // namespace norvath_test
