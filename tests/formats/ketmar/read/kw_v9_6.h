// The harness of the Ketmar keyword 9.6 element and secondary-object cases
// that both section files share: the network they read over and the error
// match by object name.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v9_6 {

using testing::ReadWith;
using testing::TextLines;

// Nodes 1 and 2 drawn on sheet 1 and cable 3 between them.
inline const std::string kNet96 =
    "[NODE]\n#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
    "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n[]\n"
    "[CABLE]\n#General Number:3 NodeNumber1:1 NodeNumber2:2 Name:K\n#CablePart Length:1 CableType:c\n"
    "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n";

inline testing::TReadResult Read96(const std::string& Body) {
  return ReadWith(ReaderOf(K96), TextLines("K9.6\nNETWORK\n" + kNet96 + Body));
}

// The errors of a read against "<name>: <text>": the description of the
// object named <name>, ending in ": <text>".
inline void ExpectErrors(const testing::TReadResult& R, const std::vector<std::string>& Expected) {
  ASSERT_EQ(R.Errors.size(), Expected.size()) << (R.Errors.empty() ? std::string() : R.Errors[0]);
  for (size_t i = 0; i < Expected.size(); ++i) {
    const size_t colon = Expected[i].find(": ");
    EXPECT_NE(R.Errors[i].find(Expected[i].substr(0, colon) + " {"), std::string::npos) << R.Errors[i];
    EXPECT_TRUE(R.Errors[i].ends_with(Expected[i].substr(colon))) << R.Errors[i];
  }
  EXPECT_EQ(R.Failed, Expected.empty() ? 0 : 1);
}

template <class T>
inline const T& SecundairAt(const testing::TReadResult& R, size_t I) {
  return *CheckedCast<T>(R.Netwerk->SecundairLijst.at(I).get());
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v9_6
