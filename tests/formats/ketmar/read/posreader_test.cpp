// The Ketmar positional frame (tags, unknown data, the sections a version
// reads) and whole networks read across the positional versions: each layout
// of the same records against the newer one, with what a version lacks masked.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entry/loadutils.h"
#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "pos812mask.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;
using testing::PosFixture;
using testing::ReadClean;
using testing::Named;
using testing::PosRead;
using testing::Repeat;
using testing::TextLines;
using TStrings = std::vector<std::string>;
using testing::OldHeadNode;
using testing::NodeTail;
using testing::ReadWith;
using testing::Read94;
using testing::Read95;
using testing::GrowthRecord;
using testing::ProfileLine;
using testing::kTwoNodes;
using testing::BranchHead;
using testing::BranchPresentation;

// ---- 8.6 to 8.8 ----

const std::string kNode30 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1\n";
const std::string kNode25 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
const std::string kCable = "0 0 0 0 0 0.01 Q 2 1\n";
const std::string kCableShort = "0 0 0 0 0 0.01\n";

// The 8.9 fixture with the cable of the older fixtures and their event (a
// reference kind and three parameters).
std::string Nodes89WithCable() {
  const std::string older = testing::PosFixture("nodes88.knf");
  const size_t from = older.find("[CABLE]\n");
  const std::string cable = older.substr(from, older.find("[TEXT]\n") - from);
  return Replaced(testing::PosFixture("nodes89.knf"),
                  {{"[TEXT]\n", cable + "[TEXT]\n"}, {"#2 0.5 3 N1 '' 0 0 0 0", "#2 0.5 3 N1 a-0 4 1 2 3"}});
}

// The same network in the 8.6, 8.7 and 8.8 layouts reads as the 8.9 one with
// the fields a version lacks masked.
TEST(PosRead88Fixtures, SameNetworkAsThe89Layout) {
  for (const int v : {86, 87, 88}) {
    TReadResult r89 = PosReadText(Nodes89WithCable());
    ASSERT_TRUE(r89.Errors.empty()) << r89.Errors[0];
    TReadResult r = PosReadText(testing::PosFixture("nodes" + std::to_string(v) + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    testing::MaskNodes89(*r89.Netwerk, std::to_string(v));
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r89.Netwerk)) << v;
  }
  // What the masks hide is there in the reads of the newer layouts.
  TReadResult r88 = PosReadText(testing::PosFixture("nodes88.knf"));
  EXPECT_EQ(r88.Netwerk->KnoopLijst.at(1)->Installatie.Persoonsafstand, 1.5);
  EXPECT_EQ(r88.Netwerk->KnoopLijst.at(1)->Velden.at(0).Naam, "veld");
  const auto* cable = testing::Named<TKabel>(r88.Netwerk->TakLijst, "K1");
  ASSERT_NE(cable, nullptr);
  EXPECT_EQ(cable->DynModel, static_cast<TChar>('Q'));
  EXPECT_EQ(cable->DynSecties, 2);
  EXPECT_TRUE(cable->DynGeenC);
  TReadResult r86 = PosReadText(testing::PosFixture("nodes86.knf"));
  const TDynamischenGebeurtenis& event = *r86.Netwerk->DynamischenCasusLijst.at(0)->Gebeurtenissen.at(0);
  EXPECT_EQ(event.RefSoort, drQref);
  EXPECT_EQ(event.Parameters[1], 1.0);
  EXPECT_EQ(event.Parameters[3], 3.0);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead88Fixtures, RecordDifferences) {
  const std::string node28 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5\n";
  const std::string node29 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5\n";
  const testing::TFixtureChange cases[] = {
      // Each version skips its own tags, in any letter case; an older tag is
      // unknown data.
      {"nodes88.knf", "NETWORK\n", "NETWORK\nk8.8a\n", ""},
      {"nodes87.knf", "NETWORK\n", "NETWORK\nK8.7A\n", ""},
      {"nodes87.knf", "NETWORK\n", "NETWORK\nK8.6\n", "Onbekende gegevens: K8.6"},
      {"nodes86.knf", "NETWORK\n", "NETWORK\nK8.7\n", "Onbekende gegevens: K8.7"},
      // 8.8 reads 28 node fields and two more while the line goes on; an 8.7
      // node of 25 fields lacks three; 8.7 passes over what follows N_Xe.
      {"nodes88.knf", kNode30, node28, ""},
      {"nodes88.knf", kNode30, node29, ""},
      {"nodes88.knf", kNode30, kNode25, "invalid value;"},
      {"nodes87.knf", kNode25, kNode30, ""},
      // The 8.9 field of three fields in 8.8: three field names.
      {"nodes88.knf", "#3 veld\n", "#3 veld 1 0.5\n", ""},
      // The dynamic model: none in 8.6, each field optional in 8.7, required
      // in 8.8 (a missing model is the range error, a missing count a bad
      // value).
      {"nodes86.knf", kCableShort, kCable, ""},
      {"nodes87.knf", kCable, kCableShort, ""},
      {"nodes87.knf", kCable, "0 0 0 0 0 0.01 Q 2 x\n", "invalid value;"},
      {"nodes88.knf", kCable, "0 0 0 0 0 0.01 Q\n", "invalid value;"},
      // The 8.6 event of seven fields; in 8.7 its fifth is the reference kind
      // and the third parameter is missing. A rejected case fails the read.
      {"nodes86.knf", "a-0 1 2 3 4", "a-0 1 2 3", ""},
      {"nodes87.knf", "a-0 4 1 2 3", "a-0 1 2 3", "invalid value;"},
      // A geographic series reads a first pair: one without points is a bad
      // value.
      {"nodes88.knf", "#2 Tekst in kader\n", "#2 Tekst in kader\n#7\n", "invalid value;"},
      // No [VARIABLES] before 8.9, no [OWN CHARACTERISTIC] before 8.12.
      {"nodes88.knf", "[CASE]\n", "[VARIABLES]\nA=1\n[CASE]\n", "Onbekende gegevens: [VARIABLES]"},
      {"nodes86.knf", "[CASE]\n", "[OWN CHARACTERISTIC]\n#1 Eigen 10 0 100 1\n[CASE]\n",
       "Onbekende gegevens: [OWN CHARACTERISTIC]"},
      // The header and network-level sections of 8.9 are read.
      {"nodes86.knf", "[SELECTION]\n", "[HYPERLINKS]\nhttp://x\n[RAILSYSTEM]\n#1 1 R\n#2 1 2\n[SELECTION]\n", ""},
      {"nodes87.knf", "[SELECTION]\n", "[MUTUAL]\n#1 1 7 0.1 0.2\n[SELECTION]\n", "tweede verbinding niet toegekend;"},
  };
  for (const auto& c : cases) testing::ExpectChangedFixture(c);
}

