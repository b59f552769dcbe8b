// The Dorv positional secondary objects of every positional version: measure
// fields, fuses, circuit breakers and load switches, their type records and
// the field (bay) tests.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v7_12_secundair.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.8 to 7.11 ----

namespace v7_8_secundair {

using testing::Dump;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;
using TVersion = testing::TD7Version;

constexpr const TVersion& k78 = testing::kD78;
constexpr const TVersion& k79 = testing::kD79;
constexpr const TVersion& k710 = testing::kD710;
constexpr const TVersion& k711 = testing::kD711;
constexpr const auto& kOld = testing::kD7Old;

// The place of V among the four: 0 for 7.8 to 3 for 7.11.
int Place(const TVersion& V) {
  int i = 0;
  while (kOld[i].Entry != V.Entry) ++i;
  return i;
}
bool Before710(const TVersion& V) { return Place(V) < 2; }
bool Is711(const TVersion& V) { return Place(V) == 3; }

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// Nodes 1, 2 and 250000 drawn on sheet 1, link 1 from node 1 to node 2 and
// cable 1 from node 2 to node 250000, both drawn.
std::string Hosts(const TVersion& V) {
  const std::string pres = " 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n";
  const std::string branchPres = "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False";
  std::string s = "[SHEET]\n#1 1 Net 15790320 100 100\n[NODE]\n";
  for (const auto& [nr, x] : {std::pair{"1", "0"}, {"2", "200"}, {"250000", "400"}})
    s += std::string("#1 ") + nr + " 39000 K" + nr + " S ID 0.4 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail +
         "\n#9 1 " + x + " 0" + pres;
  return s + "[LINK]\n#1 1 39000 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n" + branchPres +
         " # 0 0 ## 200 0\n[CABLE]\n#1 1 39000 2 250000 C 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False False 0 1000 0 "
         "1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 1 1 0 0 1 1 0 0\n#2 100 KT\n" +
         branchPres + " # 200 0 ## 400 0\n";
}

// A secondary presentation on sheet 1 in the version's layout: 7.8 and 7.9
// hold an integer behind the distance.
std::string Pres(const TVersion& V) {
  return Before710(V) ? "#9 1 20 0 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n"
                      : "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";
}

std::string Meter(const TVersion& V, const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[MEASURE FIELD]\n#1 " + Nr + " 39000 MV " + Host + " " + Side + " False True U True I1 False I2\n" + Pres(V);
}
std::string Fuse(const TVersion& V, const std::string& Nr, const std::string& Host, const std::string& Side,
                 const std::string& Day = "39000") {
  return "[FUSE]\n#1 " + Nr + " " + Day + " ZV " + Host + " " + Side + " True FT\n" + Pres(V);
}
// A breaker "#1" in the version's layout: the breaker's own type name from
// 7.11 on, the earth-fault flag from 7.10 on.
std::string BreakerHead(const TVersion& V) {
  if (Before710(V)) return " True ST True UT";
  return Is711(V) ? " VT True ST True UT True" : " True ST True UT True";
}
std::string Breaker(const TVersion& V, const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[CIRCUIT BREAKER]\n#1 " + Nr + " 39000 VS " + Host + " " + Side + " True" + BreakerHead(V) + "\n" + Pres(V);
}
std::string Switch(const TVersion& V, const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[LOAD SWITCH]\n#1 " + Nr + " 39000 LS " + Host + " " + Side + " False" + (Is711(V) ? " LT" : "") + "\n" +
         Pres(V);
}

// The 18 fields of 7.8 and 7.9 against the 17 of 7.10 and 7.11: each
// version takes its own layout, the values in their places, and refuses the
// other one; the dropped integer still has to be a number.
TEST(DorvPosRead78Secundair, PresentationPerVersion) {
  const std::string eighteen = "#9 1 20 7 True 255 3 2 0 16711680 12 Courier 1 True False 5 6 7 8\n";
  const std::string seventeen = "#9 1 20 True 255 3 2 0 16711680 12 Courier 1 True False 5 6 7 8\n";
  const std::string head = "[MEASURE FIELD]\n#1 1 39000 MV I1 1 False True U True I1 False I2\n";
  for (const TVersion& v : kOld) {
    for (const std::string* line : {&eighteen, &seventeen}) {
      const bool own = (line == &eighteen) == Before710(v);
      const TReadResult r = Read(v, Hosts(v) + head + *line);
      const std::string what = std::string(v.Tag) + " " + *line;
      if (!own) {
        ASSERT_EQ(r.Errors.size(), 1u) << what;
        EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << what << r.Errors[0];
        EXPECT_TRUE(r.Netwerk->SecundairLijst.empty()) << what;
        continue;
      }
      ASSERT_EQ(r.Errors, TStrings{}) << what;
      ASSERT_EQ(r.Netwerk->SecundairLijst.size(), 1u) << what;
      const auto& p = *CheckedCast<TSecundairPresentatie>(r.Netwerk->SecundairLijst[0]->Presentaties.at(0).get());
      EXPECT_EQ(p.Afstand, 20) << what;
      EXPECT_TRUE(p.Overzijde) << what;
      EXPECT_EQ(p.Kleur, 255) << what;
      EXPECT_EQ(p.Grootte, 3) << what;
      EXPECT_EQ(p.Dikte, 2) << what;
      EXPECT_EQ(p.TekstKleur, 16711680) << what;
      EXPECT_EQ(p.TekstGrootte, 12) << what;
      EXPECT_EQ(p.Lettertype, "Courier") << what;
      EXPECT_EQ(p.TekstStijl, 1) << what;
      EXPECT_TRUE(p.GeenTekst) << what;
      EXPECT_FALSE(p.TekstOpDeKop) << what;
      EXPECT_EQ(p.StringsX, 5) << what;
      EXPECT_EQ(p.NotitieY, 8) << what;
      // Hung from the link's presentation on sheet 1.
      EXPECT_FALSE(p.Deleted) << what;
    }
  }
  for (const TVersion& v : {k78, k79}) {
    const TReadResult r =
        Read(v, Hosts(v) + head + "#9 1 20 x True 255 3 2 0 16711680 12 Courier 1 True False 5 6 7 8\n");
    ASSERT_EQ(r.Errors.size(), 1u) << v.Tag;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << v.Tag;
  }
}

// Measurement files came with 7.10: before, "#6" is passed over.
TEST(DorvPosRead78Secundair, MeasureFieldFilesFrom710) {
  for (const TVersion& v : kOld) {
    const TReadResult r = Read(v, Hosts(v) +
                                      "[MEASURE FIELD]\n#1 1 39000 MV I1 1 False True U True I1 False I2\n#6 a.csv 3\n"
                                      "#5 rail 1 \n#6 b.csv\n#5   \n" +
                                      Pres(v));
    ASSERT_EQ(r.Errors, TStrings{}) << v.Tag;
    const auto& m = *CheckedCast<TMeetveld>(r.Netwerk->SecundairLijst.at(0).get());
    EXPECT_EQ(m.Metingen, TStrings{"rail 1 "}) << v.Tag;
    if (Before710(v)) {
      EXPECT_TRUE(m.Metingenbestanden.empty()) << v.Tag;
      continue;
    }
    ASSERT_EQ(m.Metingenbestanden.size(), 2u) << v.Tag;
    EXPECT_EQ(m.Metingenbestanden[0].FileNaam, "a.csv") << v.Tag;
    EXPECT_EQ(m.Metingenbestanden[0].Kolom, "3") << v.Tag;
    EXPECT_EQ(m.Metingenbestanden[1].FileNaam, "b.csv") << v.Tag;
    EXPECT_EQ(m.Metingenbestanden[1].Kolom, "") << v.Tag;
  }
}

// The breaker "#1" of each version: 10 fields in 7.8 and 7.9, 7.10 with an
// optional earth-fault flag, 12 in 7.11 with the breaker's own type name
// first and the flag required.
TEST(DorvPosRead78Secundair, BreakerHeadPerVersion) {
  const struct {
    const TVersion* V;
    const char* Tail;
    bool Accepted;
    const char* OwnType;
    bool Aard1;
  } rows[] = {
      {&k78, " True ST True UT", true, "", false},
      {&k79, " True ST True UT", true, "", false},
      // Tokens behind the last field are passed over.
      {&k78, " True ST True UT True", true, "", false},
      {&k710, " True ST True UT", true, "", false},
      {&k710, " True ST True UT True", true, "", true},
      {&k710, " True ST True UT ja", false, "", false},
      {&k711, " VT True ST True UT True", true, "VT", true},
      // The 7.10 layout in a 7.11 file: every field behind the flag moves.
      {&k711, " True ST True UT True", false, "", false},
      {&k711, " VT True ST True UT", false, "", false},
  };
  for (const auto& row : rows) {
    const TVersion& v = *row.V;
    const std::string what = std::string(v.Tag) + row.Tail;
    const TReadResult r = Read(v, Hosts(v) + "[CIRCUIT BREAKER]\n#1 7 39000 VS I1 1 True" + row.Tail + "\n" + Pres(v));
    if (!row.Accepted) {
      ASSERT_EQ(r.Errors.size(), 1u) << what;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << what << ": " << r.Errors[0];
      EXPECT_TRUE(r.Netwerk->SecundairLijst.empty()) << what;
      continue;
    }
    ASSERT_EQ(r.Errors, TStrings{}) << what;
    const auto& b = *CheckedCast<TVermogenSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
    EXPECT_EQ(b.VermogenSchakelaarType->Naam, row.OwnType) << what;
    EXPECT_TRUE(b.Stroom1.Aanwezig) << what;
    EXPECT_EQ(b.Stroom1.Type_->Naam, "ST") << what;
    EXPECT_TRUE(b.Spanning.Aanwezig) << what;
    EXPECT_EQ(b.Spanning.Type_->Naam, "UT") << what;
    EXPECT_EQ(b.Aard1.Aanwezig, row.Aard1) << what;
  }
}

// The breaker's records: "#3" and "#6" in every version, the earth-fault
// settings "#5" from 7.10 on and the breaker's type data "#2" from 7.11 on;
// before, each is passed over however it reads.
TEST(DorvPosRead78Secundair, BreakerRecordsPerVersion) {
  const std::string records =
      "#2 K 10 630 20 1\n#3 S 100 1 200 0.5 400 0.2 800 0.1\n#5 A 50 31 100 5\n#6 UK 0.4 0.36 1 0.32 2 0.44 3 0.48 4\n";
  for (const TVersion& v : kOld) {
    SCOPED_TRACE(v.Tag);
    const std::string head = "[CIRCUIT BREAKER]\n#1 7 39000 VS I1 1 True" + BreakerHead(v) + "\n";
    const TReadResult r = Read(v, Hosts(v) + head + records + Pres(v));
    ASSERT_EQ(r.Errors, TStrings{});
    const auto& b = *CheckedCast<TVermogenSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
    EXPECT_EQ(b.Stroom1.Type_->Igrootst, 800);
    EXPECT_EQ(b.Spanning.Type_->Unom, 0.4);
    EXPECT_EQ(b.Spanning.Type_->Tgroter, 4);
    EXPECT_EQ(b.Aard1.Type_->InstellingSoort, Before710(v) ? 0 : 31);
    EXPECT_EQ(b.Aard1.Type_->m, Before710(v) ? 0 : 5);
    EXPECT_EQ(b.VermogenSchakelaarType->Inom, Is711(v) ? 630 : 0);
    EXPECT_EQ(b.VermogenSchakelaarType->ShortNaam, Is711(v) ? "K" : "");
    // A record the version does not read cannot reject the breaker; from
    // the version on that reads it (its place) a bad one does.
    for (const auto& [bad, from] : {std::pair{"#2 K x\n", 3}, {"#5 A x\n", 2}, {"#6 UK 10 8\n", 0}}) {
      const TReadResult s = Read(v, Hosts(v) + head + bad + Pres(v));
      EXPECT_EQ(s.Netwerk->SecundairLijst.size(), Place(v) >= from ? 0u : 1u) << bad;
      EXPECT_EQ(s.Failed, Place(v) >= from ? 1 : 0) << bad;
    }
  }
}

// Load switches came with 7.10; their type name and type data "#2" with 7.11.
TEST(DorvPosRead78Secundair, LoadSwitchPerVersion) {
  {
    const TReadResult r =
        Read(k710, Hosts(k710) + "[LOAD SWITCH]\n#1 4 39000 LS K1 2 False LT\n#2 K x\n#10 Notitie\n" + Pres(k710));
    ASSERT_EQ(r.Errors, TStrings{});
    const auto& s = *CheckedCast<TLastSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
    EXPECT_EQ(s.Nr, 4);
    EXPECT_EQ(s.Zijde, 2);
    EXPECT_EQ(s.Notitie, "Notitie");
    EXPECT_EQ(s.LastSchakelaarType->Naam, "");
    EXPECT_EQ(s.LastSchakelaarType->ShortNaam, "");
  }
  {
    const TReadResult r =
        Read(k711, Hosts(k711) + "[LOAD SWITCH]\n#1 4 39000 LS K1 2 False LT\n#2 K 10 400 16 1\n" + Pres(k711));
    ASSERT_EQ(r.Errors, TStrings{});
    const auto& s = *CheckedCast<TLastSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
    EXPECT_EQ(s.LastSchakelaarType->Naam, "LT");
    EXPECT_EQ(s.LastSchakelaarType->ShortNaam, "K");
    EXPECT_EQ(s.LastSchakelaarType->Inom, 400);
    EXPECT_EQ(s.LastSchakelaarType->Tthermisch, 1);
  }
  for (const auto& [v, body] :
       {std::pair{&k710, "#1 4 39000 LS K1 2\n"}, {&k711, "#1 4 39000 LS K1 2 False LT\n#2 K 10 400 16\n"}}) {
    const TReadResult r = Read(*v, Hosts(*v) + "[LOAD SWITCH]\n" + body + Pres(*v));
    ASSERT_EQ(r.Errors.size(), 1u) << v->Tag << " " << body;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << v->Tag << " " << r.Errors[0];
  }
}

// The fields of node 250000 (cable 1, side 2) hold at most one object of a
// family, as those of any other node; the first object read stays.
TEST(DorvPosRead78Secundair, FieldsAtNode250000) {
  using FBody = std::string (*)(const TVersion&);
  const struct {
    const char* Name;
    FBody Body;
    size_t Kept;
    const char* Message;
    bool From710;
  } rows[] = {
      {"Fuse", [](const TVersion& V) { return Fuse(V, "1", "K1", "2"); }, 1, "", false},
      {"TwoFuses", [](const TVersion& V) { return Fuse(V, "1", "K1", "2") + Fuse(V, "2", "K1", "2"); }, 1,
       "reeds beveiliging in veld; ", false},
      {"FuseThenBreaker", [](const TVersion& V) { return Fuse(V, "1", "K1", "2") + Breaker(V, "1", "K1", "2"); }, 1,
       "reeds beveiliging in veld; ", false},
      {"FuseAtOneEndBreakerAtTheOther",
       [](const TVersion& V) { return Fuse(V, "1", "K1", "2") + Breaker(V, "1", "K1", "1"); }, 2, "", false},
      {"TwoMeters", [](const TVersion& V) { return Meter(V, "1", "K1", "2") + Meter(V, "2", "K1", "2"); }, 1,
       "reeds meetveld in veld; ", false},
      {"SwitchBesideFuse", [](const TVersion& V) { return Switch(V, "1", "K1", "2") + Fuse(V, "1", "K1", "2"); }, 2, "",
       true},
      {"SwitchThenBreaker", [](const TVersion& V) { return Switch(V, "1", "K1", "2") + Breaker(V, "1", "K1", "2"); }, 1,
       "reeds schakelaar in veld; ", true},
  };
  for (const TVersion& v : kOld)
    for (const auto& row : rows) {
      if (row.From710 && Before710(v)) continue;
      const std::string what = std::string(v.Tag) + " " + row.Name;
      const TReadResult r = Read(v, Hosts(v) + row.Body(v));
      EXPECT_EQ(r.Netwerk->SecundairLijst.size(), row.Kept) << what;
      if (*row.Message == '\0') {
        EXPECT_EQ(r.Errors, TStrings{}) << what;
        EXPECT_EQ(r.Failed, 0) << what;
        for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_FALSE(s->Presentaties.at(0)->Deleted) << what;
      } else {
        ASSERT_EQ(r.Errors.size(), 1u) << what;
        EXPECT_TRUE(r.Errors[0].ends_with(row.Message)) << what << ": " << r.Errors[0];
        EXPECT_EQ(r.Failed, 1) << what;
      }
    }
}

// A number beyond its table and a day number beyond 16 bits end the read;
// load switches are numbered up to 199999.
TEST(DorvPosRead78Secundair, RangesEndTheRead) {
  for (const TVersion& v : kOld) {
    const std::string net = Hosts(v);
    EXPECT_THROW(Read(v, net + Fuse(v, "100000", "K1", "2")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, net + Breaker(v, "100000", "I1", "1")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, net + Meter(v, "100000", "N1", "0")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, net + Fuse(v, "1", "K1", "2", "65536")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, net + Fuse(v, "1", "K1", "2", "-1")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, "[TEXT]\n#1 1 65536\n#2 a\n"), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, "[FRAME]\n#1 10000 39000 K True ''\n"), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, "[LEGEND]\n#1 1 39000 2 2\n#3 40000 1 8\n"), ERangeError) << v.Tag;
    if (Before710(v)) continue;
    EXPECT_THROW(Read(v, net + Switch(v, "200000", "K1", "2")), ERangeError) << v.Tag;
    const TReadResult r = Read(v, net + Switch(v, "150000", "K1", "2"));
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 1u) << v.Tag;
  }
}

