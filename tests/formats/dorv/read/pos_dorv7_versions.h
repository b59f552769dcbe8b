// The Dorv positional versions 7.12 to 7.15 as the tests of their readers
// name them: the reader entry, the tag and what a node "#1" holds behind its
// coordinates in that version.
#pragma once

#include "formats/dorv/read/readers.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

struct TD7Version {
  TKwReaderEntryFn* Entry;
  const char* Tag;
  const char* NodeTail;
};
inline constexpr TD7Version kD712{loadD712::ReadNetwerk, "D7.12", " True 0"};
inline constexpr TD7Version kD713{loadD713::ReadNetwerk, "D7.13", " True 0 5"};
inline constexpr TD7Version kD714{loadD714::ReadNetwerk, "D7.14", " 0"};
inline constexpr TD7Version kD715{loadD715::ReadNetwerk, "D7.15", " 0"};
inline constexpr TD7Version kD7All[] = {kD712, kD713, kD714, kD715};

}  // namespace norvath::inline NORVATH_PRODUCT::testing
