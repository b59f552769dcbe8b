// The Dorv keyword texts, frames and legends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "kwfiles.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::Strings;
using TStrings = std::vector<std::string>;
using testing::Read86;
using testing::File86;
using testing::EndsWith;
using testing::Has;
using testing::Read87;
using testing::kFile87Sheet;
using testing::ReadWith;
using testing::TextLines;

// ---- 8.6 ----

TEST(DorvKwRead86Texts, NumbersAndBareLines) {
  // Three texts follow each other here: a 5 with a bare line and a tagged line, a second 5, and a
  // 6 without lines. The first is kept, the second fails on its number and the third on being
  // empty, so the two messages stand in file order.
  const auto r = Read86(File86("[TEXT]\r\n#General Number:5\r\n# eine  Zeile\r\n#Line Text:b\r\n"
                               "#Presentation SheetNumber:1 X:10 Y:10 Font:''\r\n"
                               "#General Number:5\r\n#Line Text:c\r\n#General Number:6\r\n"));
  // Fatal on purpose: the lines below index Errors directly, so a wrong count has to stop the test
  // first.
  ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(r.Errors);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": double number;")) << r.Errors[0];
  EXPECT_TRUE(Has(r.Errors[1], "Tekst leeg;")) << r.Errors[1];
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.TekstLijst.size(), 1u);
  const TTekst& t = *n.TekstLijst[0];
  EXPECT_EQ(t.Nr, 5);
  ASSERT_EQ(t.Tekst.size(), 2u);
  EXPECT_EQ(t.Tekst[1], "b");
  // The two blanks inside the bare line must survive. A search instead of an equality leaves open
  // what surrounds the words.
  EXPECT_NE(t.Tekst[0].find("eine  Zeile"), std::string::npos) << t.Tekst[0];
  // The file gives an empty Font, which ends up as the default name and not as an empty string.
  EXPECT_EQ(t.Presentaties.at(0)->Lettertype, "Arial");
  // Compares addresses: SheetNumber:1 has to lead to the sheet object that the network itself
  // owns, not to an equal copy.
  EXPECT_EQ(t.Presentaties.at(0)->Sheet, n.SheetLijst.at(0).get());
  // A text numbered 0 that passes its check ends the load.
  EXPECT_THROW(Read86(File86("[TEXT]\r\n#General\r\n#Line Text:a\r\n")), ERangeError);
}

