// The Dorv positional readers of 8.0, 8.1 and 8.2 on the positional core:
// the frame and the cleared creation times, the one-float date of 8.0 and
// 8.1, the node head per version, the header sections, the current-
// protection sorts 31 and 32, the cable and home protection names and
// records of these versions, the old charging points, profiles and GM types,
// and one reference file per version through D8.12 and back.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "formats/common/kwwriter.h"
#include "formats/dorv/read/possections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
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

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
  // The head of every dated "#1" behind the number.
  const char* Date;
};
constexpr TVersion k80{ReaderOf(D80), "D8.0", "39000.75"};
constexpr TVersion k81{ReaderOf(D81), "D8.1", "39000.75"};
constexpr TVersion k82{ReaderOf(D82), "D8.2", "45000 1 2"};

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

// A node "#1" of Unom kV: 25 fields in 8.2, 23 in 8.1 (one date), 22 in 8.0
// (no risk).
std::string Node(const TVersion& V, const std::string& Nr, const std::string& Unom = "0.4") {
  return "#1 " + Nr + " " + V.Date + " K" + Nr + " S ID " + Unom + " F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0.1" +
         (V.Entry == k80.Entry ? "" : " True") + "\n";
}

std::string Messages(const TReadResult& R) {
  std::string s;
  for (const std::string& e : R.Errors) s += e + "\n";
  return s;
}

// ---- Frame, dates and nodes ----