// Texts, frames and legends read as in the later versions, but a frame's
// geographic outline holds at least one pair.
TEST(DorvPosRead78Secundair, DrawingRejections) {
  const struct {
    const char* Body;
    const char* Error;
  } rows[] = {
      {"[FRAME]\n#1 1 39000 Kader True ''\n#7\n", "Kader Kader {G}: invalid value;"},
      {"[FRAME]\n#1 1 39000 Kader True ''\n#7 1 2 3\n", "Kader Kader {G}: invalid value;"},
      {"[TEXT]\n#1 1 39000\n#2   \n", "Tekst {G}: Tekst leeg;"},
      {"[LEGEND]\n#1 1 39000 10 2\n", "Legenda {G}: Aantal rijen te groot: 10, maximaal 9;"},
  };
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  for (const TVersion& v : kOld)
    for (const auto& row : rows) {
      const TReadResult r = Read(v, row.Body);
      ASSERT_EQ(r.Errors.size(), 1u) << v.Tag << " " << row.Body;
      EXPECT_TRUE(std::regex_replace(r.Errors[0], kGuid, "{G}").starts_with(row.Error)) << v.Tag << ": " << r.Errors[0];
      EXPECT_EQ(r.Failed, 1) << v.Tag;
    }
}

constexpr std::pair<const TVersion*, const char*> kFixtures[] = {{&k78, "dorv/pos/d78_secundair.dnf"},
                                                                 {&k79, "dorv/pos/d79_secundair.dnf"},
                                                                 {&k710, "dorv/pos/d710_secundair.dnf"},
                                                                 {&k711, "dorv/pos/d711_secundair.dnf"}};