// Frames and legends by number: the kind and the line styles as numbers (the
// 8.7 rows), the corners snapped to the grid, the file number kept and
// tested across sections; a number 0 that passes the check ends the load.
TEST(DorvKwRead86Drawings, FramesAndLegendsByNumber) {
  const struct {
    const char* Presentation;
    // An int, so that a row can give a bare number such as 7 beside the named constants; the
    // stored kind is cast before the comparison.
    int Soort;
    int Stijl;
  } frames[] = {
      {"Sort:2 Style:3", ksAfbeelding, 3},
      {"Sort:7", 7, 0},  // stored as it comes
      {"", ksRechtHoek, 0},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Presentation);
    // The row's attributes are appended to the same #Presentation line, after a fixed sheet,
    // corner and empty font. The last row adds nothing and so shows the defaults.
    const auto r = Read86(File86(std::string("[FRAME]\r\n#General Number:4 Name:K\r\n#Presentation SheetNumber:1 "
                                             "FirstCorners:'{(10 10) }' Font:'' ") +
                                 f.Presentation + "\r\n"));
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const TKader& k = *r.Netwerk->KaderLijst[0];
    EXPECT_EQ(k.Nr, 4);
    const auto& p = *CheckedCast<TKaderPresentatie>(k.Presentaties.at(0).get());
    EXPECT_EQ(static_cast<int>(p.Soort), f.Soort);
    EXPECT_EQ(p.Stijl, f.Stijl);
    EXPECT_EQ(p.Sheet, r.Netwerk->SheetLijst.at(0).get());
    EXPECT_EQ(p.Lettertype, "Arial");
    ASSERT_EQ(p.Hoeken.size(), 1u);
    // The corner was written as (10 10); snapping moves it up to 20, not down to 0.
    EXPECT_EQ(p.Hoeken[0]->X, 20);
    EXPECT_EQ(p.Hoeken[0]->Y, 20);
  }

  // Number 3 is used four times: by two legends in separate sections and by two frames in one
  // section. The second of each kind is refused, while the first frame may share its number with
  // the legend.
  const auto r = Read86(File86("[LEGEND]\r\n#General Number:3 Rows:2 Columns:2\r\n#Cell Row:1 Column:1\r\n"
                               "#Text  een\r\n#Presentation SheetNumber:1 X1:0 Y1:0 X2:100 Y2:100 Style:4\r\n"
                               "[LEGEND]\r\n#General Number:3 Rows:1 Columns:1\r\n"
                               "[FRAME]\r\n#General Number:3 Name:K\r\n#General Number:3 Name:L\r\n"));
  ASSERT_EQ(r.Errors.size(), 2u) << ::testing::PrintToString(r.Errors);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": double number;")) << r.Errors[0];
  // The message must also hold the name of the second frame, which ties it to L; K is the frame
  // that stays.
  EXPECT_TRUE(Has(r.Errors[1], "L") && EndsWith(r.Errors[1], ": double number;")) << r.Errors[1];
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Nr, 3);
  // One blank after the tag is the separator and is dropped. The file has two, so the second
  // remains as part of the text.
  EXPECT_EQ(l.Cellen.at(0)->Tekst, TStringList{" een"});
  const auto& lp = *CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get());
  EXPECT_EQ(lp.Stijl, 4);
  EXPECT_EQ(lp.Sheet, n.SheetLijst.at(0).get());
  ASSERT_EQ(n.KaderLijst.size(), 1u);  // each kind its own table
  EXPECT_EQ(n.KaderLijst[0]->Naam, "K");

  // The frame has a name but no number, so it passes its check with number 0 and the load throws
  // instead of adding a message.
  EXPECT_THROW(Read86(File86("[FRAME]\r\n#General Name:K\r\n")), ERangeError);
  // A number can also be too large: 10000 ends the load with the same exception, although the rows
  // and columns are valid.
  EXPECT_THROW(Read86(File86("[LEGEND]\r\n#General Number:10000 Rows:1 Columns:1\r\n")), ERangeError);
}

// ---- 8.7 ----

// The frame kind and the line styles as 8.7 writes them: numbers. A kind is
// its low byte without a range test; one that is no number, like a missing
// one, keeps the factory's rectangle. A corner text of blanks gives no corner.
TEST(DorvKwRead87Drawings, FrameSortAndStylesAreNumbers) {
  // The last row shows the low byte at work: 259 is 256 + 3, so the kind becomes 3. Its style is
  // negative and is kept with its sign.
  const struct {
    const char* Presentation;
    int Soort;
    int Stijl;
    size_t Hoeken;
  } frames[] = {
      {"Sort:7 Style:3 FirstCorners:'{ }'", 7, 3, 0},
      {"Sort:abc", ksRechtHoek, 0, 0},
      {"FirstCorners:'{(110 200) }'", ksRechtHoek, 0, 1},
      {"Sort:259 Style:-2", 3, -2, 0},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Presentation);
    const auto r = Read87("D8.7\r\n[FRAME]\r\n#General Name:K\r\n#Presentation " + std::string(kFile87Sheet) + " " +
                          f.Presentation + "\r\n");
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const auto& p = *CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst[0]->Presentaties.at(0).get());
    EXPECT_EQ(static_cast<int>(p.Soort), f.Soort);
    EXPECT_EQ(p.Stijl, f.Stijl);
    EXPECT_EQ(p.Hoeken.size(), f.Hoeken);
  }
  // A style word or a style beyond 8 bits is a bad value, in frames and legends.
  for (const char* section : {"[FRAME]\r\n#General Name:K\r\n", "[LEGEND]\r\n#General\r\n"}) {
    // A Sort that is no number falls back without a message, but a Style that is no number is
    // reported. 300 is a number, yet it lies above 255, the most 8 bits can hold.
    for (const char* style : {"Style:dash", "Style:300"}) {
      SCOPED_TRACE(std::string(section) + style);
      const auto r = Read87(std::string("D8.7\r\n") + section + "#Presentation " + style + "\r\n");
      ASSERT_EQ(r.Errors.size(), 1u);
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
    }
  }
}