// What the accepted changes read.
TEST(PosRead88Fixtures, AcceptedValues) {
  const std::string node28 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 1 0.5\n";
  const std::string node29 = "#1 3 0 0 N3 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 1 0.5 1.5\n";
  TReadResult r = PosReadText(Replaced(testing::PosFixture("nodes88.knf"),
                                       {{kNode30, node28},
                                        {"#1 3 0 0 N3 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1\n",
                                         node29},
                                        {"#3 veld\n", "#3 veld v2\n#3\n#3 'v 3'\n"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  const TOwned<TKnooppunt> fresh = CreateKnooppunt(r.Netwerk.get());
  const TKnooppunt& n2 = *r.Netwerk->KnoopLijst.at(1);
  const TKnooppunt& n3 = *r.Netwerk->KnoopLijst.at(2);
  EXPECT_EQ(n2.Installatie.Type_, static_cast<TInstallatieType>(2));
  EXPECT_TRUE(n2.Installatie.Geaard);
  EXPECT_EQ(n2.Installatie.GeleiderAfstand, 0.5);
  EXPECT_EQ(n2.Installatie.Persoonsafstand, fresh->Installatie.Persoonsafstand);
  EXPECT_EQ(n2.Installatie.Ingesloten, fresh->Installatie.Ingesloten);
  EXPECT_EQ(n3.Installatie.Persoonsafstand, 1.5);
  EXPECT_EQ(n3.Installatie.Ingesloten, fresh->Installatie.Ingesloten);
  ASSERT_EQ(n2.Velden.size(), 3u);
  EXPECT_EQ(n2.Velden[1].Naam, "v2");
  EXPECT_EQ(n2.Velden[2].Naam, "v 3");
  EXPECT_EQ(n2.Velden[2].GeleiderAfstand, 0.0);

  // An 8.7 cable ending after its joints' failure frequency keeps the
  // factory's dynamic model; one with the model alone keeps the rest.
  for (const auto& [to, model] : {std::pair{kCableShort, 'P'}, std::pair{std::string("0 0 0 0 0 0.01 Q\n"), 'Q'}}) {
    TReadResult c = PosReadText(Replaced(testing::PosFixture("nodes87.knf"), {{kCable, to}}));
    ASSERT_TRUE(c.Errors.empty()) << c.Errors[0];
    const auto* cable = testing::Named<TKabel>(c.Netwerk->TakLijst, "K1");
    ASSERT_NE(cable, nullptr);
    EXPECT_EQ(cable->DynModel, static_cast<TChar>(model));
    EXPECT_EQ(cable->DynSecties, 1);
    EXPECT_FALSE(cable->DynGeenC);
  }
}

// What ends the read: an 8.8 cable without its dynamic model, a frame's text
// style beyond 8 bits.
TEST(PosRead88Fixtures, RangeErrors) {
  EXPECT_THROW(PosReadText(Replaced(testing::PosFixture("nodes88.knf"), {{kCable, kCableShort}})), ERangeError);
  for (const char* file : {"nodes86.knf", "nodes88.knf"})
    EXPECT_THROW(PosReadText(Replaced(testing::PosFixture(file), {{"Arial 0 0 0 0 0 #", "Arial 200 0 0 0 0 #"}})),
                 ERangeError)
        << file;
}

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

// ---- 8.9 to 8.11 ----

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

// ---- 8.12 to 8.14 ----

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

// The same network in the 8.12, 8.13, 8.14 and 8.15 layouts gives equal
// dumps: installation inline in "#1" or as "#5", short field records, the
// short differential protection with its defaults.
TEST(PosRead814Fixtures, SameNetworkAsThe815Layout) {
  TReadResult r815 = PosReadText(testing::PosFixture("nodes815.knf"));
  ASSERT_TRUE(r815.Errors.empty()) << r815.Errors[0];
  for (const char* v : {"814", "813", "812"}) {
    TReadResult r = PosReadText(testing::PosFixture(std::string("nodes") + v + ".knf"));
    ASSERT_TRUE(r.Errors.empty()) << v << r.Errors[0];
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r815.Netwerk)) << v;
  }
  const TKnooppunt& n2 = *r815.Netwerk->KnoopLijst[1];
  EXPECT_EQ(n2.Installatie.Kp, 0.8);
  EXPECT_EQ(n2.Velden.at(0).Naar, "naar");
  EXPECT_EQ(n2.DifferentiaalBeveiliging.Type_.dId, 20.0);
}

// One record of a fixture changed: what each version takes and rejects.
TEST(PosRead814Fixtures, RecordDifferences) {
  const std::string n814 = "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const testing::TFixtureChange cases[] = {
      // The 26-field 8.14 "#1" in an 8.13 file: the installation is missing.
      {"nodes813.knf", "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 1.5 1 0.5 0.8 1 1 0\n", n814,
       "invalid value;"},
      // 8.14 with 25 fields: the no-voltage-check field is missing.
      {"nodes814.knf", n814, "#1 2 0 0 N2 '' '' 10 1 '' '' 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "invalid value;"},
      // 8.13 has no "A" form of its tag.
      {"nodes813.knf", "NETWORK\n", "NETWORK\nK8.13A\n", "Onbekende gegevens: K8.13A"},
      {"nodes814.knf", "NETWORK\n", "NETWORK\nK8.14A\n", ""},
      // The sections not read yet in these versions are unknown data: the
      // read fails, nothing is dropped silently.
      {"nodes814.knf", "[SELECTION]\n", "[HOME]\n#1 1 0 0 1 2 K1 1 1 '' '' 0 '' '' 0 0 0 0 0 0 A 1 0\n[SELECTION]\n",
       "Onbekende gegevens: [HOME]"},
      {"nodes812.knf", "[SELECTION]\n", "[HOME]\n[SELECTION]\n", "Onbekende gegevens: [HOME]"},
  };
  for (const auto& c : cases) testing::ExpectChangedFixture(c);
}

// 8.14's "#5" may end before the arc protection, which is then False; 8.13
// and 8.12 ignore the tag; an 8.14 "#55" may end after k1.
TEST(PosRead814Fixtures, OptionalTails) {
  TReadResult r = PosReadText(
      Replaced(testing::PosFixture("nodes814.knf"), {{"#55 dtype 1 1 0.1 2 0.2 1 20 0.5", "#55 dtype 1 1 0.1 2 0.2 1 20 0.5 3"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_EQ(r.Netwerk->KnoopLijst[1]->DifferentiaalBeveiliging.k2, 3.0);
  EXPECT_FALSE(r.Netwerk->KnoopLijst[1]->Installatie.Lichtboogbeveiliging);
  TReadResult r13 = PosReadText(Replaced(testing::PosFixture("nodes813.knf"),
                                         {{"#3 veld", "#5 9 9 9 9 9 9 9 9 9 9 9 9 9 9\n#3 veld"}}));
  ASSERT_TRUE(r13.Errors.empty()) << r13.Errors[0];
  EXPECT_EQ(r13.Netwerk->KnoopLijst[1]->Installatie.Kp, 0.8);
}

// ---- 8.15 to 9.1 ----

TEST(PosRead91Frame, TagsAndTheRememberedTag) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  const Case cases[] = {
      {"K9.1", "K9.1A\r\n", {"Onbekende gegevens: K9.1A"}},
      {"K9.1", "K9.0\r\n", {"Onbekende gegevens: K9.0"}},
      {"K9.0", "k9.0a\r\nK9.0\r\n", {}},
      {"K9.0", "K9.1\r\n", {"Onbekende gegevens: K9.1"}},
      {"K8.15", "K8.15a\r\n", {}},
      {"K8.15", "K9.0\r\n[HOME]\r\n#1 1\r\n", {"Onbekende gegevens: K9.0", "Onbekende gegevens: [HOME]",
                                              "Onbekende gegevens: #1"}},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, c.body);
    EXPECT_EQ(r.Errors, c.errors) << c.tag << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.tag << c.body;
  }
  // The tag a file gives is remembered upper-cased, for the element sections
  // of 9.0; another version's tag is not skipped.
  TTextLines lines = TextLines("");
  testing::TNetwerkPtr n = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K90));
  EXPECT_TRUE(SkipTopWord(r, AsciiUpperCase("K9.0a")));
  EXPECT_EQ(r.FileTag, "K9.0A");
  EXPECT_TRUE(SkipTopWord(r, "K9.0"));
  EXPECT_EQ(r.FileTag, "K9.0");
  EXPECT_FALSE(SkipTopWord(r, "K9.1"));
  EXPECT_EQ(r.FileTag, "K9.0");
}

// Every element, secondary and breaker section of these versions is read: a
// record cut short is an invalid object, never unknown data.
TEST(PosRead91Frame, ElementAndSecondarySectionsRead) {
  for (const char* tag : {"K8.15", "K9.0", "K9.1"}) {
    for (const char* header : {"[LOAD]", "[SOURCE]", "[FUSE]", "[CIRCUIT BREAKER]", "[PV]", "[INDICATOR]"}) {
      TReadResult r = PosRead(tag, std::string(header) + "\r\n#1 1\r\n");
      ASSERT_EQ(r.Errors.size(), 1u) << tag << header;
      EXPECT_NE(r.Errors[0].find("invalid value;"), std::string::npos) << tag << header << r.Errors[0];
      EXPECT_EQ(r.Failed, 1);
    }
  }
}

// The revision date is a float truncated toward zero, range-tested before the
// conversion; an empty token is 0 and a bad value.
TEST(PosRead91Frame, RevisionDate) {
  struct Case {
    const char* revisie;
    int expected;  // -1: the range error; -2: rejected as a bad value
  };
  const Case cases[] = {{"12.7", 12},  {"-0.5", 0},     {"65535.9", 65535}, {"-1", -1},
                        {"65536", -1}, {"1e300", -1},  {"''", -2},         {"x", -2}};
  for (const char* tag : {"K8.15", "K9.0", "K9.1"}) {
    for (const Case& c : cases) {
      const std::string body = "[NODE]\r\n" + OldHeadNode("1", c.revisie, NodeTail(tag));
      if (c.expected == -1) {
        EXPECT_THROW(PosRead(tag, body), ERangeError) << tag << c.revisie;
        continue;
      }
      TReadResult r = PosRead(tag, body);
      if (c.expected == -2) {
        ASSERT_EQ(r.Errors.size(), 1u) << tag << c.revisie;
        EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
        continue;
      }
      ASSERT_TRUE(r.Errors.empty()) << tag << c.revisie << r.Errors[0];
      EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Revisiedatum, c.expected) << tag << c.revisie;
    }
  }
  // 9.2 reads a clamped word after its creation time and mutation date.
  TReadResult r92 = PosRead("K9.2", "[NODE]\r\n#1 1 45000 0 70000 0 N1 '' '' 10 1 '' ''" + Repeat("0", 19) + "\r\n");
  ASSERT_TRUE(r92.Errors.empty());
  EXPECT_EQ(r92.Netwerk->KnoopLijst[0]->Revisiedatum, 65535);
}

// Every creation time of the listed kinds is 0 after the read; sheets and
// behaviours keep theirs.
TEST(PosRead91Frame, CreationTimesCleared) {
  TReadResult r = PosReadText(testing::PosFixture("branches91.knf"));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  TReadResult net = PosReadText(testing::PosFixture("net91.knf"));
  ASSERT_TRUE(net.Errors.empty()) << net.Errors[0];
  for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->Creatietijd, 0);
  for (const auto& t : r.Netwerk->TakLijst) EXPECT_EQ(t->Creatietijd, 0) << t->Naam;
  ASSERT_EQ(r.Netwerk->DwTrafoLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst[0]->Creatietijd, 0);
  ASSERT_EQ(net.Netwerk->TekstLijst.size(), 1u);
  EXPECT_EQ(net.Netwerk->TekstLijst[0]->Creatietijd, 0);
  EXPECT_EQ(net.Netwerk->KaderLijst[0]->Creatietijd, 0);
  EXPECT_EQ(net.Netwerk->LegendaLijst[0]->Creatietijd, 0);
}