TEST(DorvPosReadOld, FrameAndCreationTimes) {
  for (const TVersion& v : {k80, k81, k82}) {
    const TReadResult bare = Read(v, "");
    EXPECT_EQ(bare.Errors, TStrings{}) << v.Tag;
    // No "A" form of the tag in these versions.
    EXPECT_EQ(Read(v, std::string(v.Tag) + "A\n").Errors, TStrings{"Onbekende gegevens: " + std::string(v.Tag) + "A"});
  }
  EXPECT_EQ(Read(k80, "D8.1\n").Errors, TStrings{"Onbekende gegevens: D8.1"});
  // 8.0 and 8.1 store no creation time: every one is 0 after the read; 8.2
  // keeps the file's.
  for (const TVersion& v : {k80, k81, k82}) {
    const TReadResult r = Read(v, "[NODE]\n" + Node(v, "1") + Node(v, "2") + "[LINK]\n#1 3 " + v.Date +
                                      " 1 2 L 1 1 1 1 1 1 1 1 1 1 V1 V2 0 1 1 1 1 1 1 1 1\n");
    EXPECT_EQ(r.Errors, TStrings{}) << v.Tag;
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << v.Tag;
    ASSERT_EQ(r.Netwerk->TakLijst.size(), 1u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    const double creatie = v.Entry == k82.Entry ? 45000.0 : 0.0;
    EXPECT_EQ(k.Creatietijd, creatie) << v.Tag;
    EXPECT_EQ(r.Netwerk->TakLijst[0]->Creatietijd, creatie) << v.Tag;
    EXPECT_EQ(k.Mutatiedatum, v.Entry == k82.Entry ? 1 : 0) << v.Tag;
    // The one date truncated toward zero is the revision date.
    EXPECT_EQ(k.Revisiedatum, v.Entry == k82.Entry ? 2 : 39000) << v.Tag;
    EXPECT_EQ(k.Faalfrequentie, 0.1) << v.Tag;
    EXPECT_EQ(k.Risico, v.Entry != k80.Entry) << v.Tag;
  }
}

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

// Every dated head reads the one float of 8.0 and 8.1 with the range test:
// branches, elements, homes, drawings and secondary objects.
TEST(DorvPosReadOld, EveryDatedHeadTestsTheRange) {
  for (const char* head : {"[LINK]\n#1 1", "[CABLE]\n#1 1", "[TRANSFORMER]\n#1 1", "[SOURCE]\n#1 1 1",
                           "[LOAD]\n#1 1 1", "[HOME]\n#1 1 1", "[PV]\n#1 1 1", "[TEXT]\n#1 1", "[FRAME]\n#1 1",
                           "[LEGEND]\n#1 1", "[FUSE]\n#1 1", "[MEASURE FIELD]\n#1 1", "[LOAD SWITCH]\n#1 1"}) {
    EXPECT_THROW(Read(k80, std::string(head) + " 70000 X\n"), ERangeError) << head;
    // 8.2 clamps its words: no range error, whatever else the record lacks.
    EXPECT_NO_THROW(Read(k82, std::string(head) + " 45000 70000 70000 X\n")) << head;
  }
}

// ---- Header sections ----

TEST(DorvPosReadOld, PropertiesWithoutRegionAndSaveHistory) {
  const TReadResult r =
      Read(k81, "[PROPERTIES]\nREGION=x\nSAVEHISTORY=1\nUSER=Piet\nUSER=Piet\nINVISIBLE=a\nINVISIBLE=A\nPLACE=P\n");
  EXPECT_EQ(r.Errors, TStrings{});
  const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
  EXPECT_EQ(e.Regio, "");
  EXPECT_FALSE(e.HistorieAltijd);
  EXPECT_EQ(e.Gebruikers, (TStrings{"Piet", "Piet"}));
  EXPECT_EQ(e.OnzichtbareKenmerken, (TStrings{"a", "A"}));
  EXPECT_EQ(e.Plaats, "P");
  // "SAVEHISTORY" is no key here, so its value is never judged; "ASKHISTORY"
  // still ends the call on a value that is no Boolean.
  EXPECT_EQ(Read(k80, "[PROPERTIES]\nSAVEHISTORY=ja\n").Errors, TStrings{});
  EXPECT_THROW(Read(k80, "[PROPERTIES]\nASKHISTORY=ja\n"), EConvertError);
}

// ---- Type parts ----

TEST(DorvPosReadOld, CurrentProtectionSorts31And32ReadTwoValues) {
  for (const char* sort : {"31", "32"}) {
    TStroomType t;
    t.Tgroter = 9;
    bool bad = false;
    const std::string line = std::string("S 100 ") + sort + " 100 0,5 7 8";
    TFieldCursor c(line, bad);
    dpos::ReadCurrentProtectionTypePart(c, t, D82);
    EXPECT_FALSE(bad);
    EXPECT_EQ(t.Igroot, 100.0);
    EXPECT_EQ(t.m, 0.5);
    EXPECT_EQ(t.Igroter, 0.0);
    EXPECT_EQ(t.Tgroter, 9.0);
    // From 8.3 on the same sort reads four values.
    TStroomType t83;
    const std::string line83 = std::string("S 100 ") + sort + " 100 7 8 0,5";
    TFieldCursor c83(line83, bad);
    dpos::ReadCurrentProtectionTypePart(c83, t83, D83);
    EXPECT_EQ(t83.Igroter, 7.0);
    EXPECT_EQ(t83.m, 0.5);
  }
}

// ---- Cables ----

std::string Fuse() {
  std::string s = "F 0.4 63";
  for (int i = 1; i <= 16; ++i) s += " " + std::to_string(i * 10) + " " + std::to_string(i);
  return s;
}

// Nodes 1 and 2 (0.4 kV) and a cable "#1" between First and 2 with the four
// protection names (side 1 fuse and current protection, then side 2), a
// part and its type.
std::string Cable(const TVersion& V, const std::string& Names, const std::string& First = "1") {
  return "[NODE]\n" + Node(V, "1") + Node(V, "2") + "[CABLE]\n#1 1 " + V.Date + " " + First +
         " 2 Kab 1 1 1 1 1 1 1 1 1 1 V1 V2 0.1 False True 2.5 900 0 1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7 8 9 " +
         "0 0 0 0 0 0 0 0 " + Names + "\n#2 100 KT\n";
}

// A connection "#41" of 26 fields with its two protection names.
std::string Connection(const std::string& Names = "Zek Str") {
  return "#41 Aans 1 1 1 1 1 10 KT TN 0 1 0 2.5 1 " + Names + " 1 4 3x25 0.03 True 1.5 2.5 $41 PC Pl\n";
}

const TKabel& OnlyCable(const TReadResult& R) {
  EXPECT_EQ(R.Netwerk->TakLijst.size(), 1u) << Messages(R);
  return *CheckedCast<TKabel>(R.Netwerk->TakLijst.at(0).get());
}

template <class T>
void ExpectSide(const TDorvHBeveiligingen& Slots, const std::string& Naam) {
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(IsA<T>(Slots[i].get())) << i;
    EXPECT_EQ(CheckedCast<T>(Slots[i].get())->Naam, Naam) << i;
  }
}

