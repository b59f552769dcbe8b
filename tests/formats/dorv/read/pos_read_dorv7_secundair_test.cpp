// The Dorv positional readers of 7.12 to 7.15: texts, frames and legends and
// the secondary objects (measure fields, fuses, circuit breakers and load
// switches) on the shared readers with the 7.x heads (a day number for the
// revision date, no creation or mutation time), and the field (bay) tests.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

struct TVersion {
  TReaderEntry Entry;
  const char* Tag;
  // What a node "#1" holds behind its coordinates.
  const char* NodeTail;
};
constexpr TVersion kAll[] = {{ReaderOf(D712), "D7.12", " True 0"},
                             {ReaderOf(D713), "D7.13", " True 0 5"},
                             {ReaderOf(D714), "D7.14", " 0"},
                             {ReaderOf(D715), "D7.15", " 0"}};

TReadResult Read(const TVersion& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\nNETWORK\n" + Body));
}

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// ---- Texts, frames and legends ----

const std::string kSheet = "[SHEET]\n#1 1 Blad 15790320 100 100\n";

TEST(DorvPosRead7Teken, TextFrameAndLegendOfEveryVersion) {
  const std::string body =
      kSheet +
      "[TEXT]\n#1 4 39000.9 extra\n#2 Een\n#2  Twee\n#2\n#9 1 13 27 255 12 Courier 3 True\n"
      "[FRAME]\n#1 2 39000 Kader False plaatje.png\n#2 regel\n#7\n#7 1 2 3 4\n#8  extra \n"
      "#9 1 259 13 27 True 7 50 255 2 3 16 11 Arial 300 True False 33 47 # 13 27 40 0 ## 5 5\n"
      "#9 1 7 0 0 False 0 100 255 1 0 0 10 Arial 0 False False 0 0 # 0 0\n"
      "[LEGEND]\n#1 3 39000 9 9\n#4 zwerver\n#2  A1:B1 \n#3 1 1 8\n#4 cel\n#4  twee\n"
      "#9 1 13 27 53 67 255 2 5 16 11 Arial 4 True False\n";
  for (const TVersion& v : kAll) {
    SCOPED_TRACE(v.Tag);
    const TReadResult r = Read(v, body);
    ASSERT_EQ(r.Errors, TStrings{});
    ASSERT_EQ(r.Netwerk->TekstLijst.size(), 1u);
    const TTekst& t = *r.Netwerk->TekstLijst[0];
    EXPECT_EQ(t.Nr, 4);
    // The day number truncated; the fields behind it are ignored.
    EXPECT_EQ(t.Revisiedatum, 39000);
    EXPECT_EQ(t.Mutatiedatum, 0);
    // The text behind the tag and one separator.
    EXPECT_EQ(t.Tekst, (TStrings{"Een", " Twee", ""}));
    const auto& tp = *CheckedCast<TTekstPresentatie>(t.Presentaties.at(0).get());
    EXPECT_EQ(tp.X, 20);
    EXPECT_EQ(tp.Lettertype, "Courier");
    EXPECT_FALSE(tp.Deleted);

    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const TKader& k = *r.Netwerk->KaderLijst[0];
    EXPECT_EQ(k.Revisiedatum, 39000);
    EXPECT_EQ(k.Afbeelding, "plaatje.png");
    EXPECT_EQ(k.Tekst, TStrings{"regel"});
    EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
    // A "#7" without points still gives its (empty) series.
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
    EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
    EXPECT_EQ(k.GeoSeriesLijst[1].size(), 2u);
    ASSERT_EQ(k.Presentaties.size(), 2u);
    // The shape is the low byte, not tested: 259 is 3, 7 stays 7. The line
    // style is kept; the text style 300 clamps to 127.
    const auto& kp = *CheckedCast<TKaderPresentatie>(k.Presentaties[0].get());
    EXPECT_EQ(static_cast<int>(kp.Soort), 3);
    EXPECT_EQ(static_cast<int>(CheckedCast<TKaderPresentatie>(k.Presentaties[1].get())->Soort), 7);
    EXPECT_EQ(kp.Dikte, 2);
    EXPECT_EQ(kp.Stijl, 3);
    EXPECT_EQ(kp.TekstStijl, 127);
    EXPECT_EQ(kp.StringsY, 47);
    ASSERT_EQ(kp.Hoeken.size(), 2u);
    EXPECT_EQ(kp.Hoeken[1]->X, 40);

    ASSERT_EQ(r.Netwerk->LegendaLijst.size(), 1u);
    const TLegenda& l = *r.Netwerk->LegendaLijst[0];
    EXPECT_EQ(l.Rijen, 9);
    EXPECT_EQ(l.Kolommen, 9);
    EXPECT_EQ(l.Samenvoegingen, TStrings{"A1:B1"});
    ASSERT_EQ(l.Cellen.size(), 1u);
    EXPECT_EQ(l.Cellen[0]->Tekst, (TStrings{"cel", " twee"}));
    const auto& lp = *CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get());
    EXPECT_EQ(lp.Y2, 60);
    EXPECT_EQ(lp.Stijl, 5);
    EXPECT_EQ(lp.TekstStijl, 4);
  }
}

TEST(DorvPosRead7Teken, RejectionsAndRangeErrors) {
  const struct {
    const char* Body;
    const char* Error;
  } rows[] = {
      {"[TEXT]\n#1 1 39000\n#2   \n", "Tekst {G}: Tekst leeg;"},
      {"[FRAME]\n#1 1 39000 Ka'der True ''\n", "Kader Ka'der {G}: Naam bevat quote(s);"},
      // An odd number of coordinates: the last Y is missing.
      {"[FRAME]\n#1 1 39000 Kader True ''\n#7 1 2 3\n", "Kader Kader {G}: invalid value;"},
      // Checked without repair.
      {"[LEGEND]\n#1 1 39000 10 2\n", "Legenda {G}: Aantal rijen te groot: 10, maximaal 9;"},
  };
  for (const TVersion& v : kAll)
    for (const auto& row : rows) {
      const TReadResult r = Read(v, row.Body);
      EXPECT_EQ(r.Failed, 1) << v.Tag << " " << row.Body;
      const TStrings got = Masked(r.Errors);
      ASSERT_EQ(got.size(), 1u) << v.Tag << " " << row.Body;
      EXPECT_TRUE(got[0].starts_with(row.Error)) << v.Tag << ": " << got[0];
    }
  for (const TVersion& v : kAll) {
    EXPECT_THROW(Read(v, "[LEGEND]\n#1 1 39000 2 2\n#3 40000 1 8\n"), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, "[TEXT]\n#1 1 70000\n#2 a\n"), ERangeError) << v.Tag;
    EXPECT_THROW(Read(v, "[FRAME]\n#1 10000 39000 K True ''\n"), ERangeError) << v.Tag;
  }
}

// ---- Secondary objects ----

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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