// The same network in the 8.15, 9.0, 9.1 and 9.2 layouts: equal dumps, with
// the fields a version lacks masked (the feed-in power, the special tap
// table, and the 8.15 capacitances from the extra lines).
TEST(PosRead91Fixtures, SameNetworkAsTheNewerLayout) {
  for (const char* base : {"net", "branches"}) {
    const std::string text92 = testing::PosFixture(std::string(base) + "92.knf");
    for (const char* v : {"91", "90", "815"}) {
      std::string masked = text92;
      if (std::string(base) == "net" && std::string(v) != "91")
        masked = Replaced(masked, {{"vlak 1 2 3", "vlak 1 2 0"}});
      if (std::string(base) == "branches") masked = Replaced(masked, {{"#3 -1 1.9 4.9 0 2 5", ""}});
      TReadResult r92 = PosReadText(masked);
      ASSERT_TRUE(r92.Errors.empty()) << r92.Errors[0];
      if (std::string(base) == "branches" && std::string(v) == "815")
        Named<TTrafo>(r92.Netwerk->TakLijst, "T1")->TrafoType->C1 = 0;
      TReadResult r = PosReadText(testing::PosFixture(std::string(base) + v + ".knf"));
      ASSERT_TRUE(r.Errors.empty()) << base << v << r.Errors[0];
      EXPECT_EQ(r.Failed, 0);
      EXPECT_EQ(testing::DumpNetwerk(*r.Netwerk), testing::DumpNetwerk(*r92.Netwerk)) << base << v;
    }
  }
}

