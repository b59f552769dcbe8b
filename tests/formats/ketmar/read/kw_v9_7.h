// The harness of the Ketmar keyword 9.7 to 9.12 section cases that the
// secondary-object and drawing test files share: the versions a case runs
// over, a fixture's lines with the version's tag, and their read.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v9_7 {

struct TVersionCase {
  const char* Tag;
  TReaderEntry Entry;
  int32_t Number;
};

inline constexpr TVersionCase kVersions[] = {{"K9.8", ReaderOf(K98), 98},
                                             {"K9.9", ReaderOf(K99), 99},
                                             {"K9.10", ReaderOf(K910), 910},
                                             {"K9.11", ReaderOf(K911), 911},
                                             {"K9.12", ReaderOf(K912), 912}};

// A fixture's lines with its tag line set to the version's tag.
inline TTextLines VersionLines(std::string_view Fixture, const TVersionCase& V) {
  const TTextLines lines = FixtureLines(Fixture);
  return lines.empty() ? lines : WithFirstLine(lines, V.Tag);
}

inline TReadResult ReadLines(const TVersionCase& V, const TTextLines& Lines, uint8_t Option = 0) {
  TReadResult r;
  r.Netwerk = NewNetwerk();
  V.Entry(Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, Option);
  return r;
}

inline std::string VersionName(const ::testing::TestParamInfo<TVersionCase>& Info) {
  return "K" + std::to_string(Info.param.Number);
}

inline bool EndsWith(std::string_view Text, std::string_view Tail) { return Text.ends_with(Tail); }

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v9_7
