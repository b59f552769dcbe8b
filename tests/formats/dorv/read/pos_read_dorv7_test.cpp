// The Dorv positional readers of 7.12, 7.13, 7.14 and 7.15 on the positional
// core: the frame (tags, unknown sections, the steps after the read), the
// growths of one rate, the node heads with the simultaneity factor, sheets,
// the transformer and special-transformer heads and types per version, the
// current-protection sorts of 7.12, the cable-load records per version, one
// reference file per version through D8.12 and back, and reads on two
// threads.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "formats/common/kwwriter.h"
#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Dump;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

using TVersion = testing::TD7Version;
constexpr const TVersion& k712 = testing::kD712;
constexpr const TVersion& k713 = testing::kD713;
constexpr const TVersion& k714 = testing::kD714;
constexpr const TVersion& k715 = testing::kD715;
constexpr const auto& kAll = testing::kD7All;

bool Older(const TVersion& V) { return V.Entry == k712.Entry || V.Entry == k713.Entry; }

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of the version with the simultaneity factor G and Unom kV.
std::string Node(const TVersion& V, const std::string& Nr, const std::string& G = "1",
                 const std::string& Unom = "0.4") {
  return "#1 " + Nr + " 39000.75 K" + Nr + " S ID " + Unom + " " + G + " TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail +
         "\n";
}

void ExpectOneInvalid(const TReadResult& R, const std::string& What) {
  ExpectOnlyError(R, ": invalid value;", What);
}

// ---- Frame ----

TEST(DorvPosRead7, TagsAndUnknownData) {
  const TReadResult r = ReadWith(ReaderOf(D715), TextLines("D7.15a\nNETWORK\n#1 5\n[LINE]\n#1\n"));
  EXPECT_EQ(r.Errors, (TStrings{"Onbekende gegevens: #1", "Onbekende gegevens: [LINE]", "Onbekende gegevens: #1"}));
  EXPECT_EQ(r.Failed, 1);
  // 7.13 has no tag with "A"; the other three have.
  EXPECT_EQ(Read(k713, "d7.13a\n").Errors, TStrings{"Onbekende gegevens: D7.13A"});
  for (const TVersion& v : {k712, k714, k715})
    EXPECT_EQ(Read(v, std::string(v.Tag) + "a\nnetwork\n[]\n").Errors, TStrings{}) << v.Tag;
  EXPECT_EQ(Read(k714, "D7.15\n").Errors, TStrings{"Onbekende gegevens: D7.15"});
  // The sections of 8.x and those the 7.x readers do not read yet are
  // unknown data, records included.
  for (const TVersion& v : kAll)
    for (const char* header : {"[GM TYPE]", "[INDICATOR]", "[CABLE LOAD]"}) {
      // 7.12 and 7.13 read their cable loads in sections of their own.
      if (Older(v) && std::string_view(header) == "[CABLE LOAD]") continue;
      const TReadResult u = Read(v, std::string(header) + "\n#1 1\n");
      EXPECT_EQ(u.Errors, (TStrings{"Onbekende gegevens: " + std::string(header), "Onbekende gegevens: #1"}))
          << v.Tag << " " << header;
    }
  // A header in lower case starts its section.
  EXPECT_EQ(Read(k712, "[loadgrowth]\n#1 1 G 1 E\n").Netwerk->GroeiLijst.size(), 1u);
}

// ---- Growths ----

std::vector<double> Scalings(const TVersion& V, const std::string& Record) {
  const TReadResult r = Read(V, "[LOADGROWTH]\n" + Record + "\n");
  EXPECT_EQ(r.Errors, TStrings{}) << Record;
  if (r.Netwerk->GroeiLijst.size() != 1) return {};
  return r.Netwerk->GroeiLijst[0]->Schaling;
}