// Two reads of 8.15 files on two threads at once give what they give one
// after the other: the read keeps no state beyond its call.
TEST(PosRead91Fixtures, TwoThreads) {
  const std::string a = testing::PosFixture("net815.knf");
  const std::string b = testing::PosFixture("branches815.knf");
  const std::string dumpA = testing::DumpNetwerk(*PosReadText(a).Netwerk);
  const std::string dumpB = testing::DumpNetwerk(*PosReadText(b).Netwerk);
  for (int round = 0; round < 5; ++round) {
    // The reads run side by side; the dumps (which install the test clock
    // for the process) are made after both have ended.
    TReadResult gotA, gotB;
    std::thread ta([&] { gotA = PosReadText(a); });
    std::thread tb([&] { gotB = PosReadText(b); });
    ta.join();
    tb.join();
    EXPECT_EQ(testing::DumpNetwerk(*gotA.Netwerk), dumpA);
    EXPECT_EQ(testing::DumpNetwerk(*gotB.Netwerk), dumpB);
  }
}

// ---- 9.2 and 9.3 ----

TEST(PosRead92Frame, TagsSkipped) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  const Case cases[] = {
      {"K9.2", "k9.2\r\nK9.2A\r\n", {"Onbekende gegevens: K9.2A"}},
      {"K9.3", "k9.3a\r\nK9.3A\r\n", {}},
      {"K9.3", "K9.2\r\n", {"Onbekende gegevens: K9.2"}},
  };
  for (const Case& c : cases) {
    TReadResult r = PosRead(c.tag, c.body);
    EXPECT_EQ(r.Errors, c.errors) << c.tag << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.tag << c.body;
  }
}

