// The harness of the Dorv positional cases of 7.12 to 7.15 that several
// section files share: the versions, the read of a body, and the records
// the cases build.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v7_12 {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
inline constexpr const TVersion& k712 = testing::kD712;
inline constexpr const TVersion& k713 = testing::kD713;
inline constexpr const TVersion& k714 = testing::kD714;
inline constexpr const TVersion& k715 = testing::kD715;
inline constexpr const auto& kAll = testing::kD7All;

inline bool Older(const TVersion& V) { return V.Entry == k712.Entry || V.Entry == k713.Entry; }

inline TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of the version with the simultaneity factor G and Unom kV.
inline std::string Node(const TVersion& V, const std::string& Nr, const std::string& G = "1",
                 const std::string& Unom = "0.4") {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID " + Unom + " " + G + " TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail +
         "\n";
}

inline void ExpectOneInvalid(const TReadResult& R, const std::string& What) {
  ExpectOnlyError(R, ": invalid value;", What);
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v7_12