TEST(DorvPosRead7, GrowthOfOneRate) {
  for (const TVersion& v : kAll) {
    const TReadResult r = Read(v, "[LOADGROWTH]\n#1 5 Groei5 2 E\n");
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << v.Tag << Messages(r);
    const TGroei& g = *r.Netwerk->GroeiLijst[0];
    EXPECT_EQ(g.Nr, 5);
    EXPECT_EQ(g.Naam, "Groei5");
    ASSERT_EQ(g.Datum.size(), 31u);
    EXPECT_EQ(g.Datum[0], 45658);  // 1 January 2025
    EXPECT_EQ(g.Datum[1], 45658 + 365);
    EXPECT_EQ(g.Datum[30], 56615);  // 1 January 2055
    // Each entry rounds the running factor, never the previous entry.
    const std::vector<double> s = g.Schaling;
    ASSERT_EQ(s.size(), 31u);
    EXPECT_EQ(s[0], 1.0);
    EXPECT_EQ(s[1], 1.02);
    EXPECT_EQ(s[2], 1.04);
    EXPECT_EQ(s[3], 1.061);
    EXPECT_EQ(s[30], 1.811);
  }
  // Linear, in either case.
  for (const char* kind : {"L", "l"}) {
    const std::vector<double> s = Scalings(k713, std::string("#1 5 G 2 ") + kind);
    ASSERT_EQ(s.size(), 31u) << kind;
    EXPECT_EQ(s[3], 1.06);
    EXPECT_EQ(s[30], 1.6);
  }
  // A missing or unknown kind letter is exponential.
  EXPECT_EQ(Scalings(k712, "#1 5 G 2").at(30), 1.811);
  EXPECT_EQ(Scalings(k712, "#1 5 G 2 X").at(30), 1.811);
  // The check clamps into 0..10 without a message: 1.1^25 is beyond 10, 1.1^24
  // is not; -5 % linear is below 0 from the year 2046 on.
  const std::vector<double> strong = Scalings(k714, "#1 5 G 10 E");
  ASSERT_EQ(strong.size(), 31u);
  EXPECT_EQ(strong[24], 9.85);
  for (size_t j = 25; j <= 30; ++j) EXPECT_EQ(strong[j], 10.0) << j;
  const std::vector<double> falling = Scalings(k715, "#1 5 G -5 L");
  ASSERT_EQ(falling.size(), 31u);
  EXPECT_NEAR(falling[20], 0.0, 1e-12);
  for (size_t j = 21; j <= 30; ++j) EXPECT_EQ(falling[j], 0.0) << j;
}

TEST(DorvPosRead7, GrowthNumbersAndValues) {
  // The built-in numbers are taken.
  for (const char* nr : {"0", "-1", "-5", "-15"}) {
    const TReadResult r = Read(k712, "[LOADGROWTH]\n#1 " + std::string(nr) + " G 2 E\n");
    ASSERT_EQ(r.Errors.size(), 1u) << nr;
    EXPECT_NE(r.Errors[0].find(": double number;"), std::string::npos) << r.Errors[0];
  }
  const TReadResult twice = Read(k712, "[LOADGROWTH]\n#1 3 A 1 E\n#1 3 B 1 E\n");
  ASSERT_EQ(twice.Errors.size(), 1u);
  EXPECT_NE(twice.Errors[0].find("double number;"), std::string::npos);
  ASSERT_EQ(twice.Netwerk->GroeiLijst.size(), 1u);
  EXPECT_EQ(twice.Netwerk->GroeiLijst[0]->Naam, "A");
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G\n"), "no rate");
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G x E\n"), "bad rate");
  // A rate that compounds beyond the range of a number is no value.
  ExpectOneInvalid(Read(k713, "[LOADGROWTH]\n#1 3 G 1e300 E\n"), "huge rate");
  // Outside the table: appended, then the range error ends the call.
  EXPECT_THROW(Read(k714, "[LOADGROWTH]\n#1 1000 G 2 E\n"), ERangeError);
  // A second growth section finds the number taken.
  EXPECT_EQ(Read(k715, "[LOADGROWTH]\n#1 1 G 2 E\n[LOADGROWTH]\n#1 1 H 2 E\n").Errors.size(), 1u);
}

// ---- Sheets and nodes ----

TEST(DorvPosRead7, SheetOfFiveFields) {
  const TReadResult r = Read(k712, "[SHEET]\n#1 4 Net 255 10 20 99\n#2 Opmerking\n");
  EXPECT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(r.Netwerk->SheetLijst.size(), 1u);
  const TSheet& s = *r.Netwerk->SheetLijst[0];
  EXPECT_EQ(s.Kleur, 255);
  EXPECT_EQ(s.GrofRasterBreedte, 10);
  EXPECT_EQ(s.GrofRasterHoogte, 20);
  EXPECT_EQ(s.Commentaar, TStrings{"Opmerking"});
  ExpectOneInvalid(Read(k715, "[SHEET]\n#1 4 Net 255 10\n"), "four fields");
}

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