// Each fixture reads without a message, every object drawn, with the fields
// of its version, and D8.12 gives the same network back.
TEST(DorvPosRead78Secundair, FixturesReadCleanAndBackFromD812) {
  for (const auto& [v, file] : kFixtures) {
    SCOPED_TRACE(file);
    const TReadResult r = ReadWith(v->Entry, FixtureLines(file));
    ASSERT_EQ(r.Errors, TStrings{});
    EXPECT_EQ(r.Failed, 0);
    TNetwerk& n = *r.Netwerk;
    EXPECT_EQ(n.KnoopLijst.size(), 3u);
    EXPECT_EQ(n.TakLijst.size(), 2u);
    ASSERT_EQ(n.SecundairLijst.size(), Before710(*v) ? 3u : 4u);
    for (const auto& s : n.SecundairLijst) EXPECT_FALSE(s->Presentaties.at(0)->Deleted) << s->Naam;
    EXPECT_FALSE(n.TekstLijst.at(0)->Presentaties.at(0)->Deleted);
    EXPECT_FALSE(n.KaderLijst.at(0)->Presentaties.at(0)->Deleted);
    EXPECT_FALSE(n.LegendaLijst.at(0)->Presentaties.at(0)->Deleted);
    EXPECT_EQ(n.TekstLijst[0]->Revisiedatum, 39000);
    EXPECT_EQ(n.TekstLijst[0]->Tekst, (TStrings{"Onderstation Noord", " tweede regel"}));
    EXPECT_EQ(n.KaderLijst[0]->GeoSeriesLijst.at(0).size(), 2u);
    EXPECT_EQ(n.KaderLijst[0]->Bijzonderheden, TStrings{"Omlijning"});
    ASSERT_EQ(n.LegendaLijst[0]->Cellen.size(), 2u);
    EXPECT_EQ(n.LegendaLijst[0]->Cellen[1]->Tekst, TStrings{"tweede"});
    // The fuse at node 250000.
    const auto& fuse = *CheckedCast<TSmeltVeiligheid>(n.SecundairLijst[1].get());
    EXPECT_EQ(fuse.Zijde, 2);
    EXPECT_EQ(CheckedCast<TTak>(fuse.KetmarObject)->SecKnoop->Nr, 250000);
    EXPECT_EQ(fuse.SmeltveiligheidType->Inom, 63);
    const auto& meter = *CheckedCast<TMeetveld>(n.SecundairLijst[0].get());
    EXPECT_EQ(meter.Metingenbestanden.size(), Before710(*v) ? 0u : 1u);
    const auto& breaker = *CheckedCast<TVermogenSchakelaar>(n.SecundairLijst[2].get());
    EXPECT_EQ(breaker.Aard1.Aanwezig, !Before710(*v));
    EXPECT_EQ(breaker.VermogenSchakelaarType->Naam, Is711(*v) ? "VT" : "");
    if (!Before710(*v)) {
      const auto& sw = *CheckedCast<TLastSchakelaar>(n.SecundairLijst[3].get());
      EXPECT_EQ(sw.LastSchakelaarType->Naam, Is711(*v) ? "LT" : "");
      EXPECT_EQ(sw.Notitie, "Notitie");
    }
    std::string text;
    WriteKeywordNetwerk(n, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{});
    EXPECT_EQ(Dump(*back.Netwerk), Dump(n));
  }
}

}  // namespace v7_8_secundair