// Legends: kept with 1..9 rows and columns and their numeric style, rejected
// by their check outside (never clamped); text lines as in 8.8.
TEST(DorvKwRead87Drawings, LegendsAndTexts) {
  // Each #General closes the object before it and starts a new one. The legend with 0 rows and the
  // one with 10 columns are refused; the 9 by 9 legend between them keeps the cell, text and
  // presentation that follow it.
  const auto r = Read87("D8.7\r\n[LEGEND]\r\n#General Rows:0\r\n#General Rows:9 Columns:9\r\n#Cell Row:12\r\n"
                        "#Text  een\r\n#Presentation Style:4\r\n#General Columns:10\r\n"
                        "[TEXT]\r\n#General\r\n#Line Text:'a:b'\r\n#General\r\n#Line Text:  \r\n");
  const TNetwerk& n = *r.Netwerk;
  ASSERT_EQ(n.LegendaLijst.size(), 1u);
  const TLegenda& l = *n.LegendaLijst[0];
  EXPECT_EQ(l.Rijen, 9);
  // The cell says Row:12 in a legend of 9 rows and is still kept, so the row of a cell is not held
  // against the size of the legend.
  ASSERT_EQ(l.Cellen.size(), 1u);
  EXPECT_EQ(l.Cellen[0]->Tekst, TStringList{" een"});
  EXPECT_EQ(CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get())->Stijl, 4);
  ASSERT_EQ(n.TekstLijst.size(), 1u);
  // The quotes around a line text belong to the text and are not stripped.
  EXPECT_EQ(n.TekstLijst[0]->Tekst, TStringList{"'a:b'"});
  // Rows 0, columns 10 and a text of blanks: three check messages.
  ASSERT_EQ(r.Errors.size(), 3u);
  EXPECT_NE(r.Errors[2].find("Tekst leeg;"), std::string::npos) << r.Errors[2];
  // Failed is not the number of messages: Errors holds three here.
  EXPECT_EQ(r.Failed, 1);
}

// ---- 8.8 to 8.12 ----

const struct {
  // The tag goes into the first line of the file and must be one that the entry beside it reads;
  // the D89 reader is run with D8.12.
  TReaderEntry Entry;
  const char* Tag;
} kEntries[] = {{ReaderOf(D88), "D8.8"}, {ReaderOf(D89), "D8.12"}};

// True if at least one message ends in Tail; an empty list gives false. The strings are held in a
// local so that both iterators come from the same vector.
bool HasErrorEndingIn(const TStringList& Errors, std::string_view Tail) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.ends_with(Tail); });
}

// For messages where the wanted words need not stand at the end; the match is exact in case.
bool HasErrorHolding(const TStringList& Errors, std::string_view Part) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.find(Part) != std::string::npos; });
}

