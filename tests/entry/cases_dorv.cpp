// The end-to-end cases of the Dorv library: its target tags. No Dorv reader
// or writer is built yet, so every Dorv target is refused before the input
// (which does not exist) is opened; the tags decide which message.
#include "cases.h"

namespace norvath_test {

std::vector<TCase> ProductCases() {
  const struct {
    const char* Tag;
    const char* Message;
  } tags[] = {
      // Known and writable, but no writer is built yet; D8.6 is never a target.
      {"D8.12", "Unsupported version: "},
      {"D8.11", "Unsupported version: "},
      {"D8.9a", "Unsupported version: "},
      {"D8.8", "Unsupported version: "},
      {"D8.7", "Unsupported version: "},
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
  for (const auto& t : tags)
    refusals.Steps.push_back({.Input = "missing.dnf", .OutDir = ".", .OutName = "out.dnf", .Tag = t.Tag, .Result = 3,
                              .Output = std::string(t.Message) + t.Tag + "\n", .Absent = {"out.dnf"}});
  return {refusals};
}

}  // namespace norvath_test
