// The harness of the Dorv positional secondary and drawing cases of 7.12 to
// 7.15 that both section files share: the versions, the sheet and the read
// of a body.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v7_12_secundair {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
  // What a node "#1" holds behind its coordinates.
  const char* NodeTail;
};
inline constexpr TVersion kAll[] = {{ReaderOf(D712), "D7.12", " True 0"},
                             {ReaderOf(D713), "D7.13", " True 0 5"},
                             {ReaderOf(D714), "D7.14", " 0"},
                             {ReaderOf(D715), "D7.15", " 0"}};

inline TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

inline const std::string kSheet = "[SHEET]\n#1 1 Blad 15790320 100 100\n";

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v7_12_secundair