// ---- Branches ----

// Nodes 1 (10 kV) and 2 (0.4 kV) for the transformer heads.
std::string TwoNodes(const TVersion& V) { return "[NODE]\n" + Node(V, "1", "1", "10") + Node(V, "2"); }

const TTrafo& OnlyTrafo(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u) << Messages(R);
  return *CheckedCast<TTrafo>(R.Netwerk->TakLijst.at(0).get());
}

// A transformer "#1" up to its tap position, the own-control field where the
// version has one, then status, measuring side and the rest.
std::string Trafo(const std::string& Own, const std::string& Status, const std::string& End = " 0 10.8") {
  return "[TRANSFORMER]\n#1 1 39000 1 2 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 Tr 1 0 5 1" + Own + " " + Status +
         " 2 2 10.5 1.5 0 0 0 False 0 10.2" + End + "\n";
}

TEST(DorvPosRead7, TransformerOwnControlPerVersion) {
  for (const TVersion& v : {k712, k713}) {
    for (const auto& [status, own] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"2", false}}) {
      const TReadResult r = Read(v, TwoNodes(v) + Trafo("", status));
      const TTrafo& t = OnlyTrafo(r);
      EXPECT_EQ(t.SpanningsRegeling.EigenAanwezig, own) << v.Tag << " " << status;
      EXPECT_EQ(t.SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 10.8);
    }
  }
  for (const TVersion& v : {k714, k715}) {
    const TReadResult tRead = Read(v, TwoNodes(v) + Trafo(" False", "1"));
    const TTrafo& t = OnlyTrafo(tRead);
    EXPECT_FALSE(t.SpanningsRegeling.EigenAanwezig) << v.Tag;
    EXPECT_EQ(t.SpanningsRegeling.Status, 1);
    EXPECT_EQ(t.SpanningsRegeling.Belastingafhankelijk[1].Umax[1], 10.8);
    // 36 fields: the last voltage missing.
    const TReadResult cut = Read(v, TwoNodes(v) + Trafo(" False", "1", " 0"));
    ExpectOneInvalid(cut, v.Tag);
  }
  // The control node is resolved after the read.
  const TReadResult tRead = Read(k712, TwoNodes(k712) + Trafo("", "1"));
  const TTrafo& t = OnlyTrafo(tRead);
  ASSERT_NE(t.SpanningsRegeling.RegelKnooppunt, nullptr);
  EXPECT_EQ(t.SpanningsRegeling.RegelKnooppunt->Nr, 2);
}

TEST(DorvPosRead7, TransformerTypeWithoutKiTauIn712) {
  const std::string head = "#2 Tr 0.4 10 0.4 4 5 1 1.5 2 3 10 yn X 5 1 2.5 -2 0 2";
  const TReadResult t712Read = Read(k712, TwoNodes(k712) + Trafo("", "0") + head + " True\n");
  const TTrafo& t712 = OnlyTrafo(t712Read);
  EXPECT_TRUE(t712.TrafoType->Regelbaar);
  EXPECT_EQ(t712.TrafoType->Ki, 0.0);
  EXPECT_EQ(t712.TrafoType->Tapmax, 2);
  EXPECT_EQ(t712.TrafoType->Schak1, sYN);
  EXPECT_EQ(t712.TrafoType->Schak2, sGeen);
  for (const TVersion& v : {k713, k714, k715}) {
    const TReadResult tRead = Read(v, TwoNodes(v) + Trafo(Older(v) ? "" : " False", "0") + head + " 0.5 20 True\n");
    const TTrafo& t = OnlyTrafo(tRead);
    EXPECT_EQ(t.TrafoType->Ki, 0.5) << v.Tag;
    EXPECT_EQ(t.TrafoType->Tau, 20.0) << v.Tag;
    EXPECT_TRUE(t.TrafoType->Regelbaar) << v.Tag;
    // Without Ki and Tau the flag is missing.
    ExpectOneInvalid(Read(v, TwoNodes(v) + Trafo(Older(v) ? "" : " False", "0") + head + " True\n"), v.Tag);
  }
}