// The sink of 9.2/9.3 parks bare numbers in the slots the number resolution
// reads; a list record replaces the list of an earlier one of its tag, where
// 9.5 adds role lines up.
TEST(PosRead92Frame, ReferenceSink) {
  TTextLines lines = TextLines("");
  testing::TNetwerkPtr n = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  TOwned<TTrafo> t = CreateTrafo(n.get(), nullptr, nullptr);
  {
    TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K93));
    ParkReference(r, *t, "meestertrafo", {false, 1}, 5);
    ParkReference(r, *t, "spanningsregelknooppunt", {true, 1}, 7);
    ParkReference(r, *t, "aardingsknooppunt1", {false, 2}, 0);
    for (const char* record : {"3", "4"}) {
      TPosRefList list(r, *t, "differentiaalbeveiligingvermogenschakelaar", 1);
      list.Add(record);
      list.Add("0");
    }
    ParkAccumulated(r, *t, "reservevermogenschakelaar", 2, "4");
    ParkAccumulated(r, *t, "reservevermogenschakelaar", 2, "7");
  }
  EXPECT_EQ(t->DevInt[1], 5);
  EXPECT_EQ(t->DevReal[1], 7.0);
  EXPECT_EQ(t->DevInt[2], 0);
  EXPECT_EQ(CheckedCast<TParkedLines>(t->DevObject[1].Parked.get())->Lines, (TStringList{"4", "0"}));
  EXPECT_EQ(t->DevString[2], " 4 7");

  TOwned<TTrafo> t95 = CreateTrafo(n.get(), nullptr, nullptr);
  {
    TPosReader r(lines, *n, errors, failed, 0, PositionalReadOf(K95));
    ParkReference(r, *t95, "meestertrafo", {false, 1}, 5);
    ParkReference(r, *t95, "aardingsknooppunt1", {false, 2}, 0);
    for (const char* record : {"3", "4"}) {
      TPosRefList list(r, *t95, "differentiaalbeveiligingvermogenschakelaar", 1);
      list.Add(record);
      list.Add("0");
    }
  }
  EXPECT_EQ(t95->DevInt[1], 0);
  EXPECT_EQ(CheckedCast<TParkedLines>(t95->DevObject[1].Parked.get())->Lines,
            (TStringList{"meestertrafo=5", "differentiaalbeveiligingvermogenschakelaar=3",
                         "differentiaalbeveiligingvermogenschakelaar=4"}));
}

