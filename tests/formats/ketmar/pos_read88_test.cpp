// The positional readers of Ketmar 8.6, 8.7 and 8.8 (frame, header and
// network-level sections, sheets, nodes, links, lines, cables, texts, frames
// and legends): the same network in each layout against the 8.9 one, the
// frame tags, the node "#1" of 25 or 28 to 30 fields, the field names of
// "#3", the cable's dynamic model, the 8.6 event with its reference kind last.
#include <gtest/gtest.h>

#include <string>

#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "pos812mask.h"
#include "platform/errors.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;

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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