TEST(DorvPosRead7, SpecialTransformerControl) {
  const std::string head = "[SPECIAL TRANSFORMER]\n#1 1 39000 1 2 B 1 1 1 1 1 1 1 1 1 1 V1 V2 0.2 Axa 0 1 3 4";
  // The type of a kind; the check refuses one without.
  const std::string type =
      "#2 11 B 0.1 0.4 0.4 1 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0.5 -5 0 5\n";
  for (const TVersion& v : {k712, k713}) {
    // The four values behind the tap position: set point, dead band and the
    // compounding impedance.
    const TReadResult r = Read(v, TwoNodes(v) + head + " 0.41 1 0.1 0.2\n" + type);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << Messages(r);
    const TSpecialTrafo& s = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_TRUE(s.SpanningsRegeling.EigenAanwezig);
    EXPECT_EQ(s.SpanningsRegeling.Status, 1);
    EXPECT_EQ(s.SpanningsRegeling.Uset, 0.41);
    EXPECT_EQ(s.SpanningsRegeling.Xc, 0.2);
    EXPECT_EQ(s.SpanningsRegeling.Meetzijde, 2);
    EXPECT_EQ(s.Trapstand_c, 4.0);
    ExpectOneInvalid(Read(v, TwoNodes(v) + head + " 0.41 1 0.1\n"), v.Tag);
  }
  for (const TVersion& v : {k714, k715}) {
    const TReadResult r =
        Read(v, TwoNodes(v) + head + " True 0 1 10.4 1 2 0.1 0.2 False 0 10.1 0 10.9\n" + type);
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << Messages(r);
    const TSpecialTrafo& s = *CheckedCast<TSpecialTrafo>(r.Netwerk->TakLijst[0].get());
    EXPECT_EQ(s.SpanningsRegeling.Status, 0) << v.Tag;
    EXPECT_EQ(s.SpanningsRegeling.Umax[1], 10.9) << v.Tag;
    ExpectOneInvalid(Read(v, TwoNodes(v) + head + " 0.41 1 0.1 0.2\n"), v.Tag);
  }
}

TEST(DorvPosRead7, LinkOf25And17Fields) {
  const std::string nodes = "[NODE]\n" + Node(k715, "1") + Node(k715, "2");
  const std::string link = "[LINK]\n#1 1 39000 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2";
  const TReadResult ok = Read(k715, nodes + link + " 0 1 1 1 1 1 1 1\n");
  EXPECT_EQ(ok.Errors, TStrings{});
  EXPECT_EQ(ok.Netwerk->TakLijst.size(), 1u);
  ExpectOneInvalid(Read(k715, nodes + link + "\n"), "17 fields");
}

