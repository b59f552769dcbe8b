// The Dorv positional texts, frames and legends.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "pos_v7_12_secundair.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 7.12 to 7.15 ----

namespace v7_12_secundair {

using namespace testing::v7_12_secundair;

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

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

}  // namespace v7_12_secundair

// ---- 8.3 to 8.5 ----

namespace v8_3_teken {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

TReadResult Read83(std::string_view Body) {
  return ReadWith(ReaderOf(D83), TextLines("D8.3\r\nNETWORK\r\n" + std::string(Body)));
}

TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

const std::string kTextPres = "#9 1 13 27 255 12 Courier 3 True\n";
const std::string kFramePres = "#9 1 259 13 27 True 7 50 255 2 3 16 11 Arial 300 True False 33 47 # 13 27 40 0 ## 5 5\n";
const std::string kLegendPres = "#9 1 13 27 53 67 255 2 3 16 11 Arial 4 True False\n";

TEST(DorvPosReadTeken, TextLinesAndPresentation) {
  TReadResult r = Read83("[SHEET]\n#1 1 Blad 0 0 100 100\n[TEXT]\n#1 4 45000 3 4\n#2 Een\n#2  Twee\n#2\n  #2 x\n" +
                         kTextPres + "#9 0 0 0 0 10 Arial 0 False\n");
  ASSERT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(r.Netwerk->TekstLijst.size(), 1u);
  const TTekst& t = *r.Netwerk->TekstLijst[0];
  EXPECT_EQ(t.Nr, 4);
  EXPECT_EQ(t.Mutatiedatum, 3);
  EXPECT_EQ(t.Revisiedatum, 4);
  EXPECT_EQ(t.Tekst, (TStrings{"Een", " Twee", "", "x"}));
  ASSERT_EQ(t.Presentaties.size(), 2u);
  const auto& p = *CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
  EXPECT_EQ(p.X, 20);
  EXPECT_EQ(p.Y, 20);
  EXPECT_EQ(p.TekstGrootte, 12);
  EXPECT_EQ(p.Lettertype, "Courier");
  EXPECT_EQ(p.TekstStijl, 3);
  EXPECT_TRUE(p.TekstOpDeKop);
  EXPECT_FALSE(p.Deleted);
  // Sheet 0: kept, deleted and unplaced.
  const auto& q = *CheckedCast<TTekstPresentatie>(t.Presentaties[1].get());
  EXPECT_TRUE(q.Deleted && q.Unplaced);
}

TEST(DorvPosReadTeken, FrameFieldsCornersAndKind) {
  TReadResult r = Read83("[FRAME]\n#1 2 45000 0 0 Kader False plaatje.png\n#2 regel\n#7 1 2 3 4\n#8  extra \n" +
                         kFramePres);
  ASSERT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
  const TKader& k = *r.Netwerk->KaderLijst[0];
  EXPECT_EQ(k.Naam, "Kader");
  EXPECT_FALSE(k.Container);
  EXPECT_EQ(k.Afbeelding, "plaatje.png");
  EXPECT_EQ(k.Tekst, TStrings{"regel"});
  EXPECT_EQ(k.Bijzonderheden, TStrings{"extra"});
  ASSERT_EQ(k.GeoSeriesLijst.size(), 1u);
  EXPECT_EQ(k.GeoSeriesLijst[0].size(), 2u);
  const auto& p = *CheckedCast<TKaderPresentatie>(k.Presentaties.at(0).get());
  // The kind is the low byte of 259; names and strings are not snapped; the
  // text style 300 clamps to 127; the list after "##" is dropped.
  EXPECT_EQ(static_cast<int>(p.Soort), 3);
  EXPECT_EQ(p.NaamX, 13);
  EXPECT_EQ(p.NaamY, 27);
  EXPECT_TRUE(p.Opvulling);
  EXPECT_EQ(p.AfbeeldingGrootte, 50);
  EXPECT_EQ(p.TekstStijl, 127);
  EXPECT_EQ(p.StringsX, 33);
  EXPECT_EQ(p.StringsY, 47);
  ASSERT_EQ(p.Hoeken.size(), 2u);
  EXPECT_EQ(p.Hoeken[0]->X, 20);
  EXPECT_EQ(p.Hoeken[0]->Y, 20);
}

TEST(DorvPosReadTeken, LegendCellsAndPresentation) {
  // Nine rows with a cell in row 12 is kept: cells are never compared with
  // the size. A cell text before any cell is ignored; a blank merge adds
  // nothing.
  TReadResult r = Read83("[LEGEND]\n#1 3 45000 0 0 9 2\n#4 zwerver\n#2  A1:B1 \n#2   \n#3 12 1 8\n#4 cel\n#4  twee\n" +
                         kLegendPres);
  ASSERT_EQ(r.Errors, TStrings{});
  ASSERT_EQ(r.Netwerk->LegendaLijst.size(), 1u);
  const TLegenda& l = *r.Netwerk->LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 9);
  EXPECT_EQ(l.Samenvoegingen, TStrings{"A1:B1"});
  ASSERT_EQ(l.Cellen.size(), 1u);
  EXPECT_EQ(l.Cellen[0]->Rij, 12);
  EXPECT_EQ(l.Cellen[0]->TekstGrootte, 8);
  EXPECT_EQ(l.Cellen[0]->Tekst, (TStrings{"cel", " twee"}));
  const auto& p = *CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get());
  EXPECT_EQ(p.X1, 20);
  EXPECT_EQ(p.Y2, 60);
  EXPECT_EQ(p.TekstStijl, 4);
}

// Each drop: the object's description and the reason; nothing is repaired.
TEST(DorvPosReadTeken, Rejections) {
  const struct {
    const char* Body;
    TStrings Errors;
  } rows[] = {
      {"[TEXT]\n#1 1 45000 0 0\n#2   \n", {"Tekst {G}: Tekst leeg;"}},
      {"[TEXT]\n#1 1 45000 0 0\n#2 a\n#1 1 45000 0 0\n#2 b\n", {"Tekst b {G}: double number;"}},
      {"[TEXT]\n#1 1 45000 0 0\n#2 a\n#9 1 0\n", {"Tekst a {G}: invalid value;"}},
      {"[FRAME]\n#1 1 45000 0 0 Ka'der True ''\n", {"Kader Ka'der {G}: "}},
      {"[LEGEND]\n#1 1 45000 0 0 10 2\n", {"Legenda {G}: "}},
  };
  for (const auto& row : rows) {
    TReadResult r = Read83(row.Body);
    EXPECT_EQ(r.Failed, 1) << row.Body;
    const TStrings got = Masked(r.Errors);
    ASSERT_EQ(got.size(), 1u) << row.Body;
    EXPECT_TRUE(got[0].starts_with(row.Errors[0])) << got[0];
  }
}

TEST(DorvPosReadTeken, RangeErrorsEndTheCall) {
  EXPECT_THROW(Read83("[TEXT]\n#1 0 45000 0 0\n#2 a\n"), ERangeError);
  EXPECT_THROW(Read83("[LEGEND]\n#1 1 45000 0 0 2 2\n#3 40000 1 8\n"), ERangeError);
}

}  // namespace v8_3_teken

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