TEST(DorvKwReadTeken, FixtureReadsEveryDrawingInBothGroups) {
  for (const auto& e : kEntries) {
    SCOPED_TRACE(e.Tag);
    // Both readers get the same fixture body; just its first line is replaced by the tag, so the
    // expectations below hold for both.
    const auto r = ReadWith(e.Entry, testing::WithFirstLine(
                                         testing::FixtureLines("dorv/kw/d812_drawings.dnf"), e.Tag));
    // A fatal failure leaves the whole test body, so if the first reader fails here the second is
    // not tried.
    ASSERT_EQ(Strings(r.Errors), TStrings{});
    const TNetwerk& n = *r.Netwerk;

    ASSERT_EQ(n.TekstLijst.size(), 1u);
    const TTekst& t = *n.TekstLijst[0];
    EXPECT_EQ(t.Tekst, (TStringList{"'Hoofd:station'", "tweede regel"}));
    const auto* tp = CheckedCast<TTekstPresentatie>(t.Presentaties.at(0).get());
    EXPECT_EQ(tp->X, 120);
    EXPECT_EQ(tp->Y, -120);
    EXPECT_EQ(tp->Lettertype, "Courier");
    EXPECT_TRUE(tp->TekstOpDeKop);

    ASSERT_EQ(n.KaderLijst.size(), 1u);
    const TKader& k = *n.KaderLijst[0];
    EXPECT_EQ(k.Naam, "Kader");
    EXPECT_FALSE(k.Container);
    EXPECT_EQ(k.Tekst, TStringList{"binnen"});
    EXPECT_EQ(k.Bijzonderheden, TStringList{"bijzonder"});
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);  // "#Geo" without "Coordinates" adds an empty series
    EXPECT_EQ(k.GeoSeriesLijst[0].size(), 2u);
    EXPECT_TRUE(k.GeoSeriesLijst[1].empty());
    const auto* kp = CheckedCast<TKaderPresentatie>(k.Presentaties.at(0).get());
    EXPECT_EQ(kp->Soort, ksEllips);
    EXPECT_EQ(kp->Stijl, 1);
    EXPECT_EQ(kp->NaamX, 15);  // not snapped
    EXPECT_EQ(kp->StringsX, 7);
    ASSERT_EQ(kp->Hoeken.size(), 2u);
    // The four coordinates are compared as one vector, so that a failure prints them together.
    EXPECT_EQ((std::vector<int32_t>{kp->Hoeken[0]->X, kp->Hoeken[0]->Y, kp->Hoeken[1]->X, kp->Hoeken[1]->Y}),
              (std::vector<int32_t>{120, 200, 300, 400}));

    ASSERT_EQ(n.LegendaLijst.size(), 1u);
    const TLegenda& l = *n.LegendaLijst[0];
    EXPECT_EQ(l.Rijen, 3);
    EXPECT_EQ(l.Samenvoegingen, TStringList{"1 1 2 2"});
    ASSERT_EQ(l.Cellen.size(), 2u);
    EXPECT_EQ(l.Cellen[0]->Tekst, (TStringList{"Eerste cel", " met blank"}));
    EXPECT_EQ(l.Cellen[1]->Tekst, TStringList{"Tweede"});
    EXPECT_EQ(CheckedCast<TLegendaPresentatie>(l.Presentaties.at(0).get())->Stijl, 2);

  }
}

// Puts Section between a sheet and a closing "[]". Section must end in a line break, or the "[]"
// would be glued to its last line.
std::string DrawingFile(const std::string& Section) {
  return "D8.12\r\nNETWORK\r\n[SHEET]\r\n#General GUID:{5A000000-0000-4000-8000-000000000001} Name:S\r\n[]\r\n" +
         Section + "[]\r\n";
}

