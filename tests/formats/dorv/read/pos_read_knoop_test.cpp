// The Dorv positional nodes of every positional version.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12.h"
#include "pos_v7_8.h"
#include "pos_v8_0.h"
#include "pos_v8_3.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8 {

using namespace testing::v7_8;

// A node "#1" of 21 fields, the last its GY; Tail follows it.
std::string Node(const std::string& Nr, const std::string& Tail) {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + Tail + "\n";
}

TEST(DorvPosRead78, NodeTailPerVersion) {
  struct Case {
    const TVersion* V;
    const char* Tail;
    bool Accepted;
    double Faalfrequentie;
  };
  const Case cases[] = {
      // Without the final Boolean every version rejects the node.
      {&k78, "", false, 0}, {&k79, "", false, 0}, {&k710, "", false, 0}, {&k711, "", false, 0},
      // Any valid Boolean word, not kept; 7.8 and 7.9 have no failure
      // frequency, so a token behind the Boolean is passed over.
      {&k78, " ONWAAR", true, 0}, {&k79, " 1 0,5", true, 0}, {&k78, " ja", false, 0},
      // 7.10 reads it only when the line goes on; 7.11 requires it.
      {&k710, " True", true, 0}, {&k710, " True 0,5", true, 0.5}, {&k710, " True x", false, 0},
      {&k711, " True", false, 0}, {&k711, " True 0.25", true, 0.25},
  };
  for (const Case& c : cases) {
    const TReadResult r = Read(*c.V, "[NODE]\n" + Node("7", c.Tail));
    const std::string what = std::string(c.V->Tag) + " '" + c.Tail + "'";
    if (!c.Accepted) {
      ASSERT_EQ(r.Errors.size(), 1u) << what;
      EXPECT_TRUE(r.Errors[0].starts_with("Knooppunt K7 ") && r.Errors[0].ends_with(": invalid value;"))
          << what << ": " << r.Errors[0];
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty()) << what;
      EXPECT_EQ(r.Failed, 1) << what;
      continue;
    }
    EXPECT_EQ(r.Errors, TStrings{}) << what;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << what;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 7) << what;
    EXPECT_EQ(k.Revisiedatum, 39000) << what;
    EXPECT_EQ(k.Faalfrequentie, c.Faalfrequentie) << what;
    EXPECT_EQ(k.Creatietijd, 0.0) << what;
  }
}

}  // namespace v7_8

// ---- 7.12 to 7.15 ----

