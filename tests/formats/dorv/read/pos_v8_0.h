// The harness of the Dorv positional cases of 8.0 to 8.2 that several
// section files share: the versions, the read of a body, and the records
// the cases build.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v8_0 {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
  // The head of every dated "#1" behind the number.
  const char* Date;
};
inline constexpr TVersion k80{ReaderOf(D80), "D8.0", "39000.75"};
inline constexpr TVersion k81{ReaderOf(D81), "D8.1", "39000.75"};
inline constexpr TVersion k82{ReaderOf(D82), "D8.2", "45000 1 2"};

inline TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of Unom kV: 25 fields in 8.2, 23 in 8.1 (one date), 22 in 8.0
// (no risk).
inline std::string Node(const TVersion& V, const std::string& Nr, const std::string& Unom = "0.4") {
  return "#1 " + Nr + " " + V.Date + " K" + Nr + " S ID " + Unom + " F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0.1" +
         (V.Entry == k80.Entry ? "" : " True") + "\n";
}

using testing::Messages;

inline std::string Fuse() {
  std::string s = "F 0.4 63";
  for (int i = 1; i <= 16; ++i) s += " " + std::to_string(i * 10) + " " + std::to_string(i);
  return s;
}

// Nodes 1 and 2 (0.4 kV) and a cable "#1" between First and 2 with the four
// protection names (side 1 fuse and current protection, then side 2), a
// part and its type.
inline std::string Cable(const TVersion& V, const std::string& Names, const std::string& First = "1") {
  return "[NODE]\n" + Node(V, "1") + Node(V, "2") + "[CABLE]\n#1 1 " + V.Date + " " + First +
         " 2 Kab 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False True 2.5 900 0 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 " +
         "0 0 0 0 0 0 0 0 " + Names + "\n#2 100 KT\n";
}

inline const TKabel& OnlyCable(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u) << Messages(R);
  return *CheckedCast<TKabel>(R.Netwerk->TakLijst.at(0).get());
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v8_0
