// One whole network in the positional layouts of Ketmar 8.12, 8.13, 8.14 and
// 8.15 (tests/data/ketmar/pos/full812.knf to full815.knf): every section and
// object kind these versions have, read by the four readers into equal
// networks once the fields a version lacks are masked.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "model/netutils.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosFixture;
using testing::ReadClean;
using testing::TReadResult;

// The 8.15 file with what the older layout cannot give at what its reader
// leaves.
std::string Masked815(const char* Version) {
  std::string text = PosFixture("full815.knf");
  return testing::MaskSecundair815(testing::MaskElements815(text, Version), Version);
}

// The same network in the 8.12, 8.13, 8.14 and 8.15 layouts gives equal dumps.
TEST(PosRead812Full, SameNetworkInTheFourLayouts) {
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r815 = ReadClean(Masked815(v), std::string("8.15 masked for ") + v);
    TReadResult r = ReadClean(PosFixture(std::string("full") + v + ".knf"), v);
    ASSERT_NE(r815.Netwerk, nullptr);
    ASSERT_NE(r.Netwerk, nullptr);
    if (std::string(v) != "814") testing::MaskSpecialControl(*r815.Netwerk, *r.Netwerk);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string dump815 = testing::DumpNetwerk(*r815.Netwerk);
    EXPECT_EQ(dump, dump815) << v << testing::FirstDifference(dump, dump815);
  }
}

// What the whole network holds in each layout: the objects of every area,
// and the measure fields at the low-voltage side of a transformer load and at
// a load.
TEST(PosRead812Full, EveryAreaRead) {
  for (const char* v : {"815", "814", "813", "812"}) {
    TReadResult r = ReadClean(PosFixture(std::string("full") + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    const TNetwerk& n = *r.Netwerk;
    testing::ExpectWholeNetworkCounts(n, v, 15);
    for (const char* name : {"MV3", "MV4"}) {
      const auto* mv = Named<TMeetveld>(n.SecundairLijst, name);
      ASSERT_NE(mv, nullptr) << v << name;
      EXPECT_NE(dynamic_cast<const TTrafoBel*>(mv->KetmarObject), nullptr) << v << name;
      EXPECT_EQ(mv->Zijde, 2) << v << name;
    }
    const auto* mv6 = Named<TMeetveld>(n.SecundairLijst, "MV6");
    ASSERT_NE(mv6, nullptr) << v;
    EXPECT_NE(dynamic_cast<const TBelasting*>(mv6->KetmarObject), nullptr) << v;
    EXPECT_EQ(GetSecundairKnooppunt(mv6, nullptr)->Nr, 23) << v;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
