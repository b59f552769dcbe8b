// The Ketmar keyword readers of texts, frames and legends: the 9.6 drawings
// by file number, and the fixture of every later keyword version with the
// frame sort and style of 9.7 and 9.8.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"
#include "kw_v9_7.h"
#include "kw_v9_6_drawing.h"
#include "model/data.h"
#include "model/kernel.h"
#include "model/nieuw.h"
#include "norvath.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::TReadResult;
using TEntry = TReaderEntry;

// ---- 9.6 ----

namespace v9_6_drawing {

using namespace testing::v9_6_drawing;

// Texts, frames and legends read by number, with the 9.6 records and keys.
TEST(Kw96Drawings, TextsFramesAndLegends) {
  const TReadResult r = ReadClean96(
      "[TEXT]\n#General Number:1\n#Line Text:two words\n# two more  words\n"
      "#Presentation SheetNumber:1 X:105 Y:60 Font:\n#Presentation SheetNumber:0 Font:Courier\n[]\n"
      "[FRAME]\n#General Number:1 Name:f\n#Line Text:kader\n"
      "#Presentation SheetNumber:1 Sort:1 Style:2 Font:\n#Presentation SheetNumber:1\n"
      "#Presentation SheetNumber:0 Sort:9\n#Presentation SheetNumber:1 Sort:x\n[]\n"
      "[LEGEND]\n#General Number:1 Rows:12 Columns:2\n#Cell Row:1 Column:1\n#Text hello world\n"
      "#Presentation SheetNumber:1 X1:0 Y1:0 X2:100 Y2:100 Style:3 Font:\n#Presentation SheetNumber:10000\n[]\n");
  const TNetwerk& n = *r.Netwerk;

  ASSERT_EQ(n.TekstLijst.size(), 1u);
  const TTekst& t = *n.TekstLijst[0];
  EXPECT_EQ(t.Nr, 1);
  EXPECT_EQ(t.Tekst, (TStringList{"two words", "two more  words"}));  // "#" keeps the rest as it stands
  ASSERT_EQ(t.Presentaties.size(), 2u);
  const auto* tp = CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
  EXPECT_EQ(tp->Sheet, n.SheetLijst[0].get());
  EXPECT_EQ(tp->X, 100);
  EXPECT_EQ(tp->Y, 60);
  EXPECT_EQ(tp->Lettertype, "Arial");  // an empty font is Arial
  EXPECT_FALSE(tp->Deleted);
  const auto* unsheeted = CheckedCast<TTekstPresentatie>(t.Presentaties[1].get());
  EXPECT_EQ(unsheeted->Sheet, nullptr);
  EXPECT_TRUE(unsheeted->Deleted);
  EXPECT_TRUE(unsheeted->Unplaced);
  EXPECT_EQ(unsheeted->Lettertype, "Courier");

  ASSERT_EQ(n.KaderLijst.size(), 1u);
  const TKader& k = *n.KaderLijst[0];
  EXPECT_EQ(k.Tekst, TStringList{"kader"});
  ASSERT_EQ(k.Presentaties.size(), 4u);
  auto frame = [&](size_t i) { return CheckedCast<TKaderPresentatie>(k.Presentaties[i].get()); };
  EXPECT_EQ(frame(0)->Soort, ksEllips);
  EXPECT_EQ(frame(0)->Stijl, 2);  // a number before 9.8
  EXPECT_EQ(frame(0)->Lettertype, "Arial");
  EXPECT_EQ(frame(1)->Soort, ksRechtHoek);  // missing: the factory's rectangle
  EXPECT_EQ(static_cast<int>(frame(2)->Soort), 9);  // kept as read
  EXPECT_EQ(frame(2)->Sheet, nullptr);  // a frame without sheet stays unmarked
  EXPECT_FALSE(frame(2)->Deleted);
  EXPECT_FALSE(frame(2)->Unplaced);
  EXPECT_EQ(frame(3)->Soort, ksRechtHoek);  // no integer: the rectangle, no bad value

  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 9);  // clamped by the check
  ASSERT_EQ(l.Cellen.size(), 1u);
  EXPECT_EQ(l.Cellen[0]->Tekst, TStringList{"hello world"});
  ASSERT_EQ(l.Presentaties.size(), 2u);
  const auto* lp = CheckedCast<TLegendaPresentatie>(l.Presentaties[0].get());
  EXPECT_EQ(lp->Stijl, 3);
  EXPECT_EQ(lp->Lettertype, "Arial");
  EXPECT_TRUE(l.Presentaties[1]->Deleted);  // no sheet for a number out of range
  EXPECT_TRUE(l.Presentaties[1]->Unplaced);
}

