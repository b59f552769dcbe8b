// The positional readers of Ketmar 8.9, 8.10 and 8.11 so far (frame,
// header and network-level sections, sheets, nodes, links, lines, texts,
// frames and legends): the node layouts against the 8.12 one, the frame
// tags, the geographic series that read a first pair up to 8.10, the variant
// items without remark, and the sections not read yet failing the read.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "netdump.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

// The 8.12 network with what an older version does not carry put back to
// what that version reads: the field's destination and information (and
// before 8.11 its kind), the items' remarks and the own characteristics;
// in 8.9 also the customer, the differential protection and Kb to Kt.
void MaskFor(TNetwerk& N, uint8_t Version) {
  for (const auto& k : N.KnoopLijst) {
    for (TKnooppuntVeld& v : k->Velden) {
      v.Naar.clear();
      v.Info.clear();
      if (Version < 11) v.Soort.clear();
    }
    if (Version < 10) {
      const TKnooppunt& plain = *N.KnoopLijst[0];  // no customer, no protection
      k->Klant = plain.Klant;
      k->DifferentiaalBeveiliging = plain.DifferentiaalBeveiliging;
      k->Installatie.Kb = 0.5;
      k->Installatie.Kp = 0.0;
      k->Installatie.Kpmax = true;
      k->Installatie.Kt = 1.0;
    }
  }
  for (const auto& v : N.VariantLijst)
    for (const auto& i : v->Items) i->Opmerking.clear();
  for (const auto& s : N.ScenarioLijst)
    for (const auto& i : s->Items) i->Opmerking.clear();
  N.EigenKarakteristiekLijst.clear();
}

// The same network in the 8.9, 8.10 and 8.11 layouts reads as the 8.12 one
// with the fields a version lacks masked.
TEST(PosRead811Fixtures, SameNetworkAsThe812Layout) {
  for (const uint8_t v : {9, 10, 11}) {
    TReadResult r812 = PosReadText(testing::PosFixture("nodes812.knf"));
    ASSERT_TRUE(r812.Errors.empty()) << r812.Errors[0];
    MaskFor(*r812.Netwerk, v);
    TReadResult r = PosReadText(testing::PosFixture("nodes8" + std::to_string(v) + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << +v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r812.Netwerk)) << +v;
  }
  // 8.9: thirty "#1" fields, Kb to Kt at their defaults, "#4" and "#55"
  // passed over.
  TReadResult r89 = PosReadText(testing::PosFixture("nodes89.knf"));
  const TKnooppunt& n2 = *r89.Netwerk->KnoopLijst[1];
  EXPECT_EQ(n2.Installatie.Persoonsafstand, 1.5);
  EXPECT_EQ(n2.Installatie.Kb, 0.5);
  EXPECT_EQ(n2.Installatie.Kp, 0.0);
  EXPECT_FALSE(n2.DifferentiaalBeveiliging.Aanwezig);
  EXPECT_TRUE(r89.Netwerk->KnoopLijst[2]->Klant.EAN.empty());
  // 8.10 reads them; its field has no kind.
  TReadResult r810 = PosReadText(testing::PosFixture("nodes810.knf"));
  const TKnooppunt& m2 = *r810.Netwerk->KnoopLijst[1];
  EXPECT_EQ(m2.Installatie.Kp, 0.8);
  EXPECT_TRUE(m2.DifferentiaalBeveiliging.Aanwezig);
  EXPECT_EQ(m2.Velden.at(0).GeleiderAfstand, 0.5);
  EXPECT_TRUE(m2.Velden.at(0).Soort.empty());
  EXPECT_EQ(r810.Netwerk->KnoopLijst[2]->Klant.EAN, "ean");
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead811Fixtures, RecordDifferences) {
  const std::string node30 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1\n";
  const std::string node34 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1 0.5 0.8 1 1\n";
  const std::string frame = "#2 Tekst in kader\n";
  const testing::TFixtureChange cases[] = {
      // 8.9 has no "A" form of its tag; 8.10 and 8.11 have.
      {"nodes89.knf", "NETWORK\n", "NETWORK\nK8.9A\n", "Onbekende gegevens: K8.9A"},
      {"nodes810.knf", "NETWORK\n", "NETWORK\nK8.10\n", ""},
      {"nodes811.knf", "NETWORK\n", "NETWORK\nK8.11A\n", ""},
      // A node of thirty fields in 8.10 lacks Kb to Kt; 8.9 ignores more.
      {"nodes810.knf", node34, node30, "invalid value;"},
      {"nodes89.knf", node30, node34, ""},
      // The 8.11 field of four fields in 8.10: the kind is no installation type.
      {"nodes810.knf", "#3 veld 1 0.5", "#3 veld soort 1 0.5", "invalid value;"},
      // Up to 8.10 a geographic series reads a first pair: one without
      // points is a bad value; 8.11 keeps an empty series.
      {"nodes810.knf", "#7 5.1 52.1 5.2 52.2", "#7", "invalid value;"},
      {"nodes89.knf", frame, frame + "#7\n", "invalid value;"},
      {"nodes811.knf", frame, frame + "#7\n", ""},
      // Items have no remark before 8.12 and their date is an integer.
      {"nodes811.knf", "#2 45000 N1 1", "#2 45000 N1 1 opm", "Variant Var: invalid value;"},
      {"nodes811.knf", "#2 45000 N1 1", "#2 45000.5 N1 1", "Variant Var: invalid value;"},
      {"nodes810.knf", "#2 45000 N2 5 1", "#2 45000 N2 5 1 opm", "Scenario Scen: invalid value;"},
      // A frame's text style is clamped in these versions.
      {"nodes89.knf", "Arial 0 0 0 0 0 #", "Arial 200 0 0 0 0 #", ""},
      // [VARIABLES] is known; [OWN CHARACTERISTIC] came with 8.12; the
      // sections not read yet are unknown data.
      {"nodes89.knf", "[CASE]\n", "[VARIABLES]\nA=1\n[CASE]\n", ""},
      {"nodes811.knf", "[CASE]\n", "[OWN CHARACTERISTIC]\n#1 Eigen 10 0 100 1\n[CASE]\n",
       "Onbekende gegevens: [OWN CHARACTERISTIC]"},
      {"nodes811.knf", "[SELECTION]\n", "[CABLE]\n[SELECTION]\n", "Onbekende gegevens: [CABLE]"},
      {"nodes89.knf", "[SELECTION]\n", "[CIRCUIT BREAKER]\n[SELECTION]\n",
       "Onbekende gegevens: [CIRCUIT BREAKER]"},
  };
  for (const auto& c : cases) testing::ExpectChangedFixture(c);
}