TEST(PosRead92Sections, ProfilesSelectionsVariants) {
  // A profile of sort -289 reads 289 factors here, 288 in 9.5.
  const std::string profile = "[PROFILE]\r\n#1 1 P ''\r\n#2 -289" + Repeat("0.5", 288) + " 0.25\r\n";
  for (const char* tag : {"K9.2", "K9.3", "K9.5"}) {
    TReadResult r = PosRead(tag, profile);
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 1u) << tag;
    EXPECT_EQ(r.Netwerk->PatroonLijst[0]->PatroonType->f[289] == 0.25, std::string(tag) != "K9.5") << tag;
  }
  // Two empty selections of one name: both kept here, one in 9.5.
  for (const auto& [tag, count] : {std::pair{"K9.2", 2u}, {"K9.3", 2u}, {"K9.5", 1u}}) {
    TReadResult r = PosRead(tag, "[SELECTION]\r\n#1 S\r\n#1 S\r\n");
    EXPECT_EQ(r.Netwerk->SelectieLijst.size(), count) << tag;
  }
  // A variant of four fields keeps two, without message; a quote stays.
  for (const char* tag : {"K9.2", "K9.3"}) {
    TReadResult r = PosRead(tag, "[VARIANT]\r\n#1 V'1 'd MESSAGE: m' boodschap S1\r\n[SCENARIO]\r\n#1 S d m V\r\n");
    EXPECT_TRUE(r.Errors.empty()) << tag;
    ASSERT_EQ(r.Netwerk->VariantLijst.size(), 1u) << tag;
    const TVariant& v = *r.Netwerk->VariantLijst[0];
    EXPECT_EQ(v.Naam, "V'1");
    EXPECT_EQ(v.Omschrijving, "d MESSAGE: m");
    EXPECT_EQ(v.Melding, "");
    EXPECT_EQ(v.Scenarios, "");
    ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u) << tag;
    EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Melding, "");
    EXPECT_EQ(r.Netwerk->ScenarioLijst[0]->Varianten, "");
  }
}

TEST(PosRead92Fixtures, Network) {
  const std::string text93 = testing::PosFixture("net93.knf");
  TReadResult r93 = PosReadText(text93);
  TReadResult r92 = PosReadText(testing::PosFixture("net92.knf"));
  EXPECT_TRUE(r93.Errors.empty());
  EXPECT_TRUE(r92.Errors.empty());
  // Apart from the icon 9.2 ignores, one network.
  TReadResult plain = PosReadText(Replaced(text93, {{"#6 icoon 255 0 1 2\r\n", ""}}));
  EXPECT_EQ(testing::DumpNetwerk(*r92.Netwerk), testing::DumpNetwerk(*plain.Netwerk));
  EXPECT_EQ(r93.Netwerk->KnoopLijst[2]->Icoon.Tekst, "icoon");
  EXPECT_EQ(r93.Netwerk->VariantLijst[0]->Melding, "");
}