// The finish of a drawing: a bad value, then a number taken, then the check;
// a sheet number that is no integer is a bad value.
TEST(Kw96Drawings, RejectedDrawings) {
  struct Case {
    std::string body;
    std::vector<std::string> errors;  // message suffixes in order
    size_t texts, frames, legends;
  };
  const Case cases[] = {
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n"
       "#General Number:1\n#Line Text:b\n#Presentation SheetNumber:1\n",
       {": double number;"}, 1, 0, 0},
      // Bad and numbered like an earlier one: only the bad value.
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n"
       "#General Number:1 Variant:x\n#Line Text:b\n#Presentation SheetNumber:1\n",
       {": invalid value;"}, 1, 0, 0},
      {"[TEXT]\n#General Number:2\n#Presentation SheetNumber:1\n", {": Tekst leeg; "}, 0, 0, 0},
      {"[TEXT]\n#General Number:2\n#Line Text:a\n#Presentation SheetNumber:x\n", {": invalid value;"}, 0, 0, 0},
      {"[FRAME]\n#General Number:1 Name:a\n#Presentation SheetNumber:1\n#General Number:1 Name:b\n"
       "#Presentation SheetNumber:1\n",
       {": double number;"}, 0, 1, 0},
      {"[LEGEND]\n#General Number:7\n#Presentation SheetNumber:1\n#General Number:7\n#Presentation SheetNumber:1\n",
       {": double number;"}, 0, 0, 1},
      // The three kinds have tables of their own.
      {"[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:1\n[]\n"
       "[FRAME]\n#General Number:1\n#Presentation SheetNumber:1\n[]\n[LEGEND]\n#General Number:1\n"
       "#Presentation SheetNumber:1\n",
       {}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const TReadResult r = Read96(c.body);
    ASSERT_EQ(r.Errors.size(), c.errors.size()) << FirstError(r);
    for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_TRUE(r.Errors[i].ends_with(c.errors[i])) << r.Errors[i];
    EXPECT_EQ(r.Failed, c.errors.empty() ? 0 : 1);
    EXPECT_EQ(r.Netwerk->TekstLijst.size(), c.texts);
    EXPECT_EQ(r.Netwerk->KaderLijst.size(), c.frames);
    EXPECT_EQ(r.Netwerk->LegendaLijst.size(), c.legends);
  }
}

// A drawing without number, or with one outside 1..9999, ends the load.
TEST(Kw96Drawings, NumberOutsideTheTableEndsTheLoad) {
  for (const char* body : {"[TEXT]\n#General Number:10000\n#Line Text:a\n#Presentation SheetNumber:1\n",
                           "[FRAME]\n#General Name:f\n#Presentation SheetNumber:1\n",
                           "[LEGEND]\n#General Number:-1\n#Presentation SheetNumber:1\n"})
    EXPECT_THROW(Read96(body), ERangeError) << body;
}

// A text or legend whose presentations all lack a sheet has nothing placed:
// the load reports it rather than let a conversion drop it.
TEST(Kw96Drawings, TextOrLegendWithoutPlacedPresentationFailsTheLoad) {
  const TReadResult r = Read96(
      "[TEXT]\n#General Number:1\n#Line Text:a\n#Presentation SheetNumber:0\n[]\n"
      "[FRAME]\n#General Number:1\n#Presentation SheetNumber:0\n[]\n"
      "[LEGEND]\n#General Number:1\n#Presentation\n[]\n");
  ASSERT_EQ(r.Errors, (TStringList{})) << FirstError(r);
  TStringList lost;
  ReportObjectsThatWouldBeLost(*r.Netwerk, lost);
  ASSERT_EQ(lost.size(), 2u);
  for (const std::string& m : lost) EXPECT_TRUE(m.ends_with(": geen geplaatste presentatie; ")) << m;
}

}  // namespace v9_6_drawing

// ---- 9.7 to 9.12 ----

using namespace testing::v9_7;