// What the accepted changes read: an empty series kept in 8.11, the frame's
// text style clamped, the variables kept.
TEST(PosRead811Fixtures, AcceptedValues) {
  TReadResult r = PosReadText(Replaced(testing::PosFixture("nodes811.knf"),
                                       {{"#7 5.1 52.1 5.2 52.2", "#7"}, {"Arial 0 0 0 0 0 #", "Arial 200 0 0 0 0 #"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const auto* line = testing::Named<TVerbinding>(r.Netwerk->TakLijst, "V1");
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GeoSeriesLijst.size(), 1u);
  EXPECT_TRUE(line->GeoSeriesLijst[0].empty());
  EXPECT_EQ(CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst.at(0)->Presentaties.at(0).get())->TekstStijl, 127);
  TReadResult v = PosReadText(Replaced(testing::PosFixture("nodes89.knf"), {{"[CASE]\n", "[VARIABLES]\nA=1\n[CASE]\n"}}));
  EXPECT_EQ(v.Netwerk->Variabelen, (TStringList{"A=1"}));
}

// "[PROTECTION]" is 8.9's own section: in 8.10 and 8.11 it is unknown data,
// reported line by line.
TEST(PosRead811Fixtures, ProtectionUnknownAfter89) {
  for (const char* file : {"nodes810.knf", "nodes811.knf"}) {
    TReadResult r = PosReadText(Replaced(testing::PosFixture(file),
                                         {{"[SELECTION]\n", "[PROTECTION]\n#1 1 D1 '' 1 0.1 2 0.2\n#2 1 2\n[SELECTION]\n"}}));
    EXPECT_EQ(r.Errors, (TStringList{"Onbekende gegevens: [PROTECTION]", "Onbekende gegevens: #1",
                                     "Onbekende gegevens: #2"}))
        << file;
    EXPECT_EQ(r.Failed, 1) << file;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
