// One whole network in the positional layouts of Ketmar 8.6, 8.7 and 8.8
// (tests/data/ketmar/pos/full86.knf to full88.knf), the network of
// full89.knf: every section and object kind these versions have, read into
// the dump of the 8.9 file once the fields a version lacks are masked, the
// [PROTECTION] group in its older form (the type name on a "Type=" line)
// included.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosFixture;
using testing::ReadClean;
using testing::TReadResult;

// The 8.9 file with what the older layouts lack masked, and with the
// "Type=" line the older [PROTECTION] form needs for its type name (kept as
// an extra line of the group's breakers in every version).
std::string Masked89(const std::string& Version) {
  const std::string text = testing::Replaced(PosFixture("full89.knf"), {{"#2 4 5\n", "#2 4 5\n#8 Type=D\n"}});
  return testing::MaskSecundair89(testing::ElementReference89(text, Version), Version);
}

// The same network in the 8.6, 8.7, 8.8 and 8.9 layouts gives equal dumps;
// the breakers VS4 and VS5 hold the protection group of each file's
// [PROTECTION] section under the type name "D".
TEST(PosRead88Full, SameNetworkAsThe89Layout) {
  for (const std::string v : {"88", "87", "86"}) {
    const std::string masked = Masked89(v);
    TReadResult ref = ReadClean(masked, "8.9 masked for " + v);
    TReadResult r = ReadClean(PosFixture("full" + v + ".knf"), v);
    ASSERT_NE(ref.Netwerk, nullptr);
    ASSERT_NE(r.Netwerk, nullptr);
    testing::MaskNodes89(*ref.Netwerk, v);
    if (v == "86") testing::MaskPV86(*ref.Netwerk);
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
    testing::ExpectWholeNetworkCounts(*r.Netwerk, v, 14);
    for (const char* name : {"VS4", "VS5"}) {
      const auto* vs = testing::Named<TVermogenSchakelaar>(r.Netwerk->SecundairLijst, name);
      ASSERT_NE(vs, nullptr) << v << name;
      EXPECT_TRUE(vs->Differentiaal.Aanwezig) << v << name;
      EXPECT_EQ(vs->Differentiaal.Type_.Naam, "D") << v << name;
      EXPECT_EQ(vs->Notitie, "groep") << v << name;
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
