// The harness of the Dorv positional cases of 7.8 to 7.11 that several
// section files share: the versions, the read of a body, and the records
// the cases build.
#pragma once

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v7_8 {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
inline constexpr const TVersion& k78 = testing::kD78;
inline constexpr const TVersion& k79 = testing::kD79;
inline constexpr const TVersion& k710 = testing::kD710;
inline constexpr const TVersion& k711 = testing::kD711;
inline constexpr const auto& kOld = testing::kD7Old;

// Text N times.
inline std::string Repeated(const std::string& Text, int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += Text;
  return s;
}

inline TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v7_8
