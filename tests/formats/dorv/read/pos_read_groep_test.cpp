// The Dorv positional selections.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v8_3.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::v8_3;

TEST(DorvPosReadSelectie, FoundWhenReadAndNeverRejected) {
  TReadResult r = Read85("[SELECTION]\n#1 Vooraf\n#2 N7\n[NODE]\n" + NodeLine("7", "A") + NodeLine("8", "B") +
                         "[SELECTION]\n#1\n#2 N7 n8 N99\n#1 ''\n#2\n#1 Vooraf\n");
  EXPECT_EQ(r.Errors, TStrings{});
  const auto& s = r.Netwerk->SelectieLijst;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0]->Naam, "Vooraf");
  EXPECT_TRUE(s[0]->KetmarObjecten.empty());
  EXPECT_EQ(s[1]->Naam, "Selectie 1");
  ASSERT_EQ(s[1]->KetmarObjecten.size(), 2u);
  EXPECT_EQ(s[1]->KetmarObjecten[0], r.Netwerk->KnoopLijst[0].get());
  EXPECT_EQ(s[1]->KetmarObjecten[1], r.Netwerk->KnoopLijst[1].get());
  EXPECT_EQ(s[2]->Naam, "Selectie 2");
  // An empty selection whose name is taken is kept.
  EXPECT_EQ(s[3]->Naam, "Vooraf");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
