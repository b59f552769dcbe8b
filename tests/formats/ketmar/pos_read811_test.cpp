// The positional readers of Ketmar 8.9, 8.10 and 8.11 so far (frame,
// header and network-level sections, sheets, nodes, links, lines, texts,
// frames and legends, and 8.9's [PROTECTION]): the node layouts against the
// 8.12 one, the frame tags, the geographic series that read a first pair up
// to 8.10, the variant items without remark, the sections not read yet
// failing the read, and the protections spread onto breakers or a node.
#include <gtest/gtest.h>

#include <string>

#include "formats/ketmar/read/possections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "pos812mask.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

// The same network in the 8.9, 8.10 and 8.11 layouts reads as the 8.12 one
// with the fields a version lacks masked.
TEST(PosRead811Fixtures, SameNetworkAsThe812Layout) {
  for (const uint8_t v : {9, 10, 11}) {
    TReadResult r812 = PosReadText(testing::PosFixture("nodes812.knf"));
    ASSERT_TRUE(r812.Errors.empty()) << r812.Errors[0];
    testing::MaskNodes812(*r812.Netwerk, "8" + std::to_string(v));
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
      {"nodes811.knf", "[SELECTION]\n", "[CABLE]\n[SELECTION]\n", ""},
      {"nodes89.knf", "[SELECTION]\n", "[HOME]\n[SELECTION]\n", "Onbekende gegevens: [HOME]"},
      // [PROTECTION] is known in 8.9: a group without breakers is dropped
      // silently, a bad value reported.
      {"nodes89.knf", "[SELECTION]\n", "[PROTECTION]\n#1 1 0 0 '' 0 1 1 1 1 1 D\n#2 5\n[SELECTION]\n", ""},
      {"nodes89.knf", "[SELECTION]\n", "[PROTECTION]\n#1 3 0 x '' 0 1 1 1 1 1 D\n[SELECTION]\n",
       "Differentiaalbeveiliging 3: invalid value;"},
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

// ---- [PROTECTION] of 8.9 ----

// Breakers made by the factories on links between nodes of the given
// voltages, stored under 1, 2, ... as the breaker section would have; then
// the [PROTECTION] records read behind the header.
struct TProtectionNet {
  testing::TNetwerkPtr Netwerk = testing::NewNetwerk();
  TOwnedList<TKnooppunt> Knopen;
  TOwnedList<TLink> Links;
  TOwnedList<TVermogenSchakelaar> Schakelaars;
  TStringList Errors;
  uint8_t Failed = 0;

  TKnooppunt* Knoop(double Unom) {
    Knopen.push_back(CreateKnooppunt(Netwerk.get()));
    Knopen.back()->Unom = Unom;
    return Knopen.back().get();
  }
  // One breaker per voltage, each at side 1 of a link of its own (its node
  // is Knopen[2 * i]).
  TProtectionNet(std::initializer_list<double> Unoms) {
    for (const double u : Unoms) {
      TKnooppunt* first = Knoop(u);
      Links.push_back(CreateLink(Netwerk.get(), first, Knoop(u)));
      Schakelaars.push_back(CreateVermogenSchakelaar(Netwerk.get(), Links.back().get(), 1));
    }
  }
  void Read(const std::string& Records) {
    const TTextLines lines = testing::TextLines(Records);
    TPosReader r(lines, *Netwerk, Errors, Failed, 0, PositionalReadOf(K89));
    for (size_t i = 0; i < Schakelaars.size(); ++i)
      r.Tables().VermogenSchakelaarIndex.Set(static_cast<int32_t>(i + 1), Schakelaars[i].get());
    pos::ReadProtectionSection(r);
  }
  TBeveiligingDifferentiaal& D(size_t I) { return Schakelaars[I]->Differentiaal; }
};

// Two breakers of 10 and 0.4 kV: each gets the settings scaled from 0.4 kV
// to its own voltage and the other as its measuring point; a later
// protection over the same breakers finds them taken.
TEST(PosRead89Protection, BreakerGroupsScaledToTheLowestVoltage) {
  TProtectionNet n{10, 0.4};
  n.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D1\n#2 1 2 99\n#8 Type=X\n#10 noot\n"
         "#1 2 0 0 '' 0 7 7 7 7 7 D2\n#2 2 1\n");
  ASSERT_TRUE(n.Errors.empty()) << n.Errors[0];
  EXPECT_TRUE(n.D(0).Aanwezig);
  EXPECT_FALSE(n.D(0).Actief);
  EXPECT_DOUBLE_EQ(n.D(0).Type_.dIgroot, 4.0);
  EXPECT_DOUBLE_EQ(n.D(0).Type_.dIgroter, 8.0);
  EXPECT_DOUBLE_EQ(n.D(1).Type_.dIgroot, 100.0);
  EXPECT_DOUBLE_EQ(n.D(1).Type_.Tgroot, 0.1);
  EXPECT_EQ(n.D(1).Type_.Naam, "D1");
  EXPECT_EQ(n.D(1).k1, 0.5);
  EXPECT_EQ(n.D(0).AndereMeetpunten, (TRefList<TSecundair>{n.Schakelaars[1].get()}));
  EXPECT_EQ(n.D(1).AndereMeetpunten, (TRefList<TSecundair>{n.Schakelaars[0].get()}));
  EXPECT_EQ(n.Schakelaars[1]->Bijzonderheden, (TStringList{"Type=X"}));
  EXPECT_EQ(n.Schakelaars[1]->Notitie, "noot");
}

// Three breakers on 10 kV nodes protect the first node; their own settings
// stay unset. With every node protected already the group is dropped
// silently.
TEST(PosRead89Protection, BusbarGroupsGoToTheNode) {
  TProtectionNet n{10, 10, 10};
  n.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 ''\n#2 1 2 3\n#8 Type=A\n#8 //type=B\n#8 Type=A\n");
  ASSERT_TRUE(n.Errors.empty()) << n.Errors[0];
  const TKnooppuntDifferentiaalBeveiliging& d = n.Knopen[0]->DifferentiaalBeveiliging;
  EXPECT_TRUE(d.Aanwezig && d.Actief);
  EXPECT_EQ(d.Type_.Naam, "A;B");
  EXPECT_EQ(d.Type_.dIgroot, 100.0);
  EXPECT_EQ(d.VermogenSchakelaars.size(), 3u);
  EXPECT_EQ(n.Knopen[0]->Bijzonderheden.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(n.D(i).Aanwezig) << i;

  TProtectionNet full{10, 10, 10};
  for (auto& k : full.Knopen) k->DifferentiaalBeveiliging.Aanwezig = true;
  full.Read("#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2 3\n");
  EXPECT_TRUE(full.Errors.empty());
  EXPECT_TRUE(full.Knopen[0]->DifferentiaalBeveiliging.VermogenSchakelaars.empty());
  EXPECT_FALSE(full.D(0).Aanwezig);
}

// A bad value, even in a field read and dropped, is the one message; a
// breaker whose node has no voltage keeps the settings unscaled.
TEST(PosRead89Protection, BadValuesAndNodesWithoutVoltage) {
  TProtectionNet n{10, 0.4};
  n.Read("#1 3 x 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2\n");
  EXPECT_EQ(n.Errors, (TStringList{"Differentiaalbeveiliging 3: invalid value;"}));
  EXPECT_EQ(n.Failed, 1);
  EXPECT_FALSE(n.D(0).Aanwezig);

  TProtectionNet z{0, 10};
  z.Read("#2 1 2\n#1 1 0 0 '' 0 100 0.1 200 0.2 0.5 D\n#2 1 2\n");
  ASSERT_TRUE(z.Errors.empty()) << z.Errors[0];
  EXPECT_EQ(z.D(0).Type_.dIgroot, 100.0);
  EXPECT_EQ(z.D(1).Type_.dIgroot, 0.0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