// ---- 7.12 to 7.15 ----

namespace v7_12_secundair {

using namespace testing::v7_12_secundair;

// Nodes 1 and 250000 and link 5 between them, all drawn on sheet 1.
std::string Net(const TVersion& V) {
  const std::string pres = " 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n";
  return kSheet + "[NODE]\n#1 1 39000 A S1 ID1 10 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail + "\n#9 1 0 0" +
         pres + "#1 250000 39000 B S2 ID2 10 1 TN 1 0 0 0 0 0 0 1 1 1 1 0 0" + V.NodeTail + "\n#9 1 400 0" + pres +
         "[LINK]\n#1 5 39000 1 250000 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n"
         "#9 1 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 0 ## 400 0\n";
}

const std::string kPres = "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";

std::string Switch(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[LOAD SWITCH]\n#1 " + Nr + " 39000 LS " + Host + " " + Side + " False LT\n#2 K 10 400 16 1\n" + kPres;
}
std::string Breaker(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[CIRCUIT BREAKER]\n#1 " + Nr + " 39000 VS " + Host + " " + Side +
         " True VT True ST True UT True\n#2 K 10 630 20 1\n#3 S 100 1 200 0.5 400 0.2 800 0.1\n"
         "#5 A 50 31 100 5\n#6 UK 10 8 1 7 2 11 3 12 4\n" +
         kPres;
}
std::string Fuse(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[FUSE]\n#1 " + Nr + " 39000 ZV " + Host + " " + Side + " True FT\n" + kPres;
}
std::string Meter(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[MEASURE FIELD]\n#1 " + Nr + " 39000 MV " + Host + " " + Side + " False True U True I1 False I2\n" + kPres;
}

// One table of host, side and section order against the message of the
// refused object ("" when every object loads), in every version.
TEST(DorvPosRead7Secundair, FieldTests) {
  const struct {
    const char* Name;
    std::string (*Body)();
    size_t Kept;
    std::string Message;
  } rows[] = {
      {"FuseThenBreaker", [] { return Fuse("1", "I5", "1") + Breaker("1", "I5", "1"); }, 1,
       "reeds beveiliging in veld; "},
      {"SwitchThenBreaker", [] { return Switch("1", "I5", "1") + Breaker("1", "I5", "1"); }, 1,
       "reeds schakelaar in veld; "},
      {"SwitchAndFuseShareAField", [] { return Switch("1", "I5", "1") + Fuse("1", "I5", "1"); }, 2, ""},
      {"FuseAndBreakerAtBothEnds", [] { return Fuse("1", "I5", "1") + Breaker("1", "I5", "2"); }, 2, ""},
      {"TwoSwitchesAtNode250000", [] { return Switch("1", "I5", "2") + Switch("2", "I5", "2"); }, 1,
       "reeds schakelaar in veld; "},
      // A measure field is tested in its field only on a branch or an element.
      {"TwoMetersOnANode", [] { return Meter("1", "N1", "0") + Meter("2", "N1", "0"); }, 2, ""},
      {"TwoMetersAtALinkEnd", [] { return Meter("1", "I5", "1") + Meter("2", "I5", "1"); }, 1,
       "reeds meetveld in veld; "},
      {"SwitchNumbered150000", [] { return Switch("150000", "I5", "1"); }, 1, ""},
      {"FuseOnANode", [] { return Fuse("1", "N1", "0"); }, 0, "in foutief objectsoort; "},
  };
  for (const TVersion& v : kAll)
    for (const auto& row : rows) {
      const TReadResult r = Read(v, Net(v) + row.Body());
      EXPECT_EQ(r.Netwerk->SecundairLijst.size(), row.Kept) << v.Tag << " " << row.Name;
      if (row.Message.empty()) {
        EXPECT_EQ(r.Errors, TStrings{}) << v.Tag << " " << row.Name;
        for (const auto& s : r.Netwerk->SecundairLijst) EXPECT_FALSE(s->Presentaties.at(0)->Deleted) << row.Name;
      } else {
        ASSERT_EQ(r.Errors.size(), 1u) << v.Tag << " " << row.Name;
        EXPECT_TRUE(r.Errors[0].ends_with(row.Message)) << v.Tag << " " << row.Name << ": " << r.Errors[0];
      }
    }
}

TEST(DorvPosRead7Secundair, NumberRangesEndTheCall) {
  for (const TVersion& v : kAll) {
    EXPECT_THROW(Read(v, Net(v) + Fuse("150000", "I5", "1")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, Net(v) + Breaker("150000", "I5", "1")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, Net(v) + Meter("100000", "N1", "0")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, Net(v) + Switch("200000", "I5", "1")), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, Net(v) + "[FUSE]\n#1 1 70000 ZV I5 1 True FT\n"), ERangeError) << v.Tag;
  }
}

