// The Dorv positional versions 7.8 to 7.15 as the tests of their readers
// name them: the reader entry, the tag and what a node "#1" holds behind its
// coordinates in that version.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

struct TD7Version {
  TReaderEntry Entry;
  const char* Tag;
  const char* NodeTail;
};
inline constexpr TD7Version kD712{ReaderOf(D712), "D7.12", " True 0"};
inline constexpr TD7Version kD713{ReaderOf(D713), "D7.13", " True 0 5"};
inline constexpr TD7Version kD714{ReaderOf(D714), "D7.14", " 0"};
inline constexpr TD7Version kD715{ReaderOf(D715), "D7.15", " 0"};
inline constexpr TD7Version kD7All[] = {kD712, kD713, kD714, kD715};
// The oldest four: 7.10 may end a node "#1" before its failure frequency,
// 7.11 may not.
inline constexpr TD7Version kD78{ReaderOf(D78), "D7.8", " True"};
inline constexpr TD7Version kD79{ReaderOf(D79), "D7.9", " True"};
inline constexpr TD7Version kD710{ReaderOf(D710), "D7.10", " True"};
inline constexpr TD7Version kD711{ReaderOf(D711), "D7.11", " True 0"};
inline constexpr TD7Version kD7Old[] = {kD78, kD79, kD710, kD711};

// The errors of a read, a line each, for the text of a failed expectation.
inline std::string Messages(const TReadResult& R) {
  std::string s;
  for (const std::string& e : R.Errors) s += e + "\n";
  return s;
}

// Exactly one error, holding Text, and the failure flag set.
inline void ExpectOnlyError(const TReadResult& R, const std::string& Text, const std::string& What) {
  ASSERT_EQ(R.Errors.size(), 1u) << What << "\n" << Messages(R);
  EXPECT_NE(R.Errors[0].find(Text), std::string::npos) << What << ": " << R.Errors[0];
  EXPECT_EQ(R.Failed, 1) << What;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