// ---- 9.4 and 9.5 ----

TEST(PosReadFrame, TagAndNetworkOnly) {
  const std::pair<TReaderEntry, std::string> cases[] = {
      {ReaderOf(K95), "K9.5\nNETWORK\n"},
      {ReaderOf(K94), "K9.4a\nNETWORK\nk9.4a\n"},
  };
  for (const auto& [entry, text] : cases) {
    TReadResult r = ReadWith(entry, TextLines(text));
    EXPECT_EQ(r.Failed, 0) << text;
    EXPECT_TRUE(r.Errors.empty()) << text;
    // The positional files store no GUIDs.
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile) << text;
  }
}

TEST(PosReadFrame, UnknownData) {
  struct Case {
    const char* tag;
    std::string body;
    TStrings errors;
  };
  const Case cases[] = {
      // Not dispatched: the header and each record line under it.
      {"K9.5", "[HOME]\n#1 1\n#2 x\n",
       {"Onbekende gegevens: [HOME]", "Onbekende gegevens: #1", "Onbekende gegevens: #2"}},
      // Another version's tag is reported; "[]" and this version's tags are not.
      {"K9.5", "K9.4\n[]\nk9.5a\nnetwork\n", {"Onbekende gegevens: K9.4"}},
      // 9.4 knows "[COMMENT]", not "[COMMENTS]".
      {"K9.4", "[COMMENTS]\n[COMMENT]\nx\n", {"Onbekende gegevens: [COMMENTS]"}},
      // A line that starts with a TAB has an empty first word.
      {"K9.5", "\tx\n", {"Onbekende gegevens: "}},
      // Lower case is a header; a blank inside the brackets is none.
      {"K9.5", "[sheet]\n#1 1 a 0 0 100 100\n[ SHEET]\n#1 2 b 0 0 100 100\n",
       {"Onbekende gegevens: [ SHEET]", "Onbekende gegevens: #1"}},
  };
  for (const Case& c : cases) {
    TReaderEntry entry = std::string_view(c.tag) == "K9.4" ? ReaderOf(K94) : ReaderOf(K95);
    TReadResult r = ReadWith(entry, TextLines(std::string(c.tag) + "\nNETWORK\n" + c.body));
    EXPECT_EQ(r.Errors, c.errors) << c.body;
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1) << c.body;
  }
}

// The header table is filled with the positional header texts.
TEST(PosReadFrame, HeaderTableUsesThePositionalHeaders) {
  const std::set<std::string> known = {"[OPTIONS]",      "[CASE]",          "[PROPERTIES]",   "[COMMENT]",
                                       "[HYPERLINKS]",   "[VARIABLES]",     GedragHeader(),   GroeiHeader(),
                                       PatroonHeader(),  SheetHeader(), KnooppuntHeader(), TekstHeader(), KaderHeader(), LegendaHeader(), TakHeader(Link), TakHeader(Verbinding),     SelectieHeader(), VariantHeader(),
                                       ScenarioHeader(), DynamischenCasusHeader(), EigenKarakteristiekHeader(),
                                       ElementHeader(Netvoeding), ElementHeader(SynGen), ElementHeader(SynMot),
                                       ElementHeader(AsynGen), ElementHeader(AsynMot), "[ASYNCHRONOUS MOTORGROUP]",
                                       TakHeader(Kabel), TakHeader(SmoorSpoel), TakHeader(Trafo), TakHeader(SpecialTrafo), DwTrafoHeader(), RailSysteemHeader(), MutueelHeader(),
                                       ElementHeader(Belasting), ElementHeader(TrafoBel), ElementHeader(Condensator),
                                       ElementHeader(Spoel), ElementHeader(Nultrafo), ElementHeader(Windturbine),
                                       ElementHeader(Accu), ElementHeader(PV),
                                       SecundairHeader(Meetveld), SecundairHeader(LastSchakelaar),
                                       SecundairHeader(SmeltVeiligheid), SecundairHeader(VermogenSchakelaar),
                                       SecundairHeader(Verklikker)};
  // Every header of both versions is read: none is left as unknown data.
  for (const TPosVersion* v : {&PositionalReadOf(K94), &PositionalReadOf(K95)}) {
    std::set<std::string> read;
    for (const TPosSection& s : v->Sections)
      if (v->Version >= s.First && v->Version <= s.Last) read.insert(std::string(s.Header));
    EXPECT_EQ(read, known);
  }
}