// The 7.x breaker: the current-protection sorts of its version, every other
// field as the later versions read them.
TEST(DorvPosRead7Secundair, BreakerAndFuseFields) {
  for (const TVersion& v : kAll) {
    SCOPED_TRACE(v.Tag);
    const TReadResult r = Read(v, Net(v) + Fuse("3", "I5", "2") +
                                      "#2 F 0.4 63 100 10 200 5 300 3 400 2 500 2 600 1 700 1 800 1 900 1 1000 1 "
                                      "1100 0.9 1200 0.8 1300 0.7 1400 0.7 1500 0.6 1600 0.6\n#8 Kast\n#10 a\n#10 b\n" +
                                      Breaker("7", "I5", "1"));
    ASSERT_EQ(r.Errors, TStrings{});
    ASSERT_EQ(r.Netwerk->SecundairLijst.size(), 2u);
    const auto& f = *CheckedCast<TSmeltVeiligheid>(r.Netwerk->SecundairLijst[0].get());
    EXPECT_EQ(f.Nr, 3);
    EXPECT_EQ(f.Revisiedatum, 39000);
    EXPECT_EQ(f.Zijde, 2);
    EXPECT_EQ(f.SmeltveiligheidType->Naam, "FT");
    EXPECT_EQ(f.SmeltveiligheidType->Inom, 63);
    EXPECT_EQ(f.Bijzonderheden, TStrings{"Kast"});
    EXPECT_EQ(f.Notitie, "b");
    const auto& b = *CheckedCast<TVermogenSchakelaar>(r.Netwerk->SecundairLijst[1].get());
    EXPECT_EQ(b.VermogenSchakelaarType->Inom, 630);
    EXPECT_EQ(b.Stroom1.Type_->Naam, "ST");
    EXPECT_EQ(b.Stroom1.Type_->Igrootst, 800);
    // Sort 31 reads Igroot and m.
    EXPECT_EQ(b.Aard1.Type_->InstellingSoort, 31);
    EXPECT_EQ(b.Aard1.Type_->m, 5);
    EXPECT_EQ(b.Spanning.Type_->Tgroter, 4);
  }
}

}  // namespace v7_12_secundair

// ---- 8.0 to 8.2 ----