namespace v7_12 {

using namespace testing::v7_12;

TEST(DorvPosRead7, NodeHeadPerVersion) {
  for (const TVersion& v : kAll) {
    const TReadResult r = Read(v, "[NODE]\n#1 7 39000.75 Naam Kort ID1 10 0.5 IT 1 1 2.5 1 2 3 4 1 0 1 0 5.5 52.5" +
                                      std::string(v.NodeTail) + "\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Revisiedatum, 39000) << v.Tag;
    EXPECT_EQ(k.Creatietijd, 0.0) << v.Tag;
    EXPECT_EQ(k.Unom, 10.0);
    EXPECT_EQ(k.Functie, "");
    EXPECT_EQ(k.Aardingsconfiguratie, "IT");
    EXPECT_TRUE(k.s_PE_a);
    EXPECT_EQ(k.Ra, 2.5);
    EXPECT_EQ(k.k_H4, 4);
    EXPECT_FALSE(k.s_H4);
    EXPECT_EQ(k.GY, 52.5);
    EXPECT_EQ(k.Faalfrequentie, 0.0);
    // The factor went into the node's loads after the read.
    EXPECT_EQ(k.G, 1.0) << v.Tag;
  }
  // 23 fields with field 22 "0": 7.13 lacks its integer, 7.14 has read its
  // failure frequency and ignores the rest.
  const std::string line23 = "[NODE]\n#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 0.5\n";
  ExpectOneInvalid(Read(k713, line23), "7.13 of 23 fields");
  const TReadResult r714 = Read(k714, line23);
  EXPECT_EQ(r714.Errors, TStrings{});
  EXPECT_EQ(r714.Netwerk->KnoopLijst.at(0)->Faalfrequentie, 0.0);
  // The dropped Boolean must be one.
  ExpectOneInvalid(Read(k712, "[NODE]\n#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 x 0\n"), "Boolean x");
  EXPECT_EQ(Read(k712, "[NODE]\n#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 FALSE 0\n").Errors, TStrings{});
  ExpectOneInvalid(Read(k713, "[NODE]\n#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 True 0 y\n"),
                   "integer y");
  // 7.15 without its failure frequency; a bad factor.
  ExpectOneInvalid(Read(k715, "[NODE]\n#1 1 39000 K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0\n"), "no frequency");
  ExpectOneInvalid(Read(k715, "[NODE]\n" + Node(k715, "1", "x")), "factor x");
  // A factor beyond 10 is clamped with a note line, then applied.
  const TReadResult clamped = Read(k714, "[NODE]\n" + Node(k714, "1", "20"));
  EXPECT_EQ(clamped.Errors, TStrings{});
  EXPECT_NE(clamped.Netwerk->KnoopLijst.at(0)->Notitie, "");
  EXPECT_EQ(clamped.Netwerk->KnoopLijst.at(0)->G, 1.0);
  // A date whose truncated value does not fit 16 bits ends the call.
  for (const char* date : {"70000", "65536", "-1"})
    EXPECT_THROW(Read(k712, "[NODE]\n#1 1 " + std::string(date) + " K S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0 1 0\n"),
                 ERangeError)
        << date;
}

// The factor multiplies into the loads at the node once the read is over.
TEST(DorvPosRead7, SimultaneityAfterTheRead) {
  testing::TNetwerkPtr n = testing::NewNetwerk();
  TOwned<TKnooppunt> k = CreateKnooppunt(n.get());
  k->G = 0.5;
  TOwned<TBelasting> b = CreateBelasting(k.get());
  b->P = 2;
  TBelasting* last = b.get();
  k->ElementLijst.push_back(std::move(b));
  n->KnoopLijst.push_back(std::move(k));
  // Nothing to resolve: the after-read steps of every 7.x profile run on the
  // network, the factor first.
  for (const TPosVersion* v : {&PositionalReadOf(D712), &PositionalReadOf(D715)}) {
    TNetwerkLeesIndexen tables;
    ClearLeesIndexen(tables);
    v->ResolveOwn(tables, *n);
  }
  EXPECT_EQ(last->P, 1.0);
  EXPECT_EQ(n->KnoopLijst[0]->G, 1.0);
}

}  // namespace v7_12

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;

TEST(DorvPosReadOld, NodeHeadPerVersion) {
  // 8.2 without its risk field, and 8.1 cut before it.
  const std::string short82 = Node(k82, "1").substr(0, Node(k82, "1").size() - 6) + "\n";
  const std::string short81 = Node(k81, "1").substr(0, Node(k81, "1").size() - 6) + "\n";
  for (const auto& [v, line] : {std::pair{k82, short82}, std::pair{k81, short81}}) {
    const TReadResult r = Read(v, "[NODE]\n" + line);
    ASSERT_EQ(r.Errors.size(), 1u) << v.Tag;
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
  // A date whose truncated value does not fit 16 bits ends the call; 8.2
  // clamps its words.
  for (const char* date : {"70000", "65536", "-1"})
    EXPECT_THROW(Read(k81, "[NODE]\n#1 1 " + std::string(date) + " K S ID 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 True\n"),
                 ERangeError)
        << date;
  EXPECT_EQ(Read(k80, "[NODE]\n#1 1 65535.9 K S ID 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0\n")
                .Netwerk->KnoopLijst.at(0)
                ->Revisiedatum,
            65535);
  EXPECT_EQ(Read(k82, "[NODE]\n#1 1 45000 70000 70000 K S ID 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 True\n")
                .Netwerk->KnoopLijst.at(0)
                ->Revisiedatum,
            65535);
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3 {

using namespace testing::v8_3;

// A node "#9": sheet, x, y, symbol, colour, size, then the look.
std::string NodePresentation(const std::string& Sheet, const std::string& X, const std::string& Symbol,
                             const std::string& Size) {
  return "#9 " + Sheet + " " + X + " 0 " + Symbol + " 255 " + Size + " 2 9 16 10 Arial 1 False True 3 1 2 3 4 5 6\n";
}

// The records of a node, read alike by the three entries.
TEST(DorvPosReadKnoop, RecordsOfANode) {
  for (auto* read : {Read83, Read84, Read85}) {
    TReadResult r = read("[SHEET]\n#1 1 Een 0 0 100 100\n[NODE]\n" + NodeLine("7", "Noo'rd") +
                         "#2 ignored\n#3 A B C\n#3 D\n#8  extra \n#10 een\x14twee\n" +
                         NodePresentation("1", "29", "1", "3") + NodePresentation("5", "-31", "11", "3") +
                         NodePresentation("0", "0", "2", "4"));
    ASSERT_EQ(r.Errors, TStrings{});
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.Nr, 7);
    EXPECT_EQ(k.Creatietijd, 45000);
    EXPECT_EQ(k.Mutatiedatum, 1);
    EXPECT_EQ(k.Revisiedatum, 2);
    EXPECT_EQ(k.Naam, "Noo_rd");  // the node check repairs
    EXPECT_EQ(k.ShortNaam, "Kort");
    EXPECT_EQ(k.Unom, 10);
    EXPECT_EQ(k.Functie, "F");
    EXPECT_EQ(k.Aardingsconfiguratie, "TN");
    EXPECT_TRUE(k.s_N_PE);
    EXPECT_FALSE(k.s_PE_a);
    EXPECT_EQ(k.Ra, 0.5);
    EXPECT_EQ(k.k_H1, 1);
    EXPECT_EQ(k.k_H3, 3);
    EXPECT_EQ(k.k_H4, 127);  // clamped
    EXPECT_FALSE(k.s_H1);
    EXPECT_TRUE(k.s_H2);
    EXPECT_TRUE(k.s_H4);
    EXPECT_EQ(k.GX, 5.5);
    EXPECT_EQ(k.GY, 7);
    EXPECT_EQ(k.Faalfrequentie, 0.1);
    EXPECT_TRUE(k.Risico);
    TStrings velden;
    for (const auto& v : k.Velden) velden.push_back(v.Naam);
    EXPECT_EQ(velden, (TStrings{"A", "B", "C", "D"}));
    EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
    EXPECT_EQ(k.Notitie, "een\r\ntwee");
    ASSERT_EQ(k.Presentaties.size(), 3u);
    const auto& p = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    EXPECT_EQ(p.Sheet->Naam, "Een");
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Symbool, ksVerticaal);
    EXPECT_EQ(p.Grootte, 4);  // a bar's size is even
    EXPECT_EQ(p.Kleur, 255);
    EXPECT_EQ(p.Dikte, 2);
    EXPECT_EQ(p.TekstKleur, 16);
    EXPECT_EQ(p.TekstGrootte, 10);
    EXPECT_EQ(p.Lettertype, "Arial");
    EXPECT_EQ(p.TekstStijl, 1);
    EXPECT_FALSE(p.GeenTekst);
    EXPECT_TRUE(p.TekstOpDeKop);
    EXPECT_EQ(p.SchuineTekst, 3);
    EXPECT_EQ(p.UpStringsX, 1);
    EXPECT_EQ(p.StoringStringsY, 4);
    EXPECT_EQ(p.NotitieY, 6);
    const auto& circle = *CheckedCast<TKnooppuntPresentatie>(k.Presentaties[1].get());
    EXPECT_EQ(circle.Sheet->Naam, "Blad 5");  // made on the spot
    EXPECT_EQ(circle.X, -40);
    EXPECT_EQ(circle.Grootte, 3);
    // No sheet for 0: kept, deleted and unplaced.
    EXPECT_EQ(k.Presentaties[2]->Sheet, nullptr);
    EXPECT_TRUE(k.Presentaties[2]->Deleted);
    EXPECT_TRUE(k.Presentaties[2]->Unplaced);
  }
}

TEST(DorvPosReadKnoop, FieldsThatNeverFlag) {
  // Flags read "True" as False; an unreadable GX is 0; both accept the node.
  TReadResult r = Read85("[NODE]\n" + NodeLine("1", "N", "True True 1 x 0 1", "nee"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  EXPECT_FALSE(k.s_N_PE);
  EXPECT_FALSE(k.s_PE_a);
  EXPECT_TRUE(k.s_H1);
  EXPECT_FALSE(k.s_H2);
  EXPECT_EQ(k.GX, 0);
}

TEST(DorvPosReadKnoop, TestsAndFinish) {
  TReadResult r = Read83("[NODE]\n" + NodeLine("1", "A") + NodeLine("1", "B") + "#1 2 45000 1 2 Kort\n#3 x\n" +
                         NodeLine("3", "Slecht") + "#9 1 0 0 1 255 x\n" + NodeLine("4", "C"));
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
  EXPECT_EQ(r.Netwerk->KnoopLijst[1]->Naam, "C");
  EXPECT_EQ(Masked(r.Errors), (TStrings{"Knooppunt B (ID) {G}: double number;", "Knooppunt Kort () {G}: invalid value;",
                                        "Knooppunt Slecht (ID) {G}: invalid value;"}));
  EXPECT_EQ(r.Failed, 1);
}

// Numbers outside the node table, a bar size whose even value does not fit
// and a coordinate that snaps beyond 32 bits end the read.
TEST(DorvPosReadKnoop, RangeFailuresEndTheRead) {
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("0", "Nul") + NodeLine("1", "x") + "#1 bad\n"), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("300000", "Ver")), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "0", "1", "32767")), ERangeError);
  EXPECT_THROW(Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "2147483640", "11", "1")), EIntOverflow);
  // Not a bar: the size stays.
  TReadResult r = Read85("[NODE]\n" + NodeLine("1", "N") + NodePresentation("1", "0", "11", "32767"));
  EXPECT_EQ(r.Errors, TStrings{});
}

}  // namespace v8_3

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