std::string GuidText(int Low) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "{00000000-0000-0000-0000-0000000000%02X}", Low);
  return buf;
}

class KwReadSecundairDrawing : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(KwReadSecundairDrawing, TextsFramesAndLegends) {
  TReadResult r = ReadLines(GetParam(), VersionLines("ketmar/kw/drawing_912.knf", GetParam()));
  TNetwerk& N = *r.Netwerk;

  // Texts: the blank one is refused by its check; a stray line before the first
  // "#General" is ignored.
  ASSERT_EQ(N.TekstLijst.size(), 1u);
  const TTekst& t = *N.TekstLijst[0];
  EXPECT_TRUE(t.Variant);
  EXPECT_EQ(t.Tekst, (TStringList{"first: with colon", "no colon here"}));
  ASSERT_EQ(t.Presentaties.size(), 1u);
  const auto& tp = *CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
  EXPECT_EQ(tp.X, 40);
  EXPECT_EQ(tp.Y, -60);
  EXPECT_EQ(tp.TekstGrootte, 12);
  EXPECT_EQ(tp.Lettertype, "Courier");
  ASSERT_NE(tp.Sheet, nullptr);
  EXPECT_EQ(GUIDToString(tp.Sheet->GUID), GuidText(0xf1));

  // Frames: sort words, corners on the grid, unsnapped name position.
  ASSERT_EQ(N.KaderLijst.size(), 1u);
  const TKader& k = *N.KaderLijst[0];
  EXPECT_EQ(k.Naam, "Plain");
  EXPECT_FALSE(k.Container);
  EXPECT_EQ(k.Tekst, (TStringList{"frame text"}));
  EXPECT_EQ(k.Bijzonderheden, (TStringList{"a note"}));
  ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
  ASSERT_EQ(k.GeoSeriesLijst[0].size(), 2u);
  EXPECT_DOUBLE_EQ(k.GeoSeriesLijst[0][0]->X, 1.5);
  EXPECT_DOUBLE_EQ(k.GeoSeriesLijst[0][1]->Y, 4.25);
  EXPECT_TRUE(k.GeoSeriesLijst[1].empty());
  ASSERT_EQ(k.Presentaties.size(), 2u);
  const auto& kp1 = *CheckedCast<TKaderPresentatie>(k.Presentaties[0].get());
  EXPECT_EQ(kp1.Soort, ksPolygoon);  // no "Sort": a polygon, whatever the factory said
  EXPECT_EQ(kp1.NaamX, 49);
  ASSERT_EQ(kp1.Hoeken.size(), 3u);
  EXPECT_EQ(kp1.Hoeken[0]->X, 0);
  EXPECT_EQ(kp1.Hoeken[0]->Y, 40);
  EXPECT_EQ(kp1.Hoeken[1]->X, -20);
  EXPECT_EQ(kp1.Hoeken[1]->Y, -20);
  EXPECT_EQ(kp1.Hoeken[2]->Y, 0);  // odd count: the last corner has Y 0
  const auto& kp2 = *CheckedCast<TKaderPresentatie>(k.Presentaties[1].get());
  EXPECT_EQ(kp2.Soort, ksRechtHoek);
  EXPECT_EQ(kp2.AfbeeldingGrootte, 50);
  EXPECT_EQ(kp2.Stijl, 2);