namespace v8_0 {


// A cable with an unknown node is rejected, so the rule is shown on its own:
// a fuse name needs the node, a current-protection name does not.
TEST(DorvPosReadOld, FuseNameWithoutNodeMakesNone) {
  bool bad = false;
  TOwned<TObject> slot;
  TFieldCursor c("Zek \"\"", bad);
  dpos::ReadProtectionNames(c, nullptr, slot);
  EXPECT_EQ(slot, nullptr);
  TFieldCursor c2("Zek Str", bad);
  dpos::ReadProtectionNames(c2, nullptr, slot);
  ASSERT_TRUE(IsA<TStroomType>(slot.get()));
  EXPECT_EQ(CheckedCast<TStroomType>(slot.get())->Naam, "Str");
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3_tak {


// The secondary sections read their "#9" through the shared presentation
// without line style: the integer in its place is dropped. A host without a
// presentation on that sheet leaves it deleted and unplaced.
TEST(DorvPosReadSecundair, PresentationWithoutLineStyle) {
  auto netwerk = testing::NewNetwerk();
  TStringList errors;
  uint8_t failed = 0;
  const TTextLines lines;
  TPosReader r(lines, *netwerk, errors, failed, 0, PositionalReadOf(D85));
  TOwned<TKnooppunt> host = CreateKnooppunt(netwerk.get());
  TOwned<TMeetveld> m = CreateMeetveld(nullptr, host.get(), 1);
  bool bad = false;
  TFieldCursor c("3 40 True 255 2 3 99 16 12 Courier 1 False True 1 2 3 4 rest", bad);
  pos::ReadPosSecundairPresentation(r, c, *m, false);
  EXPECT_FALSE(bad);
  ASSERT_EQ(m->Presentaties.size(), 1u);
  const auto& p = *CheckedCast<TSecundairPresentatie>(m->Presentaties[0].get());
  EXPECT_EQ(p.Sheet->Naam, "Blad 3");
  EXPECT_EQ(p.Afstand, 40);
  EXPECT_TRUE(p.Overzijde);
  EXPECT_EQ(p.Dikte, 3);
  EXPECT_EQ(p.TekstKleur, 16);
  EXPECT_EQ(p.Lettertype, "Courier");
  EXPECT_EQ(p.NotitieY, 4);
  EXPECT_EQ(std::string(c.Rest()), "rest");
  EXPECT_TRUE(p.Deleted && p.Unplaced);
}

}  // namespace v8_3_tak

namespace v8_3_secundair {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

// Nodes 1 and 250000 and link 5 between them, all drawn on sheet 1.
const std::string kNet =
    "[SHEET]\n#1 1 Blad 0 0 100 100\n[NODE]\n"
    "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 250000 45000 0 0 B S2 ID2 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 400 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "[LINK]\n#1 5 45000 3 4 1 250000 T 1 1 1 1 1 1 1 1 1 1 V1 V2 0.5 1 0 1 0 True 1 1 1\n"
    "#9 1 255 2 3 7 16 10 Arial 1 False True 1 2 3 4 5 6 7 8 9 10 True False # 0 0 ## 400 0\n";

const std::string kPres = "#9 1 20 False 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";

std::string Switch(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[LOAD SWITCH]\n#1 " + Nr + " 45000 0 0 LS " + Host + " " + Side + " False LT\n#2 K 10 400 16 1\n" + kPres;
}
std::string Breaker(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[CIRCUIT BREAKER]\n#1 " + Nr + " 45000 0 0 VS " + Host + " " + Side +
         " True VT True ST True UT True\n#2 K 10 630 20 1\n" + kPres;
}
std::string Fuse(const std::string& Nr, const std::string& Host, const std::string& Side) {
  return "[FUSE]\n#1 " + Nr + " 45000 0 0 ZV " + Host + " " + Side + " True FT\n" + kPres;
}
std::string Meter(const std::string& Nr, const std::string& Host, const std::string& Side,
                  const std::string& Parts = "") {
  return "[MEASURE FIELD]\n#1 " + Nr + " 45000 0 0 MV " + Host + " " + Side + " False True U True I1 False I2\n" +
         Parts + kPres;
}

TReadResult Read(const std::string& Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + kNet + Body));
}

// One table of host, side and section order against the message of the
// refused object ("" when every object loads).
TEST(DorvPosReadSecundair, FieldTests) {
  const struct {
    const char* Name;
    std::string Body;
    size_t Kept;
    std::string Message;
  } rows[] = {
      {"SwitchThenBreaker", Switch("1", "I5", "1") + Breaker("1", "I5", "1"), 1, "reeds schakelaar in veld; "},
      {"BreakerThenSwitch", Breaker("1", "I5", "1") + Switch("1", "I5", "1"), 1, "reeds schakelaar in veld; "},
      {"FuseThenBreaker", Fuse("1", "I5", "1") + Breaker("1", "I5", "1"), 1, "reeds beveiliging in veld; "},
      {"SwitchAndFuseShareAField", Switch("1", "I5", "1") + Fuse("1", "I5", "1"), 2, ""},
      {"SwitchesAtBothEnds", Switch("1", "I5", "1") + Switch("2", "I5", "2"), 2, ""},
      {"TwoMetersOnANode", Meter("1", "N1", "0") + Meter("2", "N1", "0"), 2, ""},
      {"TwoMetersAtACableEnd", Meter("1", "I5", "1") + Meter("2", "I5", "1"), 1, "reeds meetveld in veld; "},
      {"NodeNumbered250000", Switch("1", "I5", "2") + Switch("2", "I5", "2"), 1, "reeds schakelaar in veld; "},
      {"SwitchNumbered150000", Switch("150000", "I5", "1"), 1, ""},
  };
  for (const auto& row : rows) {
    TReadResult r = Read(row.Body);
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), row.Kept) << row.Name;
    if (row.Message.empty()) {
      EXPECT_EQ(r.Errors, TStrings{}) << row.Name;
    } else {
      ASSERT_EQ(r.Errors.size(), 1u) << row.Name;
      EXPECT_TRUE(r.Errors[0].ends_with(": " + row.Message)) << row.Name << ": " << r.Errors[0];
    }
  }
}

TEST(DorvPosReadSecundair, RangeAndSide) {
  EXPECT_THROW(Read(Fuse("0", "I5", "1")), ERangeError);
  EXPECT_THROW(Read(Fuse("150000", "I5", "1")), ERangeError);
  // Side 300 clamps to 127, which the check refuses.
  TReadResult r = Read(Switch("1", "I5", "300"));
  EXPECT_TRUE(r.Netwerk->SecundairLijst.empty());
  EXPECT_EQ(r.Errors.size(), 1u);
  // A host later in the file, or of an unknown letter, is none.
  for (const char* host : {"I6", "Z5"}) {
    TReadResult none = Read(Switch("1", host, "1"));
    EXPECT_TRUE(none.Netwerk->SecundairLijst.empty()) << host;
    EXPECT_EQ(none.Errors.size(), 1u) << host;
  }
}

TEST(DorvPosReadSecundair, MeasureFieldParts) {
  TReadResult r = Read(Meter("1", "I5", "1", "#5   \n#5 op rail 1  \n#6 meting.csv 3\n#6 b.csv 4\n"));
  ASSERT_EQ(r.Errors, TStrings{});
  const TMeetveld& m = *CheckedCast<TMeetveld>(r.Netwerk->SecundairLijst.at(0).get());
  EXPECT_EQ(m.Metingen, TStrings{"op rail 1  "});
  ASSERT_EQ(m.Metingenbestanden.size(), 2u);
  EXPECT_EQ(m.Metingenbestanden[0].FileNaam, "meting.csv");
  EXPECT_EQ(m.Metingenbestanden[1].Kolom, "4");
  EXPECT_TRUE(m.SpanningMeetTrafo.Aanwezig);
  EXPECT_FALSE(m.StroomMeetTrafo[2].Aanwezig);
  EXPECT_EQ(m.StroomMeetTrafo[2].Functie, "I2");
}