// The loads along a cable of 7.14 and 7.15 are not read: the read fails
// rather than lose them. In 7.12 and 7.13 such tags are no records.
TEST(DorvPosRead7, CableLoadRecordsAreNotLost) {
  for (const TVersion& v : kAll) {
    const std::string cable = "[NODE]\n" + Node(v, "1") + Node(v, "2") +
                              "[CABLE]\n#1 1 39000 1 2 Kab 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False False 0 0 0 " +
                              "1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 0 0 0 0 0 0 0 0 \"\" \"\" \"\" \"\"\n#2 100 KT\n";
    EXPECT_EQ(Read(v, cable).Errors, TStrings{}) << v.Tag;
    // 7.14 and 7.15 turn a load record of the cable into a connection group
    // along it; 7.12 and 7.13 know no such record. "#31" (a connection group
    // of 8.x) is no record of these versions.
    const TReadResult r = Read(v, cable + "#21 50 1 0.01 0.001 0 0 0 0 0 0 0 0 0 0 0 0 0\n#31 20 30 3\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << v.Tag;
    const TKabel& k = *CheckedCast<TKabel>(r.Netwerk->TakLijst[0].get());
    ASSERT_EQ(k.Aansluitingen.size(), Older(v) ? 0u : 1u) << v.Tag;
    if (!Older(v)) {
      EXPECT_EQ(k.Aansluitingen[0]->EersteAfstand, 50) << v.Tag;
    }
    // A load record that lacks a field rejects the cable with its loads.
    const TReadResult bad = Read(v, cable + "#21 50 1 0.01 0.001\n");
    EXPECT_EQ(bad.Netwerk->TakLijst.size(), Older(v) ? 1u : 0u) << v.Tag;
    EXPECT_EQ(bad.Failed, Older(v) ? 0 : 1) << v.Tag;
  }
}

// ---- Type parts ----

TEST(DorvPosRead7, CurrentProtectionSortsOf712) {
  const struct {
    const char* Sort;
    TFileVersion Index;
    int Read;  // values read behind the sort
  } cases[] = {
      {"41", D713, 9}, {"41", D712, 0}, {"13", D713, 7}, {"13", D712, 6},
      {"21", D715, 12}, {"21", D712, 11}, {"1", D712, 6},  {"31", D712, 2},
  };
  for (const auto& c : cases) {
    std::string line = std::string("S 100 ") + c.Sort;
    for (int i = 1; i <= 12; ++i) line += " " + std::to_string(i);
    bool bad = false;
    TFieldCursor cursor(line, bad);
    TStroomType t;
    dpos::ReadCurrentProtectionTypePart(cursor, t, c.Index);
    EXPECT_FALSE(bad);
    // The first value left on the line tells how many were read.
    EXPECT_EQ(cursor.Text(), c.Read == 12 ? "" : std::to_string(c.Read + 1)) << c.Sort << " " << int(c.Index);
  }
}

// ---- Reference files ----

constexpr std::pair<TVersion, const char*> kFiles[] = {{k712, "dorv/pos/d712_net.dnf"},
                                                        {k713, "dorv/pos/d713_net.dnf"},
                                                        {k714, "dorv/pos/d714_net.dnf"},
                                                        {k715, "dorv/pos/d715_net.dnf"}};

// Every kind the 7.x readers read, each drawn: read without an error, and
// read back from D8.12 as it was.
TEST(DorvPosRead7, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : kFiles) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 6u) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 5u) << file;
    // One element of each kind with a home; a special generator in 7.12 and
    // 7.13.
    size_t elements = 0;
    for (const auto& k : r.Netwerk->KnoopLijst) elements += k->ElementLijst.size();
    EXPECT_EQ(elements, Older(v) ? 11u : 10u) << file;
    EXPECT_EQ(r.Netwerk->GroeiLijst.size(), 2u) << file;
    EXPECT_EQ(r.Netwerk->PatroonLijst.size(), 1u) << file;
    EXPECT_EQ(r.Netwerk->SelectieLijst.size(), 2u) << file;
    ASSERT_EQ(r.Netwerk->SelectieLijst.size(), 2u) << file;
    // Two nodes and one of each branch kind; "L1" names no object here.
    EXPECT_EQ(r.Netwerk->SelectieLijst[0]->KetmarObjecten.size(), 7u) << file;
    EXPECT_EQ(r.Netwerk->SelectieLijst[1]->Naam, "Selectie 1") << file;
    EXPECT_EQ(r.Netwerk->Valuta, "EUR") << file;
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->G, 1.0) << file;
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

// Reads of 7.13 and 7.14 on two threads at once give what they give one
// after the other.
TEST(DorvPosRead7, TwoThreadsReadAsOneAfterTheOther) {
  const TTextLines l713 = FixtureLines("dorv/pos/d713_net.dnf");
  const TTextLines l714 = FixtureLines("dorv/pos/d714_net.dnf");
  // Each thread reads a few times; the networks are compared on this thread.
  const auto run = [](TReaderEntry Entry, const TTextLines& Lines, std::vector<TReadResult>& Out) {
    for (int i = 0; i < 10; ++i) Out.push_back(ReadWith(Entry, Lines));
  };
  std::vector<TReadResult> seq713, seq714, par713, par714;
  run(ReaderOf(D713), l713, seq713);
  run(ReaderOf(D714), l714, seq714);
  std::thread a([&] { run(ReaderOf(D713), l713, par713); });
  std::thread b([&] { run(ReaderOf(D714), l714, par714); });
  a.join();
  b.join();
  const auto text = [](const TReadResult& R) { return Messages(R) + std::to_string(R.Failed) + Dump(*R.Netwerk); };
  const std::string one713 = text(seq713.at(0));
  const std::string one714 = text(seq714.at(0));
  EXPECT_NE(one713, one714);
  for (size_t i = 0; i < par713.size(); ++i) {
    EXPECT_EQ(text(par713[i]), one713) << i;
    EXPECT_EQ(text(par714.at(i)), one714) << i;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
