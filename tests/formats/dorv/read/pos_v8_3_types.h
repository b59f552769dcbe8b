// The harness of the Dorv positional profile and GM-type cases of 8.3 to
// 8.5 that both section files share: the versions and the read of a body.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v8_3_types {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
};
inline constexpr TVersion k83{ReaderOf(D83), "D8.3"};
inline constexpr TVersion k84{ReaderOf(D84), "D8.4"};
inline constexpr TVersion k85{ReaderOf(D85), "D8.5"};

inline TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// N values "0.5 0.5 ...".
inline std::string Values(int N, const std::string& V = "0.5") {
  std::string s;
  for (int i = 0; i < N; ++i) s += " " + V;
  return s;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v8_3_types