TEST(DorvPosReadSecundair, BreakerFields) {
  TReadResult r = Read(Breaker("1", "I5", "1") + "#6 UK 10 8 1 7 2 11 3 12 4\n");
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = *CheckedCast<TVermogenSchakelaar>(r.Netwerk->SecundairLijst.at(0).get());
  EXPECT_EQ(v.VermogenSchakelaarType->Inom, 630);
  EXPECT_EQ(v.Stroom1.Type_->Naam, "ST");
  EXPECT_EQ(v.Spanning.Type_->Naam, "UT");
  EXPECT_EQ(v.Spanning.Type_->Tgroter, 4);
  EXPECT_TRUE(v.Aard1.Aanwezig);
  EXPECT_EQ(v.Aard1.Type_->Naam, "");
  EXPECT_FALSE(v.Presentaties.at(0)->Deleted);
}

}  // namespace v8_3_secundair

// ---- 8.3 to 8.5: the type records ----

namespace v8_3_secundair_types {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

// Two 10 kV nodes and a link 7 between them, drawn on sheet 2; every
// secondary object below sits at the link's first end.
const std::string kLinkNet =
    "[SHEET]\n#1 2 Tekening 0 0 100 100\n[NODE]\n"
    "#1 11 45000 0 0 P SP IDP 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 2 0 100 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 12 45000 0 0 Q SQ IDQ 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 2 600 100 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "[LINK]\n#1 7 45000 0 0 11 12 Brug 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n"
    "#9 2 255 1 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0 0 0 0 False False # 0 100 ## 600 100\n";

const std::string kDrawn = "#9 2 40 True 255 1 1 0 0 10 Arial 0 False False 0 0 0 0\n";

// The curve of a fuse type or of a current protection of setting sort 0:
// 16 pairs of current and time.
std::string Curve(int First) {
  std::string out;
  for (int i = 0; i < 16; ++i) out += " " + std::to_string(First + 10 * i) + " " + std::to_string(16 - i);
  return out;
}

TReadResult Read(const std::string& Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + kLinkNet + Body));
}

template <class T>
const T& Only(const TReadResult& R) {
  return *CheckedCast<T>(R.Netwerk->SecundairLijst.at(0).get());
}

const std::string kBreaker = "[CIRCUIT BREAKER]\n#1 3 45000 0 0 VS I7 1 True VT True ST True UT False\n";

TEST(DorvPosReadSecundairParts, BreakerProtections) {
  // "#3" of setting sort 1 (three stages), "#5" of sort 31 (two stages and m).
  TReadResult r = Read(kBreaker + "#3 S1 100 1 200 0.5 400 0.2 800 0.1\n#5 A1 50 31 60 300 2 3\n" + kDrawn);
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = Only<TVermogenSchakelaar>(r);
  const TStroomType& s = *v.Stroom1.Type_;
  EXPECT_EQ(s.Naam, "ST");
  EXPECT_EQ(s.ShortNaam, "S1");
  EXPECT_EQ(s.Inom, 100);
  EXPECT_EQ(s.InstellingSoort, 1);
  EXPECT_EQ(s.Igroot, 200);
  EXPECT_EQ(s.Tgroot, 0.5);
  EXPECT_EQ(s.Igroter, 400);
  EXPECT_EQ(s.Tgroter, 0.2);
  EXPECT_EQ(s.Igrootst, 800);
  EXPECT_EQ(s.Tgrootst, 0.1);
  const TStroomType& a = *v.Aard1.Type_;
  EXPECT_EQ(a.Naam, "");  // the earth-fault protection has no type name here
  EXPECT_EQ(a.ShortNaam, "A1");
  EXPECT_EQ(a.Inom, 50);
  EXPECT_EQ(a.InstellingSoort, 31);
  EXPECT_EQ(a.Igroot, 60);
  EXPECT_EQ(a.Igroter, 300);
  EXPECT_EQ(a.Tgroter, 2);
  EXPECT_EQ(a.m, 3);
  EXPECT_EQ(a.Tgroot, 0);
  EXPECT_FALSE(v.Aard1.Aanwezig);
  EXPECT_TRUE(v.Stroom1.Aanwezig);
  // The two records fill their own type: the current protection keeps none
  // of the earth fault's values.
  EXPECT_EQ(s.m, 0);
}

TEST(DorvPosReadSecundairParts, CurrentProtectionSorts) {
  // Sort 0 reads the curve, 41 nine values, 21 twelve (values the check
  // accepts as they are); a sort in no row reads nothing more, so its extra
  // tokens are no error.
  TReadResult curve = Read(kBreaker + "#3 S 100 0" + Curve(100) + "\n" + kDrawn);
  ASSERT_EQ(curve.Errors, TStrings{});
  const TStroomType& c = *Only<TVermogenSchakelaar>(curve).Stroom1.Type_;
  EXPECT_EQ(c.I[1], 100);
  EXPECT_EQ(c.t[1], 16);
  EXPECT_EQ(c.I[16], 250);
  EXPECT_EQ(c.t[16], 1);

  TReadResult sort41 = Read(kBreaker + "#5 A 50 41 1 2 3 4 5 6 7 8 9\n" + kDrawn);
  ASSERT_EQ(sort41.Errors, TStrings{});
  const TStroomType& f = *Only<TVermogenSchakelaar>(sort41).Aard1.Type_;
  EXPECT_EQ(f.Igroot, 1);
  EXPECT_EQ(f.Tgrootst, 6);
  EXPECT_EQ(f.Ilt, 7);
  EXPECT_EQ(f.Ist, 8);
  EXPECT_EQ(f.Alfa, 9);

  TReadResult sort21 = Read(kBreaker + "#3 S 100 21 200 400 0.2 800 0.1 0.5 3 0.5 2 1 4 20\n" + kDrawn);
  ASSERT_EQ(sort21.Errors, TStrings{});
  const TStroomType& g = *Only<TVermogenSchakelaar>(sort21).Stroom1.Type_;
  EXPECT_EQ(g.Igroot, 200);
  EXPECT_EQ(g.m, 0.5);
  EXPECT_EQ(g.Alfa, 3);
  EXPECT_EQ(g.Beta, 0.5);
  EXPECT_EQ(g.c, 2);
  EXPECT_EQ(g.d, 1);
  EXPECT_EQ(g.e, 4);
  EXPECT_EQ(g.Id, 20);

  // On the earth fault, which is not present and so not checked.
  TReadResult other = Read(kBreaker + "#5 A 50 2 x y\n" + kDrawn);
  ASSERT_EQ(other.Errors, TStrings{});
  EXPECT_EQ(Only<TVermogenSchakelaar>(other).Aard1.Type_->InstellingSoort, 2);
}