TEST(DorvPosReadOld, CableHeadAndProtectionNames) {
  const TReadResult r = Read(k82, Cable(k82, "Zek Str Zek2 \"\""));
  const TKabel& k = OnlyCable(r);
  EXPECT_TRUE(k.OudeWoningAarding);
  EXPECT_EQ(k.OudeWoningRa, 2.5);
  EXPECT_EQ(k.OudePVSchaling, 900.0);
  EXPECT_EQ(k.First_k[gH4], 9);
  // Both names on side 1: the current-protection type, in all four entries.
  ExpectSide<TStroomType>(k.First_h_Beveiligingtype, "Str");
  ExpectSide<TSmeltveiligheidType>(k.Sec_h_Beveiligingtype, "Zek2");
  // "#11" after "#12" gives fuse types (of no name) in all four entries;
  // "#14" on a current-protection type keeps its name.
  const TReadResult swapped = Read(k80, Cable(k80, "Zek Str \"\" Str2") + "#12 S 100 31 1 2\n#11 " + Fuse() +
                                            "\n#14 S 100 31 1 2\n");
  const TKabel& s = OnlyCable(swapped);
  ExpectSide<TSmeltveiligheidType>(s.First_h_Beveiligingtype, "");
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(s.First_h_Beveiligingtype[4].get())->Inom, 63.0);
  ExpectSide<TStroomType>(s.Sec_h_Beveiligingtype, "Str2");
  EXPECT_EQ(CheckedCast<TStroomType>(s.Sec_h_Beveiligingtype[3].get())->m, 2.0);
  // The 8.3 tags with a conductor are no records here.
  // The read result owns the network: it is kept while its objects are looked at.
  const TReadResult taggedRead = Read(k82, Cable(k82, "Zek \"\" \"\" \"\"") + "#11.1 " + Fuse() + "\n");
  const TKabel& tagged = OnlyCable(taggedRead);
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(tagged.First_h_Beveiligingtype[1].get())->Inom, 0.0);
}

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