TEST(DorvKwReadTeken, DrawingRules) {
  const struct {
    const char* Name;
    std::string Section;
    // The checks return void because the ASSERT macros leave a function without a value. Such a
    // failure leaves just the lambda, and the remaining rows still run.
    std::function<void(const TNetwerk&, const TStringList&)> Expect;
  } rows[] = {
      {"TextWithoutLines", "[TEXT]\r\n#General GUID:{4A000000-0000-4000-8000-000000000001}\r\n",
       [](const TNetwerk& n, const TStringList& e) {
         EXPECT_TRUE(n.TekstLijst.empty());
         EXPECT_TRUE(HasErrorHolding(e, "Tekst leeg;"));
       }},
      {"TextLines", "[TEXT]\r\n#General\r\n#Line Text:'a:b'\r\n#Line Text:\r\n#Presentation X:109 Y:0\r\n",
       [](const TNetwerk& n, const TStringList&) {
         ASSERT_EQ(n.TekstLijst.size(), 1u);
         // An empty #Line Text counts as a line, so it is kept as an empty string.
         EXPECT_EQ(n.TekstLijst[0]->Tekst, (TStringList{"'a:b'", ""}));
         // X:109 is snapped to the grid, here downwards to 100.
         EXPECT_EQ(CheckedCast<TTekstPresentatie>(n.TekstLijst[0]->Presentaties[0].get())->X, 100);
       }},
      {"FrameWithoutSort",
       "[FRAME]\r\n#General Name:K\r\n#Presentation FirstCorners:'{}'\r\n#Presentation FirstCorners:'{ }'\r\n",
       [](const TNetwerk& n, const TStringList&) {
         ASSERT_EQ(n.KaderLijst.size(), 1u);
         const auto& ps = n.KaderLijst[0]->Presentaties;
         const auto* p0 = CheckedCast<TKaderPresentatie>(ps[0].get());
         const auto* p1 = CheckedCast<TKaderPresentatie>(ps[1].get());
         // Without a Sort the kind is a polygon here, where the 8.6 and 8.7 readers give a
         // rectangle.
         EXPECT_EQ(p0->Soort, ksPolygoon);
         EXPECT_EQ(p0->Stijl, 0);
         EXPECT_TRUE(p0->Hoeken.empty());
         // The blank between the braces matters: '{}' gives no corner, while '{ }' gives one with
         // X 0. The 8.7 reader gives none for '{ }'.
         ASSERT_EQ(p1->Hoeken.size(), 1u);
         EXPECT_EQ(p1->Hoeken[0]->X, 0);
       }},
      {"FrameSortUnknown", "[FRAME]\r\n#General Name:K\r\n#Presentation Sort:circle Style:wavy\r\n",
       [](const TNetwerk& n, const TStringList& e) {
         // A bad word drops the whole frame. The row has two of them, Sort and Style, and does not
         // tell which one caused the message.
         EXPECT_TRUE(n.KaderLijst.empty());
         EXPECT_TRUE(HasErrorEndingIn(e, "invalid value;"));
       }},
      {"FrameNameWithQuote", "[FRAME]\r\n#General Name:a'b\r\n",
       [](const TNetwerk& n, const TStringList& e) {
         // A quote inside the name is enough to refuse the frame, with a single message.
         EXPECT_TRUE(n.KaderLijst.empty());
         EXPECT_EQ(Strings(e).size(), 1u);
       }},
      {"LegendRows", "[LEGEND]\r\n#General Rows:10\r\n#General Rows:9 Columns:1\r\n",
       [](const TNetwerk& n, const TStringList& e) {
         ASSERT_EQ(n.LegendaLijst.size(), 1u);  // 10 rows rejected, not clamped
         EXPECT_EQ(n.LegendaLijst[0]->Rijen, 9);
         EXPECT_EQ(Strings(e).size(), 1u);
       }},
      {"LegendTextsAndMerges",
       "[LEGEND]\r\n#General\r\n#Text before\r\n#Merge 1 1 2 2   \r\n#Merge\r\n#Cell Row:1\r\n#Cell Row:2\r\n"
       "#Text  two\r\n#Text\r\n#Text\tabc\r\n  #Text abc\r\n#General\r\n#Text stray\r\n",
       [](const TNetwerk& n, const TStringList&) {
         // Two #General lines make two legends. The "before" and "stray" texts come when their
         // legend has no cell yet, and they end up in no cell.
         ASSERT_EQ(n.LegendaLijst.size(), 2u);
         const TLegenda& l = *n.LegendaLijst[0];
         // Trailing blanks are cut from the merge line, and the bare #Merge adds no entry.
         EXPECT_EQ(l.Samenvoegingen, TStringList{"1 1 2 2"});
         ASSERT_EQ(l.Cellen.size(), 2u);
         // A text goes to the latest cell, so the cell of row 1, followed at once by that of row
         // 2, stays empty.
         EXPECT_TRUE(l.Cellen[0]->Tekst.empty());
         // The indented line gives the text after the tag, not its letters.
         EXPECT_EQ(l.Cellen[1]->Tekst, (TStringList{" two", "", "abc", "abc"}));
         EXPECT_TRUE(n.LegendaLijst[1]->Cellen.empty());
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const auto r = ReadWith(ReaderOf(D89), TextLines(DrawingFile(row.Section)));
    row.Expect(*r.Netwerk, r.Errors);
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