TEST(PosReadVersions, TheSameRecordsGiveTheSameNetwork) {
  const std::string body =
      "[PROPERTIES]\nCUSTOMER=K\n[LOADBEHAVIOUR]\n#1 5 Huis 50 40\n[LOADGROWTH]\n" + GrowthRecord(2, 1.5, "E") +
      "[PROFILE]\n#1 4 P\n" + ProfileLine(24, 24) + "[SHEET]\n#1 1 Een 0 0 100 100\n#2 c\n"
      "[DYNAMIC CASE]\n#1 D o\n[OWN CHARACTERISTIC]\n#1 K 10 0 1 2\n";
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  EXPECT_EQ(r94.Failed, 0);
  EXPECT_EQ(r95.Failed, 0);
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
}

// The same small drawn network in both layouts gives the same model.
TEST(PosReadVersions, NodesTextsLinksAndLines) {
  const std::string body = kTwoNodes + "[TEXT]\n#1 1 45000 0 0 0\n#2 Hallo\n#9 1 40 40 0 10 Arial 0 0\n[LINK]\n" +
                           BranchHead(1, "1 2") + " 1 1 400 16\n" + BranchPresentation("1", "# 0 0 ## 100 0") +
                           "[LINE]\n" + BranchHead(1, "1 2") + " 0\n#2 0.1 0.2 0.3 0 0 0 200 0 150 10 40 80 160 1\n#7 1 2\n" +
                           BranchPresentation("1", "# 0 0 ## 100 0");
  TReadResult r94 = Read94(body);
  TReadResult r95 = Read95(body);
  EXPECT_EQ(r94.Failed, 0);
  EXPECT_EQ(r95.Errors, TStrings{});
  EXPECT_EQ(r95.Netwerk->TakLijst.size(), 2u);
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
}

// A small network of every kind read so far, in the layout of each version.
TEST(PosReadFixtures, ReadCleanThroughTheEntries) {
  const std::pair<TReaderEntry, const char*> fixtures[] = {{ReaderOf(K94), "ketmar/pos/net94.knf"},
                                                               {ReaderOf(K95), "ketmar/pos/net95.knf"}};
  for (const auto& [entry, name] : fixtures) {
    const TTextLines lines = testing::FixtureLines(name);
    ASSERT_FALSE(lines.empty()) << name;
    TReadResult r = ReadWith(entry, lines);
    EXPECT_EQ(r.Errors, TStrings{}) << name;
    EXPECT_EQ(r.Failed, 0) << name;
    const testing::TCounts c = testing::CountObjects(*r.Netwerk);
    const testing::TCounts expected = {{"sheets", 1}, {"nodes", 3}, {"branches", 2}, {"texts", 1}, {"frames", 1},
                                       {"legends", 1}, {"selections", 1}, {"variants", 1}, {"scenarios", 1},
                                       {"dynamic cases", 1}, {"own characteristics", 1}, {"behaviours", 1},
                                       {"growths", 1}, {"profiles", 1}, {"cases", 1}};
    for (const auto& [kind, count] : expected) EXPECT_EQ(c.at(kind), count) << name << " " << kind;
    EXPECT_EQ(r.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 5u) << name;
    EXPECT_EQ(r.Netwerk->VariantLijst[0]->Melding, "m") << name;
    EXPECT_EQ(r.Netwerk->DynamischenCasusLijst[0]->Gebeurtenissen.size(), 1u) << name;
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_FALSE(k->Presentaties.at(0)->Unplaced) << name;
    for (const auto& t : r.Netwerk->TakLijst) EXPECT_FALSE(t->Presentaties.at(0)->Unplaced) << name;
  }
}

// ReadCoordinates in both forms: a blank rest is nothing, or a bad value
// when a first pair is read before the test.
TEST(PosReadCore, CoordinatesInBothForms) {
  struct Case {
    const char* rest;
    bool pairFirst;
    size_t points;
    bool bad;
  };
  const Case cases[] = {
      {"", false, 0, false},       {"  ", false, 0, false},    {"", true, 0, true},
      {"1 2 3,5 4", false, 2, false}, {"1 2 3,5 4", true, 2, false}, {"1 2 3", false, 1, true},
      {"1 x 3 4", true, 0, true},
  };
  for (const Case& c : cases) {
    bool bad = false;
    TFieldCursor cursor(c.rest, bad);
    TGeoSerie serie;
    ReadCoordinates(cursor, serie, c.pairFirst);
    EXPECT_EQ(serie.size(), c.points) << c.rest << " " << c.pairFirst;
    EXPECT_EQ(bad, c.bad) << c.rest << " " << c.pairFirst;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
