/*
 * Pins the built-in type tables and the built-in GM types to literal values: counts, names with
 * their exact spelling, and electrical figures. Table records are reached by position, so their
 * order is checked along with their content, while GM types are reached by exact name.
 * ExpectedGMNames rebuilds the full list of names that the dictionary is compared with, and GM
 * turns a missing name into an exception instead of a null pointer. Only the first test calls
 * InitBuiltinTypes itself; the others go straight to the accessors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "model/data.h"
#include "typelib/sometypes.h"

using namespace norvath;

namespace {

// Every GM-type name the library should hold: "sjv<n>" for the 28 annual
// consumptions, "Verhoogd sjv<n>" for those and 55 more, and 14 named types.
std::vector<std::string> ExpectedGMNames() {
  // The four loops give 10 + 5 + 8 + 5 = 28 values, with steps that widen as the consumption
  // grows.
  std::vector<int> sjv;
  for (int n = 500; n <= 5000; n += 500) sjv.push_back(n);
  for (int n = 6000; n <= 10000; n += 1000) sjv.push_back(n);
  for (int n = 15000; n <= 50000; n += 5000) sjv.push_back(n);
  for (int n = 60000; n <= 100000; n += 10000) sjv.push_back(n);
  // Starts as a copy, so each plain consumption also gets its increased type. The loops below add
  // only values that are not in it yet; a duplicate would make the list longer than the
  // dictionary.
  std::vector<int> verhoogd = sjv;
  // Gives 49 hundreds less the 9 multiples of 500 that the copy already holds, so 40 values.
  for (int n = 100; n < 5000; n += 100)
    if (n % 500 != 0) verhoogd.push_back(n);
  // Gives 19 values from 5250 to 9750 less the 4 whole thousands, so 15. A value such as 5500
  // stays in, because the plain list goes up by 1000 from 5000 on. With the 40 above that makes
  // the 55 extra types.
  for (int n = 5250; n < 10000; n += 250)
    if (n % 1000 != 0) verhoogd.push_back(n);
  std::vector<std::string> names;
  for (int n : sjv) names.push_back("sjv" + std::to_string(n));
  for (int n : verhoogd) names.push_back("Verhoogd sjv" + std::to_string(n));
  for (const char* n :
       {"Koken", "Warmtepomp", "Laadpunt met vermogen", "Huislaadpunt", "Laadpunt met vermogen (Pressimor)",
        "EV appartement", "EV tussenwoning", "EV hoekwoning", "EV 2-onder-1kap", "EV vrijstaande", "Kantoorlaadpunt",
        "Openbaar laadpunt", "Openbaar laadpunt (Pressimor)", "PV"})
    names.push_back(n);
  return names;
}

// Throwing stops the calling test with the name in the message, so the tests can use the result
// without a null check.
const TGMType& GM(const std::string& naam) {
  const TGMType* gm = FindBuiltinGMType(naam);
  if (gm == nullptr) throw std::runtime_error("missing GM type " + naam);
  return *gm;
}

// Equal names collapse into one element, so a result as large as the table shows that no name
// occurs twice.
template <class Span>
std::set<std::string> NamesOf(Span records) {
  std::set<std::string> names;
  for (const auto& r : records) names.insert(r.Naam);
  return names;
}

}  // namespace

// ---------------------------------------------------------------------------
// Cable, transformer, fuse, special, lamp and efficiency tables

TEST(BuiltinTypes, TablesHoldTheirCountsWithDistinctNames) {
  InitBuiltinTypes();
  InitBuiltinTypes();  // a second initialisation builds nothing twice
  // The tests below read up to positions 15, 12, 31 and 2, which are the last entries of these
  // four tables. A table that shrinks would make them read past its end.
  EXPECT_EQ(BuiltinKabeltypes().size(), 16u);
  EXPECT_EQ(BuiltinTrafotypes().size(), 13u);
  EXPECT_EQ(BuiltinSmeltveiligheidTypes().size(), 32u);
  EXPECT_EQ(BuiltinRendementTypes().size(), 3u);
  EXPECT_EQ(NamesOf(BuiltinKabeltypes()).size(), 16u);
  EXPECT_EQ(NamesOf(BuiltinTrafotypes()).size(), 13u);
  EXPECT_EQ(NamesOf(BuiltinSmeltveiligheidTypes()).size(), 32u);
  EXPECT_EQ(NamesOf(BuiltinRendementTypes()).size(), 3u);
}

TEST(BuiltinTypes, VultoFourTimesSixCopperIsTheNamedGlobal) {
  const TKabeltype& k = ktVulto4x6Cu();
  // Compares addresses, not contents. The global has to be the fourth table entry itself; a
  // separate copy with the same fields would fail.
  EXPECT_EQ(&k, &BuiltinKabeltypes()[3]);
  EXPECT_EQ(k.Naam, "Vulto 4x6 Cu");
  EXPECT_EQ(k.ShortNaam, "6 Cu");
  EXPECT_EQ(k.Info, "");
  // The values pair with the fields in actual purely by position, so both lists must be changed
  // together. A failure reports the index: "field 7" is X0, expected to be 0.22.
  const double expected[] = {0.75, 7,    3.08, 0.107, 0.186, 0,    7.1, 0.22, 0.11, 54, 0.5,
                             86,   0.75, 76,   1,     69,    1.05, 20,  90,   160,  50, 0};
  const double actual[] = {k.Unom, k.Prijs, k.R,     k.X,     k.C,          k.TanDelta,    k.R0, k.X0,
                           k.C0,   k.Inom0, k.G1,    k.Inom1, k.G2,         k.Inom2,       k.G3, k.Inom3,
                           k.Ik1s, k.TR,    k.TInom, k.TIk1s, k.Frequentie, k.Loopsnelheid};
  // The loop takes its limit from expected but also indexes actual. Stopping on unequal lengths
  // keeps it from reading past the end of the shorter one.
  ASSERT_EQ(std::size(expected), std::size(actual));
  // EXPECT_EQ compares doubles exactly, without tolerance. That holds as long as both sides come
  // from the same literal; a figure that is calculated instead could differ in its last bit and
  // fail.
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(actual[i], expected[i]) << "field " << i;
  EXPECT_EQ(k.Voorkeur, 0);
}

TEST(BuiltinTypes, CableNamesAreKeptExactlyWithTheirValues) {
  const auto kabels = BuiltinKabeltypes();
  EXPECT_EQ(kabels[0].Naam, "Vulto 4x1,5 Cu");
  EXPECT_EQ(kabels[5].Naam, "Vulta 4x16 Cu");  // the library's own spelling
  EXPECT_EQ(kabels[6].Naam, "4* 50 VVMvKhsas/Alk 4*6");
  EXPECT_EQ(kabels[6].ShortNaam, "50 Al; 6");
  EXPECT_EQ(kabels[6].TanDelta, 0.07);
  EXPECT_EQ(kabels[6].TInom, 55);
  // Spacing is part of the name: three spaces before 6/10 here, two in entry 13 below. Tidying
  // either name in the table breaks the comparison.
  EXPECT_EQ(kabels[9].Naam, "3* 95 CU XLPE   6/10");
  EXPECT_EQ(kabels[13].Naam, "3x1*630 AL XLPE  6/10 trefoil");
  EXPECT_EQ(kabels[15].Naam, "20kV 3x1x630 Al");
  EXPECT_EQ(kabels[15].Unom, 20);
  EXPECT_EQ(kabels[15].X0, 0.101);
  EXPECT_EQ(kabels[15].Ik1s, 59.85);
  EXPECT_EQ(kabels[15].TR, 90);
  EXPECT_EQ(kabels[15].Loopsnelheid, 168);
  for (const TKabeltype& k : kabels) {
    // These four values hold for all 16 cables, so adding a cable with another resistivity or
    // frequency means changing this loop too.
    EXPECT_EQ(k.G1, 0.5) << k.Naam;
    EXPECT_EQ(k.G2, 0.75) << k.Naam;
    EXPECT_EQ(k.G3, 1) << k.Naam;
    EXPECT_EQ(k.Frequentie, 50) << k.Naam;
  }
}

TEST(BuiltinTypes, TransformerTypesShareTheirWindingAndTapData) {
  const auto trafos = BuiltinTrafotypes();
  const TTrafotype& eerste = trafos[0];
  // The rating is padded to four characters: three spaces before 50 here and one before 1600 in
  // the last entry. Snom gives the same rating divided by 1000, so 50 kVA is 0.05.
  EXPECT_EQ(eerste.Naam, "10250/400 V   50 kVA");
  EXPECT_EQ(eerste.ShortNaam, "50 kVA");
  EXPECT_EQ(eerste.Snom, 0.05);
  EXPECT_EQ(eerste.R0, 0.0576);
  EXPECT_EQ(eerste.Z0, 0.1143);
  EXPECT_EQ(eerste.Ki, 15);
  const TTrafotype& laatste = trafos[12];
  EXPECT_EQ(laatste.Naam, "10250/400 V 1600 kVA");
  EXPECT_EQ(laatste.Uk, 6);
  EXPECT_EQ(laatste.Pk, 14.6);
  EXPECT_EQ(laatste.Ik2s, 38.5);
  EXPECT_EQ(laatste.Tau, 0.4);
  EXPECT_EQ(trafos[9].Ki, 10.5);
  for (const TTrafotype& t : trafos) {
    EXPECT_EQ(t.Unom1, 10.25) << t.Naam;
    EXPECT_EQ(t.Unom2, 0.4) << t.Naam;
    EXPECT_EQ(t.Schak1, sD) << t.Naam;
    EXPECT_EQ(t.Schak2, sYN) << t.Naam;
    EXPECT_EQ(t.Klok, 5) << t.Naam;
    EXPECT_EQ(t.Tapzijde, 1) << t.Naam;
    // Five tap positions, -2 to 2, in steps of 0.25 around the nominal 0. On side 1 with 10.25
    // that spans 9.75 to 10.75.
    EXPECT_EQ(t.Tapgrootte, 0.25) << t.Naam;
    EXPECT_EQ(t.Tapmin, -2) << t.Naam;
    EXPECT_EQ(t.Tapnom, 0) << t.Naam;
    EXPECT_EQ(t.Tapmax, 2) << t.Naam;
    EXPECT_EQ(t.Inul, 0) << t.Naam;
    EXPECT_EQ(t.Zijde_Z0, 0) << t.Naam;
    EXPECT_FALSE(t.Regelbaar) << t.Naam;
  }
}

TEST(BuiltinTypes, FuseTypesCarryTheirCharacteristics) {
  const auto fuses = BuiltinSmeltveiligheidTypes();
  const double tijden[] = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};
  for (const TSmeltveiligheidType& f : fuses) {
    EXPECT_EQ(f.Unom, 0.5) << f.Naam;
    EXPECT_FALSE(f.Driefasig) << f.Naam;
    // The record counts from 1 and tijden from 0, so t[1] pairs with 1000 and t[16] with 0.01. All
    // fuses share these sixteen times and differ in the currents that go with them.
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.t[k], tijden[k - 1]) << f.Naam << " t[" << k << "]";
  }
  EXPECT_EQ(fuses[0].Naam, "IEC 2 A gG");
  EXPECT_EQ(fuses[0].ShortNaam, "IEC 2 A");
  EXPECT_EQ(fuses[0].Inom, 2);
  // I[k] belongs to t[k]: 4.5 at time 1000 and 46 at time 0.01. The current rises as the time
  // falls, so swapping the order of one array alone would turn the curve round.
  EXPECT_EQ(fuses[0].I[1], 4.5);
  EXPECT_EQ(fuses[0].I[16], 46);
  EXPECT_EQ(fuses[15].Naam, "IEC 224 A gG");
  EXPECT_EQ(fuses[15].I[14], 4654.5);
  EXPECT_EQ(fuses[15].I[16], 7289.4);
  EXPECT_EQ(fuses[23].Naam, "50 kVA");
  EXPECT_EQ(fuses[23].Inom, 69);
  EXPECT_EQ(fuses[31].Naam, "1000 kVA");
  EXPECT_EQ(fuses[31].Inom, 1375);
  EXPECT_EQ(fuses[31].I[1], 2762);
  EXPECT_EQ(fuses[31].I[16], 38011);
}

TEST(BuiltinTypes, SpecialLampAndEfficiencyRecords) {
  const TSpecialTrafotype& s = BuiltinSpecialTrafotype();
  EXPECT_EQ(s.Naam, "RLD 100/380");
  EXPECT_EQ(s.Soort, stRelo);
  EXPECT_EQ(s.ShortNaam, "RELO 66 k");
  EXPECT_EQ(s.Snom, 0.066);
  EXPECT_EQ(s.Unom1, 0.38);
  EXPECT_EQ(s.Unom2, 0.38);
  EXPECT_EQ(s.Ukmin, 4);
  EXPECT_EQ(s.Uknom, 4);
  EXPECT_EQ(s.Ukmax, 4);
  EXPECT_EQ(s.Tapzijde, 1);
  EXPECT_EQ(s.Tapgrootte, 0.001);
  EXPECT_EQ(s.Tapmin, -57);
  EXPECT_EQ(s.Tapnom, 0);
  EXPECT_EQ(s.Tapmax, 57);
  EXPECT_EQ(s.Pknom, 0);
  EXPECT_EQ(s.Ki, 0);

  const TOVType& ov = BuiltinOVType();
  EXPECT_EQ(ov.Naam, "onbkend");  // the library's own spelling
  EXPECT_EQ(ov.Unom, 0.23);
  EXPECT_EQ(ov.Inom, 0);
  EXPECT_EQ(ov.Cosnom, 1);

  const auto r = BuiltinRendementTypes();
  EXPECT_EQ(r[0].Naam, "100 %");
  EXPECT_EQ(r[1].Naam, "0,1..1 pu: 95 %");
  EXPECT_EQ(r[2].Naam, "0,1 pu: 93 %; 1 pu: 97 %");
  const double input2[] = {0.05, 0.1, 0.2, 0.3, 1};
  const double output2[] = {0, 93, 95, 96, 97};
  // Input and Output count from 1 as well, so point k is compared with position k - 1 of the local
  // arrays. Input 0.1 gives 93 and input 1 gives 97, the two figures in the name.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(r[2].Input[k], input2[k - 1]);
    EXPECT_EQ(r[2].Output[k], output2[k - 1]);
  }
  EXPECT_EQ(r[1].Input[3], 1);
  EXPECT_EQ(r[1].Output[1], 10);
  EXPECT_EQ(r[0].Output[2], 100);
  EXPECT_EQ(r[0].Output[3], 0);
}

// ---------------------------------------------------------------------------
// GM types

TEST(BuiltinGMTypes, DictionaryHoldsExactlyTheLibraryNames) {
  const std::vector<std::string> names = ExpectedGMNames();
  // Checks the helper before it is used as a yardstick: 28 plain, 83 increased and 14 named types
  // make 125.
  ASSERT_EQ(names.size(), 125u);
  // The count and the loop together prove equality. The loop finds each of the 125 different
  // names, and a count of 125 leaves no room for an extra one.
  EXPECT_EQ(BuiltinGMTypeCount(), 125u);
  for (const std::string& n : names) {
    const TGMType* gm = FindBuiltinGMType(n);
    // An ASSERT, because the lines after it dereference gm; an EXPECT would carry on with a null
    // pointer.
    ASSERT_NE(gm, nullptr) << n;
    EXPECT_EQ(gm->Naam, n);
    EXPECT_EQ(gm->Nr, 0) << n;
    // Working days and weekend days carry the same factors everywhere.
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(gm->Distribution[c].Werkdagfactoren, gm->Distribution[c].Weekenddagfactoren) << n;
    }
    EXPECT_EQ(gm->TrendWerkdagfactoren, gm->TrendWeekenddagfactoren) << n;
    // Components 3 and 4 have to be empty in each type. The consumption types use the first two,
    // the named types only the first.
    for (int c = 3; c <= 4; ++c) {
      EXPECT_EQ(gm->Distribution[c].Gemiddelde, 0) << n;
      EXPECT_EQ(gm->Distribution[c].StandaardDeviatie, 0) << n;
      EXPECT_EQ(gm->Distribution[c].Maandfactoren, TMaandArray{}) << n;
    }
  }
  // "Verhoogd sjv100" is the beginning of "Verhoogd sjv1000", so a lookup by prefix could return
  // one entry for both.
  EXPECT_NE(FindBuiltinGMType("Verhoogd sjv100"), FindBuiltinGMType("Verhoogd sjv1000"));
}

// This differs from the Find functions that search the type lists, where "KABEL x" finds "Kabel
// X". Here a change of case or one extra space gives null.
TEST(BuiltinGMTypes, NamesAreComparedExactlyWithCase) {
  EXPECT_NE(FindBuiltinGMType("Koken"), nullptr);
  EXPECT_EQ(FindBuiltinGMType("koken"), nullptr);
  EXPECT_EQ(FindBuiltinGMType("KOKEN"), nullptr);
  EXPECT_EQ(FindBuiltinGMType("pv"), nullptr);
  EXPECT_EQ(FindBuiltinGMType("PV "), nullptr);
  EXPECT_EQ(FindBuiltinGMType("verhoogd sjv100"), nullptr);
  EXPECT_EQ(FindBuiltinGMType("sjv 500"), nullptr);
  EXPECT_EQ(FindBuiltinGMType(""), nullptr);
}

TEST(BuiltinGMTypes, NamedGlobalsAreTheDictionaryEntries) {
  // The function names do not always follow the dictionary key: gmtLaadpuntVastVermogen stands for
  // "Laadpunt met vermogen". The address comparison fixes which accessor leads to which entry.
  EXPECT_EQ(&gmtKoken(), FindBuiltinGMType("Koken"));
  EXPECT_EQ(&gmtLaadpuntVastVermogen(), FindBuiltinGMType("Laadpunt met vermogen"));
  EXPECT_EQ(&gmtLaadpuntVastVermogenPressimor(), FindBuiltinGMType("Laadpunt met vermogen (Pressimor)"));
  EXPECT_EQ(&gmtEVappartement(), FindBuiltinGMType("EV appartement"));
  EXPECT_EQ(&gmtOpenbaarLaadpunt(), FindBuiltinGMType("Openbaar laadpunt"));
  EXPECT_EQ(&gmtPV(), FindBuiltinGMType("PV"));
}

TEST(BuiltinGMTypes, ConsumptionTypesHaveTwoComponentsWithTheirFactors) {
  const TGMType& sjv = GM("sjv3500");
  EXPECT_EQ(sjv.Indicator, gmBelasting);
  EXPECT_EQ(sjv.DefaultCosPhi, 0.98);
  EXPECT_EQ(sjv.DefaultP, 0);
  EXPECT_EQ(sjv.Correlatie, 0);
  EXPECT_EQ(sjv.Distribution[1].Gemiddelde, 0.816);
  EXPECT_EQ(sjv.Distribution[1].StandaardDeviatie, 0.47);
  EXPECT_EQ(sjv.Distribution[2].Gemiddelde, 0.204);
  EXPECT_EQ(sjv.Distribution[2].StandaardDeviatie, 0.118);
  EXPECT_EQ(GM("sjv100000").Distribution[1].Gemiddelde, 23.32);
  EXPECT_EQ(GM("sjv100000").Distribution[2].StandaardDeviatie, 0.629);

  // Quarter hour -> factor of component 1 and of component 2.
  const struct {
    int k;
    double f1, f2;
  } dag[] = {{1, 0.9, 0}, {56, 0.9, 0}, {57, 0, 1}, {72, 0, 1}, {73, 1, 0}, {96, 1, 0}};
  // Only the edges of the blocks 1..56, 57..72 and 73..96 are sampled, which is enough to catch a
  // block that has shifted by one quarter. Counted from midnight, quarter 57 starts after 56 x 15
  // minutes, at 14:00, and quarter 73 at 18:00. One plain and one increased type stand for both
  // families.
  for (const char* naam : {"sjv500", "Verhoogd sjv9750"}) {
    const TGMType& gm = GM(naam);
    for (const auto& d : dag) {
      EXPECT_EQ(gm.Distribution[1].Werkdagfactoren[d.k], d.f1) << naam << " " << d.k;
      EXPECT_EQ(gm.Distribution[2].Werkdagfactoren[d.k], d.f2) << naam << " " << d.k;
    }
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(gm.Distribution[1].Maandfactoren[m], m == 1 ? 1 : 0.9) << naam << " month " << m;
      EXPECT_EQ(gm.Distribution[2].Maandfactoren[m], m == 7 ? 0.9 : 1) << naam << " month " << m;
    }
    EXPECT_EQ(gm.TrendWerkdagfactoren, TDagKwartierenArray{}) << naam;
    EXPECT_EQ(gm.TrendMaandfactoren, TMaandArray{}) << naam;
  }
}

TEST(BuiltinGMTypes, IncreasedConsumptionFollowsItsRuleRoundedToThreeDecimals) {
  // The means grow in proportion to n: 500 x 0.0002532 = 0.1266, rounded to 0.127. The deviations
  // fit growth with the square root: a hundred times the consumption, from 100 to 10000, takes the
  // first one from 0.204 to 2.036. The second component is a tenth of the first before rounding.
  const struct {
    const char* naam;
    double g1, s1, g2, s2;
  } cases[] = {
      {"Verhoogd sjv100", 0.025, 0.204, 0.003, 0.02},
      {"Verhoogd sjv500", 0.127, 0.455, 0.013, 0.046},
      {"Verhoogd sjv10000", 2.532, 2.036, 0.253, 0.204},
      {"Verhoogd sjv100000", 25.32, 6.44, 2.532, 0.644},
  };
  for (const auto& c : cases) {
    const TGMType& gm = GM(c.naam);
    EXPECT_EQ(gm.Indicator, gmBelasting) << c.naam;
    EXPECT_EQ(gm.DefaultCosPhi, 0.98) << c.naam;
    EXPECT_EQ(gm.Distribution[1].Gemiddelde, c.g1) << c.naam;
    EXPECT_EQ(gm.Distribution[1].StandaardDeviatie, c.s1) << c.naam;
    EXPECT_EQ(gm.Distribution[2].Gemiddelde, c.g2) << c.naam;
    EXPECT_EQ(gm.Distribution[2].StandaardDeviatie, c.s2) << c.naam;
  }
  // The increased type of a group-1 consumption follows the rule, not the
  // measured values of "sjv<n>".
  EXPECT_EQ(GM("Verhoogd sjv500").Distribution[1].Gemiddelde, 0.127);
  EXPECT_EQ(GM("sjv500").Distribution[1].Gemiddelde, 0.117);
}

TEST(BuiltinGMTypes, IncreasedSecondMeanIsTheSameByEitherFactor) {
  // The second component's mean is n x 0.00002532 rounded; the same figure
  // computed with the factor 0.0002532 x 0.1 (one unit in the last place
  // lower) rounds to the same value for every member of the family.
  auto r = [](double x) { return std::nearbyint(x * 1000) / 1000; };
  // The last-place difference could matter only if n x 0.02532 lay on a half. That needs n to be
  // an odd multiple of 12500, such as 12500 or 37500, and the family has no such member.
  const double c = 0.0002532 * 0.1;
  int members = 0;
  // Steps of 50 reach each member, because the family's values are multiples of 100 or 250. Values
  // without a type are passed over.
  for (int n = 50; n <= 100000; n += 50) {
    const TGMType* gm = FindBuiltinGMType("Verhoogd sjv" + std::to_string(n));
    if (gm == nullptr) continue;
    ++members;
    // Exact comparison works after rounding: a whole number divided by 1000 gives the double
    // nearest to that three-decimal figure, the same one its literal gives.
    EXPECT_EQ(gm->Distribution[2].Gemiddelde, r(n * c)) << n;
    EXPECT_EQ(r(n * c), r(n * 0.00002532)) << n;
  }
  // Since missing names are skipped, a lookup that found nothing would pass the loop unnoticed.
  // The count of 28 + 55 = 83 rules that out.
  EXPECT_EQ(members, 83);
}

TEST(BuiltinGMTypes, NamedTypesHaveOneComponentAndTheirShapes) {
  const struct {
    const char* naam;
    TGMIndicator indicator;
    double defaultP, cosPhi, correlatie, gemiddelde, spreiding;
    double dag1, dag57, dag73;  // factors of quarter hours 1..56, 57..72, 73..96
  } cases[] = {
      {"Koken", gmKoken, 0, 1, 0, 20, 0.1, 0, 0, 1},
      {"Warmtepomp", gmWP, 0, 0.9, 0, 100, 0.1, 1, 1, 1},
      {"Laadpunt met vermogen", gmEV, 0, 1, 0, 100, 0.1, 1, 1, 1},
      {"Huislaadpunt", gmEV, 0, 1, 0, 3.49, 58.255, 0.15, 0, 0.15},
      {"Laadpunt met vermogen (Pressimor)", gmEV, 0, 1, 0, 100, 0.1, 1, 0, 1},
      {"EV appartement", gmEV, 5.6, 1, 0, 2.055, 59.547, 1, 0, 1},
      {"EV tussenwoning", gmEV, 9.4, 1, 0, 3.362, 58.752, 1, 0, 1},
      {"EV hoekwoning", gmEV, 9.9, 1, 0, 3.534, 58.647, 1, 0, 1},
      {"EV 2-onder-1kap", gmEV, 12, 1, 0, 4.238, 58.219, 1, 0, 1},
      {"EV vrijstaande", gmEV, 12.1, 1, 0, 4.26, 58.206, 1, 0, 1},
      {"Kantoorlaadpunt", gmEV, 0, 1, 0, 8.143, 55.929, 0, 0.5, 0},
      {"Openbaar laadpunt", gmEV, 0, 1, 0, 8.143, 55.929, 0.5, 0, 0.5},
      {"Openbaar laadpunt (Pressimor)", gmEV, 25.1, 1, 0, 8.143, 55.84, 1, 0, 1},
  };
  // Covers 13 of the 14 named types. PV has a curve that changes within these blocks and is
  // checked in the next test.
  for (const auto& c : cases) {
    const TGMType& gm = GM(c.naam);
    EXPECT_EQ(gm.Indicator, c.indicator) << c.naam;
    EXPECT_EQ(gm.DefaultP, c.defaultP) << c.naam;
    EXPECT_EQ(gm.DefaultCosPhi, c.cosPhi) << c.naam;
    EXPECT_EQ(gm.Correlatie, c.correlatie) << c.naam;
    EXPECT_EQ(gm.Distribution[1].Gemiddelde, c.gemiddelde) << c.naam;
    EXPECT_EQ(gm.Distribution[1].StandaardDeviatie, c.spreiding) << c.naam;
    for (int k : {1, 56}) EXPECT_EQ(gm.Distribution[1].Werkdagfactoren[k], c.dag1) << c.naam << " " << k;
    for (int k : {57, 72}) EXPECT_EQ(gm.Distribution[1].Werkdagfactoren[k], c.dag57) << c.naam << " " << k;
    for (int k : {73, 96}) EXPECT_EQ(gm.Distribution[1].Werkdagfactoren[k], c.dag73) << c.naam << " " << k;
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(gm.Distribution[1].Maandfactoren[m], 1) << c.naam;
    EXPECT_EQ(gm.Distribution[2].Gemiddelde, 0) << c.naam;
    EXPECT_EQ(gm.Distribution[2].Werkdagfactoren, TDagKwartierenArray{}) << c.naam;
    EXPECT_EQ(gm.Distribution[2].Maandfactoren, TMaandArray{}) << c.naam;
    // The indicator alone cannot decide this, since the other gmEV types have no trend. The
    // std::string makes == compare the text; two char pointers would be compared by address.
    const bool trend = c.indicator == gmWP || std::string(c.naam) == "Laadpunt met vermogen";
    if (trend) {
      EXPECT_EQ(gm.TrendWerkdagfactoren[56], 0) << c.naam;
      EXPECT_EQ(gm.TrendWerkdagfactoren[57], -75) << c.naam;
      EXPECT_EQ(gm.TrendWerkdagfactoren[72], -75) << c.naam;
      EXPECT_EQ(gm.TrendWerkdagfactoren[73], 0) << c.naam;
      for (int m = 1; m <= 12; ++m) EXPECT_EQ(gm.TrendMaandfactoren[m], 1) << c.naam;
    } else {
      EXPECT_EQ(gm.TrendWerkdagfactoren, TDagKwartierenArray{}) << c.naam;
      EXPECT_EQ(gm.TrendMaandfactoren, TMaandArray{}) << c.naam;
    }
  }
}

TEST(BuiltinGMTypes, PVCarriesTheSolarDayYearAndTrend) {
  const TGMType& pv = gmtPV();
  EXPECT_EQ(pv.Indicator, gmPV);
  EXPECT_EQ(pv.Correlatie, 1);
  // The mean is negative, where the consumption types have positive ones. A check that assumes
  // positive means would fail on PV.
  EXPECT_EQ(pv.Distribution[1].Gemiddelde, -8.756);
  EXPECT_EQ(pv.Distribution[1].StandaardDeviatie, 15.009);
  const TDagKwartierenArray& dag = pv.Distribution[1].Werkdagfactoren;
  // Samples both sides of the change from zero, at 23/24 and 87/88, and some points between. The
  // factor starts at 0.79 at once instead of rising from near zero.
  EXPECT_EQ(dag[23], 0);
  EXPECT_EQ(dag[24], 0.79);
  EXPECT_EQ(dag[36], 0.983);
  EXPECT_EQ(dag[71], 0.861);
  EXPECT_EQ(dag[87], 0.034);
  EXPECT_EQ(dag[88], 0);
  EXPECT_EQ(pv.Distribution[1].Maandfactoren[1], 1);
  // A factor may exceed 1: month 8 lies 5.3 percent above month 1, so 1 is no upper limit.
  EXPECT_EQ(pv.Distribution[1].Maandfactoren[8], 1.053);
  EXPECT_EQ(pv.Distribution[1].Maandfactoren[12], 0.993);
  // The trend does not cover the same quarters as the day factors. Its edges are at 17 and 80
  // against 24 and 87, so it is just as long, 64 quarters, but starts seven earlier.
  EXPECT_EQ(pv.TrendWerkdagfactoren[16], 0);
  EXPECT_EQ(pv.TrendWerkdagfactoren[17], -0.005);
  EXPECT_EQ(pv.TrendWerkdagfactoren[51], -70.423);
  EXPECT_EQ(pv.TrendWerkdagfactoren[80], -0.054);
  EXPECT_EQ(pv.TrendWerkdagfactoren[81], 0);
  EXPECT_EQ(pv.TrendMaandfactoren[1], 0.254);
  EXPECT_EQ(pv.TrendMaandfactoren[8], 1);
  EXPECT_EQ(pv.TrendMaandfactoren[12], 0.172);
}