TEST(DorvPosReadSecundairParts, SwitchAndFuseTypes) {
  TReadResult sw = Read("[LOAD SWITCH]\n#1 4 45000 0 0 LS I7 1 True LT\n#2 L 10.5 400 16 1.5\n" + kDrawn);
  ASSERT_EQ(sw.Errors, TStrings{});
  const TLastSchakelaarType& l = *Only<TLastSchakelaar>(sw).LastSchakelaarType;
  EXPECT_EQ(l.Naam, "LT");
  EXPECT_EQ(l.ShortNaam, "L");
  EXPECT_EQ(l.Unom, 10.5);
  EXPECT_EQ(l.Inom, 400);
  EXPECT_EQ(l.Ikthermisch, 16);
  EXPECT_EQ(l.Tthermisch, 1.5);

  TReadResult fuse = Read("[FUSE]\n#1 5 45000 0 0 ZV I7 1 False FT\n#2 F 10 63" + Curve(200) + "\n" + kDrawn);
  ASSERT_EQ(fuse.Errors, TStrings{});
  const TSmeltVeiligheid& z = Only<TSmeltVeiligheid>(fuse);
  EXPECT_FALSE(z.Standaardiseerbaar);
  const TSmeltveiligheidType& t = *z.SmeltveiligheidType;
  EXPECT_EQ(t.Naam, "FT");
  EXPECT_EQ(t.ShortNaam, "F");
  EXPECT_EQ(t.Unom, 10);
  EXPECT_EQ(t.Inom, 63);
  EXPECT_EQ(t.I[1], 200);
  EXPECT_EQ(t.t[1], 16);
  EXPECT_EQ(t.I[16], 350);
  EXPECT_EQ(t.t[16], 1);
}

// A type record that ends early drops its object with "invalid value;".
TEST(DorvPosReadSecundairParts, ShortTypeRecordsDropTheirObject) {
  const std::string shortCurve = Curve(200).substr(0, Curve(200).rfind(' '));  // the last time missing
  const struct {
    const char* Name;
    std::string Body;
  } rows[] = {
      {"FuseCurveOneShort", "[FUSE]\n#1 5 45000 0 0 ZV I7 1 False FT\n#2 F 10 63" + shortCurve + "\n"},
      {"SwitchWithoutTthermisch", "[LOAD SWITCH]\n#1 4 45000 0 0 LS I7 1 True LT\n#2 L 10 400 16\n"},
      {"BreakerTypeWithoutTthermisch", kBreaker + "#2 K 10 630 20\n"},
      {"CurrentProtectionStagesShort", kBreaker + "#3 S 100 1 200 0.5 400 0.2 800\n"},
      {"EarthFaultSortMissing", kBreaker + "#5 A 50\n"},
      {"VoltageProtectionShort", kBreaker + "#6 UK 10 8 1 7 2 11 3 12\n"},
  };
  for (const auto& row : rows) {
    TReadResult r = Read(row.Body + kDrawn);
    EXPECT_TRUE(r.Netwerk->SecundairLijst.empty()) << row.Name;
    ASSERT_EQ(r.Errors.size(), 1u) << row.Name;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << row.Name << ": " << r.Errors[0];
    EXPECT_EQ(r.Failed, 1) << row.Name;
  }
}

// A type record read twice fills its type again: the later values stand,
// every field of the record overwritten.
TEST(DorvPosReadSecundairParts, ARepeatedTypeRecordOverwrites) {
  TReadResult r = Read(kBreaker +
                       "#6 UK 10 8 1 7 2 11 3 12 4\n#2 K 10 630 20 1\n#3 S 100 1 200 0.5 400 0.2 800 0.1\n" +
                       "#6 UL 20 9 1.5 8 2.5 13 3.5 14 4.5\n#2 M 20 1250 25 2\n#3 T 50 31 60 300 2 3\n" + kDrawn);
  ASSERT_EQ(r.Errors, TStrings{});
  const auto& v = Only<TVermogenSchakelaar>(r);
  const TSpanningType& u = *v.Spanning.Type_;
  EXPECT_EQ(u.Naam, "UT");
  EXPECT_EQ(u.ShortNaam, "UL");
  EXPECT_EQ(u.Unom, 20);
  EXPECT_EQ(u.Uklein, 9);
  EXPECT_EQ(u.Tklein, 1.5);
  EXPECT_EQ(u.Ukleiner, 8);
  EXPECT_EQ(u.Tkleiner, 2.5);
  EXPECT_EQ(u.Ugroot, 13);
  EXPECT_EQ(u.Tgroot, 3.5);
  EXPECT_EQ(u.Ugroter, 14);
  EXPECT_EQ(u.Tgroter, 4.5);
  const TVermogenSchakelaarType& t = *v.VermogenSchakelaarType;
  EXPECT_EQ(t.ShortNaam, "M");
  EXPECT_EQ(t.Unom, 20);
  EXPECT_EQ(t.Inom, 1250);
  EXPECT_EQ(t.Ikthermisch, 25);
  EXPECT_EQ(t.Tthermisch, 2);
  // The second current protection is of another sort: its own fields are
  // read, those of the first sort stay as the first record left them.
  const TStroomType& s = *v.Stroom1.Type_;
  EXPECT_EQ(s.ShortNaam, "T");
  EXPECT_EQ(s.InstellingSoort, 31);
  EXPECT_EQ(s.Igroot, 60);
  EXPECT_EQ(s.m, 3);
  EXPECT_EQ(s.Tgroot, 0.5);
}

}  // namespace v8_3_secundair_types

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