  // Legends: cell lines under the latest cell, the one separator after the tag.
  ASSERT_EQ(N.LegendaLijst.size(), 3u);
  const TLegenda& l = *N.LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 3);
  EXPECT_EQ(l.Samenvoegingen, (TStringList{"A1:B1"}));
  ASSERT_EQ(l.Cellen.size(), 2u);
  EXPECT_EQ(l.Cellen[0]->TekstGrootte, 8);
  EXPECT_EQ(l.Cellen[0]->Tekst, (TStringList{" two blanks", "tabbed"}));
  EXPECT_EQ(l.Cellen[1]->Rij, 2);
  EXPECT_EQ(l.Cellen[1]->Tekst, (TStringList{"second cell", "indented", ""}));
  ASSERT_EQ(l.Presentaties.size(), 1u);
  const auto& lp = *CheckedCast<TLegendaPresentatie>(l.Presentaties[0].get());
  EXPECT_EQ(lp.X1, 0);
  EXPECT_EQ(lp.Y1, 20);
  EXPECT_EQ(lp.X2, 200);
  EXPECT_EQ(lp.Dikte, 2);
  // The second legend is repaired into range and has no cell for its text line.
  const TLegenda& l2 = *N.LegendaLijst[1];
  EXPECT_EQ(l2.Rijen, 1);
  EXPECT_EQ(l2.Kolommen, 9);
  EXPECT_TRUE(l2.Cellen.empty());
  EXPECT_EQ(N.LegendaLijst[2]->Rijen, 9);
  EXPECT_EQ(N.LegendaLijst[2]->Kolommen, 2);

  // Refused: the blank text, the unknown shape word, the name with an apostrophe.
  ASSERT_EQ(r.Errors.size(), 3u);
  EXPECT_NE(r.Errors[0].find(GuidText(0xe2)), std::string::npos);
  EXPECT_NE(r.Errors[1].find(GuidText(0xe4)), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[1], ": invalid value;"));
  EXPECT_NE(r.Errors[2].find(GuidText(0xe5)), std::string::npos);
  EXPECT_EQ(r.Failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairDrawing, ::testing::ValuesIn(kVersions),
                         VersionName);

// The frame "Sort" and the frame and legend "Style" of the older versions:
// 9.7 reads numbers (the low byte of "Sort" without a range test, a word
// keeping the rectangle; "Style" a ShortInt, a word being a bad value), 9.8
// reads words (no "Sort" a polygon, an unknown shape a bad value; a "Style"
// that is no line-style word, a number included, solid).
TEST(KwReadSecundairDrawingOlder, FrameSortAndStyleIn97And98) {
  struct Case {
    const char* tag;
    const char* keys;
    int soort;  // -1: the frame is refused
    int stijl;  // -1: the legend is refused
  };
  const Case cases[] = {
      {"K9.7", "Sort:0 Style:2", ksPolygoon, 2},
      {"K9.7", "Style:0", ksRechtHoek, 0},
      {"K9.7", "Sort:rectangle", ksRechtHoek, 0},
      {"K9.7", "Sort:9", 9, 0},
      {"K9.7", "Style:dashdot", -1, -1},
      {"K9.8", "Sort:ellipse Style:DashDot", ksEllips, 3},
      {"K9.8", "Style:2", ksPolygoon, 0},
      {"K9.8", "Sort:circle", -1, 0},
  };
  const std::string sheet = GuidText(0xf1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.keys);
    const std::string text = std::string(c.tag) + "\nNETWORK\n[SHEET]\n#General GUID:" + sheet +
                             " Name:S\n[]\n[FRAME]\n#General GUID:" + GuidText(0xe3) +
                             " Name:F\n#Presentation Sheet:" + sheet + " " + c.keys +
                             " FirstCorners:'{(0 0) (100 0) (100 100)}'\n[]\n[LEGEND]\n#General GUID:" +
                             GuidText(0xe6) + " Rows:1 Columns:1\n#Presentation Sheet:" + sheet + " " + c.keys +
                             " X1:0 Y1:0 X2:100 Y2:100\n[]\n";
    const TVersionCase v{c.tag, c.tag[3] == '7' ? ReaderOf(K97) : ReaderOf(K98), 0};
    TReadResult r = ReadLines(v, testing::TextLines(text));
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), c.soort < 0 ? 0u : 1u);
    if (c.soort >= 0) {
      const auto& kp = *CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst[0]->Presentaties[0].get());
      EXPECT_EQ(static_cast<int>(kp.Soort), c.soort);
      EXPECT_EQ(kp.Stijl, c.stijl < 0 ? 0 : c.stijl);
    }
    ASSERT_EQ(r.Netwerk->LegendaLijst.size(), c.stijl < 0 ? 0u : 1u);
    if (c.stijl >= 0) {
      EXPECT_EQ(CheckedCast<TLegendaPresentatie>(r.Netwerk->LegendaLijst[0]->Presentaties[0].get())->Stijl, c.stijl);
    }
    const size_t refused = (c.soort < 0 ? 1u : 0u) + (c.stijl < 0 ? 1u : 0u);
    ASSERT_EQ(r.Errors.size(), refused) << (r.Errors.empty() ? "" : r.Errors[0]);
    for (const std::string& e : r.Errors) EXPECT_TRUE(EndsWith(e, ": invalid value;")) << e;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