TEST(DorvPosReadOld, CableConnections) {
  const std::string group = "#31 20 30 3\n" + Connection();
  // "#51" and "#57" end with a Boolean read and dropped.
  const TReadResult ok = Read(k82, Cable(k82, "Zek Str \"\" \"\"") + group + "#51 1.5 0.5 2 0 7 True\n" +
                                       "#57 0.5 0.1 1 0 3 False\n#44 S 100 31 1 2\n#43 " + Fuse() + "\n");
  const TAansluiting& a = *OnlyCable(ok).Aansluitingen.at(0)->Aansluiting;
  EXPECT_EQ(a.Fasen, 1);
  EXPECT_EQ(static_cast<int>(a.Soort), 4);
  EXPECT_EQ(a.Belasting.P1, 1.5);
  EXPECT_EQ(a.Belasting.InschakelFrequentie, 7.0);
  EXPECT_EQ(a.Opwekking.InschakelFrequentie, 3.0);
  // "#44" kept the current-protection type of "#41"; "#43" swapped it for a
  // fuse type of no name.
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(a.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(a.Beveiligingtype.get())->Naam, "");
  const TReadResult noBool = Read(k82, Cable(k82, "\"\" \"\" \"\" \"\"") + group + "#51 1.5 0.5 2 0 7\n");
  ASSERT_EQ(noBool.Errors.size(), 1u);
  EXPECT_NE(noBool.Errors[0].find(": invalid value;"), std::string::npos) << noBool.Errors[0];
  // Three old charging points: three GM items, one network copy of the type.
  const TReadResult gm =
      Read(k81, Cable(k81, "\"\" \"\" \"\" \"\"") + group + "#67 0.011 0\n#67 0.012 0\n#67 0.013 0\n");
  const TAansluiting& g = *OnlyCable(gm).Aansluitingen.at(0)->Aansluiting;
  ASSERT_EQ(g.GMs.size(), 3u);
  ASSERT_EQ(gm.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(gm.Netwerk->GMTypeLijst[0]->Naam, "Laadpunt met vermogen");
  for (const auto& item : g.GMs) EXPECT_EQ(CheckedCast<TGM>(item.get())->GMtype, gm.Netwerk->GMTypeLijst[0].get());
  EXPECT_EQ(CheckedCast<TGM>(g.GMs[2].get())->P, 0.013);
  // "#32" is the dummy node's earthing switch in 8.0 only.
  for (const TVersion& v : {k80, k81}) {
    const TReadResult r = Read(v, Cable(v, "\"\" \"\" \"\" \"\"") + group + "#32 0\n");
    EXPECT_EQ(OnlyCable(r).Aansluitingen.at(0)->DummyKnooppunt->s_N_PE, v.Entry != k80.Entry) << v.Tag;
  }
}

// ---- Homes ----

// Node 1 and a home "#1" of 35 fields (33 in 8.0 and 8.1) with the two
// protection names.
std::string Home(const TVersion& V, const std::string& Names = "Zek Str") {
  return "[NODE]\n" + Node(V, "1") + "[HOME]\n#1 1 1 " + V.Date + " Huis 1 1 1 1 V 1 1 2 3 10 KT TN 0 1 0 2.5 1 " +
         Names + " 1 4 3x25 0.03 True 1.5 2.5 Straat 1234AB Plaats\n";
}

const TAansluiting& OnlyHome(const TReadResult& R) {
  EXPECT_EQ(R.Errors, TStrings{});
  return *CheckedCast<TAansluiting>(R.Netwerk->KnoopLijst.at(0)->ElementLijst.at(0).get());
}

TEST(DorvPosReadOld, HomeProtectionGeoAndBlocks) {
  const TReadResult blocks = Read(k82, Home(k82) + "#11 1.5 0.5 2 0 7 True\n#17 0.5 0.1 1 0 3 False\n");
  const TAansluiting& a = OnlyHome(blocks);
  ASSERT_TRUE(IsA<TStroomType>(a.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TStroomType>(a.Beveiligingtype.get())->Naam, "Str");
  EXPECT_EQ(a.Belasting.InschakelFrequentie, 7.0);
  EXPECT_EQ(a.Opwekking.InschakelFrequentie, 3.0);
  const TReadResult fuse = Read(k81, Home(k81) + "#3 " + Fuse() + "\n");
  const TAansluiting& f = OnlyHome(fuse);
  ASSERT_TRUE(IsA<TSmeltveiligheidType>(f.Beveiligingtype.get()));
  EXPECT_EQ(CheckedCast<TSmeltveiligheidType>(f.Beveiligingtype.get())->Naam, "");
  // "#7" reads a first pair before it tests the rest: an empty one rejects
  // the home; "#11" without its trailing Boolean does too.
  for (const char* record : {"#7\n", "#7 1 2 3\n", "#11 1.5 0.5 2 0 7\n"}) {
    const TReadResult r = Read(k80, Home(k80) + record);
    ASSERT_EQ(r.Errors.size(), 1u) << record;
    EXPECT_NE(r.Errors[0].find(": invalid value;"), std::string::npos) << r.Errors[0];
  }
  EXPECT_EQ(OnlyHome(Read(k80, Home(k80) + "#7 1 2 3 4\n")).GeoSerie.size(), 2u);
}

TEST(DorvPosReadOld, HomeOldChargingPoint) {
  const struct {
    TVersion V;
    std::string Record;
    double P;
    std::string Type;
  } cases[] = {
      // 8.0: V 2500 gives (2500 x 0.0004083 + 50 x 0.3257) / 1000 = 0.0173.
      {k80, "#27 0.5 0 2500", 0.0173, "Openbaar laadpunt"},
      // A missing V is 0 without an error: the power as read.
      {k80, "#27 0.011 0", 0.011, "Laadpunt met vermogen"},
      // 8.1 and 8.2 have no V: a third field is ignored.
      {k81, "#27 0.011 0 2500", 0.011, "Laadpunt met vermogen"},
      {k82, "#27 0.011 0", 0.011, "Laadpunt met vermogen"},
  };
  for (const auto& c : cases) {
    const TReadResult r = Read(c.V, Home(c.V) + c.Record + "\n");
    const TAansluiting& a = OnlyHome(r);
    EXPECT_EQ(a.OudeLaadpunt, nullptr);
    ASSERT_EQ(a.GMs.size(), 1u) << c.Record;
    const TGM& gm = *CheckedCast<TGM>(a.GMs[0].get());
    EXPECT_DOUBLE_EQ(gm.P, c.P) << c.Record;
    ASSERT_NE(gm.GMtype, nullptr);
    EXPECT_EQ(gm.GMtype->Naam, c.Type) << c.Record;
  }
}

// ---- Profiles and GM types ----

TEST(DorvPosReadOld, ProfileCountsAndGMIndicator) {
  const auto values = [](int N) {
    std::string s;
    for (int i = 0; i < N; ++i) s += " 0.5";
    return s;
  };
  EXPECT_EQ(Read(k82, "[PROFILE]\n#1 1 P T\n#2 -24" + values(23) + "\n").Failed, 1);
  const TReadResult ok = Read(k82, "[PROFILE]\n#1 1 P T\n#2 -24" + values(25) + "\n");
  EXPECT_EQ(ok.Errors, TStrings{});
  // No mapping of -289: 289 values are read.
  EXPECT_EQ(Read(k80, "[PROFILE]\n#1 1 P T\n#2 -289" + values(288) + "\n").Failed, 1);
  EXPECT_EQ(Read(k80, "[PROFILE]\n#1 1 P T\n#2 -289" + values(289) + "\n").Errors, TStrings{});
  // The GM type carries the integer after the indicator; 256 is stored as 0.
  const TReadResult gm = Read(k81, "[GM TYPE]\n#1 1 G 256 7 0.9 0.3\n");
  EXPECT_EQ(gm.Errors, TStrings{});
  ASSERT_EQ(gm.Netwerk->GMTypeLijst.size(), 1u);
  EXPECT_EQ(static_cast<int>(gm.Netwerk->GMTypeLijst[0]->Indicator), 0);
  EXPECT_EQ(gm.Netwerk->GMTypeLijst[0]->DefaultCosPhi, 0.9);
}

// ---- Reference files ----

// One object of every kind per version, each drawn: read without an error,
// and read back from D8.12 as it was.
TEST(DorvPosReadOld, ReferenceFilesThroughD812) {
  for (const auto& [v, file] : {std::pair{k80, "dorv/pos/d80_net.dnf"}, std::pair{k81, "dorv/pos/d81_net.dnf"},
                                std::pair{k82, "dorv/pos/d82_net.dnf"}}) {
    const TReadResult r = ReadWith(v.Entry, FixtureLines(file));
    EXPECT_EQ(r.Errors, TStrings{}) << file;
    EXPECT_EQ(r.Netwerk->KnoopLijst.size(), 8u) << file;
    EXPECT_EQ(r.Netwerk->TakLijst.size(), 6u) << file;
    EXPECT_EQ(r.Netwerk->SecundairLijst.size(), 4u) << file;
    EXPECT_EQ(r.Netwerk->TekstLijst.size(), 1u) << file;
    RenumberGMTypes(*r.Netwerk);
    const std::string dump = Dump(*r.Netwerk);
    std::string text;
    WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(D812), text);
    const TReadResult back = ReadWith(ReaderOf(D89), TextLines(text));
    EXPECT_EQ(back.Errors, TStrings{}) << file;
    EXPECT_EQ(Dump(*back.Netwerk), dump) << file;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
