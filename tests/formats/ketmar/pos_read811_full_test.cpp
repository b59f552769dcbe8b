// One whole network in the positional layouts of Ketmar 8.9, 8.10 and 8.11
// (tests/data/ketmar/pos/full89.knf to full811.knf), the network of
// full812.knf: every section and object kind these versions have, read into
// the dump of the 8.12 file once the fields a version lacks are masked; the
// [PROTECTION] group of the 8.9 file on its breakers; and the second measure
// field at the low-voltage side of a transformer load these versions refuse.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Named;
using testing::PosFixture;
using testing::ReadClean;
using testing::Replaced;
using testing::TReadResult;

// The measure field MV4 of full812.knf: the second one at side 2 of the
// transformer load, refused up to 8.11.
const std::string kSecondLowVoltageField =
    "#1 4 0 0 MV4 F23.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 3 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n";

// The 8.12 file with what the older layout cannot give at what its reader
// leaves, and without the measure field these versions refuse.
std::string Masked812(const std::string& Version) {
  std::string text = Replaced(PosFixture("full812.knf"), {{kSecondLowVoltageField, ""}});
  text = testing::MaskBranches812(text, Version);
  text = testing::MaskElements812(text, Version);
  return testing::MaskSecundair812(text, Version);
}

TVermogenSchakelaar* Breaker(const TNetwerk& N, const std::string& Naam) {
  return Named<TVermogenSchakelaar>(N.SecundairLijst, Naam);
}

// The same network in the 8.9, 8.10, 8.11 and 8.12 layouts gives equal
// dumps. The protection (and its note) the 8.9 file gives the breakers VS4
// and VS5 in its [PROTECTION] section is checked in ProtectionOf89, then
// masked.
TEST(PosRead811Full, SameNetworkAsThe812Layout) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult ref = ReadClean(Masked812(v), "8.12 masked for " + v);
    TReadResult r = ReadClean(PosFixture("full" + v + ".knf"), v);
    ASSERT_NE(ref.Netwerk, nullptr);
    ASSERT_NE(r.Netwerk, nullptr);
    testing::MaskNodes812(*ref.Netwerk, v);
    if (v != "811") testing::MaskSourcePowers(*ref.Netwerk, *r.Netwerk, 21);
    if (v == "89")
      for (const char* name : {"VS4", "VS5"}) {
        TVermogenSchakelaar* a = Breaker(*r.Netwerk, name);
        const TVermogenSchakelaar* b = Breaker(*ref.Netwerk, name);
        ASSERT_TRUE(a != nullptr && b != nullptr) << name;
        a->Differentiaal = b->Differentiaal;
        a->Notitie = b->Notitie;
      }
    const std::string dump = testing::DumpNetwerk(*r.Netwerk);
    const std::string expected = testing::DumpNetwerk(*ref.Netwerk);
    EXPECT_EQ(dump, expected) << v << testing::FirstDifference(dump, expected);
  }
}

// What the whole network holds in each layout: the objects of every area,
// one measure field at the transformer load's low-voltage side, and every
// breaker's parked side selector back at 0.
TEST(PosRead811Full, EveryAreaRead) {
  for (const std::string v : {"811", "810", "89"}) {
    TReadResult r = ReadClean(PosFixture("full" + v + ".knf"), v);
    ASSERT_NE(r.Netwerk, nullptr);
    const TNetwerk& n = *r.Netwerk;
    testing::ExpectWholeNetworkCounts(n, v, 14);
    const auto* mv = Named<TMeetveld>(n.SecundairLijst, "MV3");
    ASSERT_NE(mv, nullptr) << v;
    EXPECT_NE(dynamic_cast<const TTrafoBel*>(mv->KetmarObject), nullptr) << v;
    EXPECT_EQ(mv->Zijde, 2) << v;
    for (const auto& s : n.SecundairLijst) EXPECT_EQ(s->DevInt[1], 0) << v << s->Naam;
    EXPECT_FALSE(Breaker(n, "VS3")->MeeneemSchakelaars.empty()) << v;
  }
}

// The 8.9 [PROTECTION] group over VS4 and VS5 (two 10 kV breakers on node
// 31): not a busbar group, so each breaker gets the settings unscaled and the
// other as its measuring point; the node keeps none.
TEST(PosRead811Full, ProtectionOf89) {
  TReadResult r = ReadClean(PosFixture("full89.knf"), "89");
  ASSERT_NE(r.Netwerk, nullptr);
  TVermogenSchakelaar* vs4 = Breaker(*r.Netwerk, "VS4");
  TVermogenSchakelaar* vs5 = Breaker(*r.Netwerk, "VS5");
  ASSERT_TRUE(vs4 != nullptr && vs5 != nullptr);
  for (const TVermogenSchakelaar* vs : {vs4, vs5}) {
    EXPECT_TRUE(vs->Differentiaal.Aanwezig) << vs->Naam;
    EXPECT_EQ(vs->Differentiaal.Type_.Naam, "D") << vs->Naam;
    EXPECT_EQ(vs->Differentiaal.Type_.dIgroot, 100.0) << vs->Naam;
    EXPECT_EQ(vs->Differentiaal.k1, 0.5) << vs->Naam;
    EXPECT_EQ(vs->Notitie, "groep") << vs->Naam;
  }
  EXPECT_EQ(vs4->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{vs5}));
  EXPECT_EQ(vs5->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{vs4}));
  EXPECT_FALSE(Breaker(*r.Netwerk, "VS3")->Differentiaal.Aanwezig);
  for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_FALSE(k->DifferentiaalBeveiliging.Aanwezig) << k->Naam;
}

// The whole files with one record changed: the second measure field at the
// low-voltage side of the transformer load refused in each version; 8.9's
// own [PROTECTION] with an unreadable field, and unknown data after 8.9.
TEST(PosRead811Full, RecordDifferences) {
  const std::string mv6 = "#1 6 0 0 MV6";
  const std::string mv4Of89 =
      "#1 4 0 0 MV4 F23.1 2 0 '' '' 1 '' '' 0 '' ''\n#9 3 10 5 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n";
  const testing::TFixtureChange cases[] = {
      {"full89.knf", mv6, mv4Of89 + mv6, "Meetveld MV4"},
      {"full810.knf", mv6, kSecondLowVoltageField + mv6, "Meetveld MV4"},
      {"full811.knf", mv6, kSecondLowVoltageField + mv6, "Meetveld MV4"},
      {"full89.knf", "#2 4 5\n", "#2 4 x\n", "Differentiaalbeveiliging 1: invalid value;"},
      {"full810.knf", "[TEXT]\n", "[PROTECTION]\n#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D\n[TEXT]\n",
       "Onbekende gegevens: [PROTECTION]"},
  };
  for (const auto& c : cases) testing::ExpectChangedFixture(c);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
