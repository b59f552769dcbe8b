// The Dorv keyword readers of texts, frames and legends, through the 8.8 and
// the 8.9-8.12 entries: one fixture with every kind drawn, and small texts
// for the single rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::Strings;
using testing::TextLines;
using TStrings = std::vector<std::string>;

const struct {
  TReaderEntry Entry;
  const char* Tag;
} kEntries[] = {{ReaderOf(D88), "D8.8"}, {ReaderOf(D89), "D8.12"}};

bool HasErrorEndingIn(const TStringList& Errors, std::string_view Tail) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.ends_with(Tail); });
}

bool HasErrorHolding(const TStringList& Errors, std::string_view Part) {
  const TStrings all = Strings(Errors);
  return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.find(Part) != std::string::npos; });
}

// ---- The fixture ----

TEST(DorvKwReadTeken, FixtureReadsEveryDrawingInBothGroups) {
  for (const auto& e : kEntries) {
    SCOPED_TRACE(e.Tag);
    const auto r = ReadWith(e.Entry, testing::WithFirstLine(
                                         testing::FixtureLines("dorv/kw/d812_drawings.dnf"), e.Tag));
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

// ---- Drawings ----

std::string DrawingFile(const std::string& Section) {
  return "D8.12\r\nNETWORK\r\n[SHEET]\r\n#General GUID:{5A000000-0000-4000-8000-000000000001} Name:S\r\n[]\r\n" +
         Section + "[]\r\n";
}

TEST(DorvKwReadTeken, DrawingRules) {
  const struct {
    const char* Name;
    std::string Section;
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
         EXPECT_EQ(n.TekstLijst[0]->Tekst, (TStringList{"'a:b'", ""}));
         EXPECT_EQ(CheckedCast<TTekstPresentatie>(n.TekstLijst[0]->Presentaties[0].get())->X, 100);
       }},
      {"FrameWithoutSort",
       "[FRAME]\r\n#General Name:K\r\n#Presentation FirstCorners:'{}'\r\n#Presentation FirstCorners:'{ }'\r\n",
       [](const TNetwerk& n, const TStringList&) {
         ASSERT_EQ(n.KaderLijst.size(), 1u);
         const auto& ps = n.KaderLijst[0]->Presentaties;
         const auto* p0 = CheckedCast<TKaderPresentatie>(ps[0].get());
         const auto* p1 = CheckedCast<TKaderPresentatie>(ps[1].get());
         EXPECT_EQ(p0->Soort, ksPolygoon);
         EXPECT_EQ(p0->Stijl, 0);
         EXPECT_TRUE(p0->Hoeken.empty());
         ASSERT_EQ(p1->Hoeken.size(), 1u);
         EXPECT_EQ(p1->Hoeken[0]->X, 0);
       }},
      {"FrameSortUnknown", "[FRAME]\r\n#General Name:K\r\n#Presentation Sort:circle Style:wavy\r\n",
       [](const TNetwerk& n, const TStringList& e) {
         EXPECT_TRUE(n.KaderLijst.empty());
         EXPECT_TRUE(HasErrorEndingIn(e, "invalid value;"));
       }},
      {"FrameNameWithQuote", "[FRAME]\r\n#General Name:a'b\r\n",
       [](const TNetwerk& n, const TStringList& e) {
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
         ASSERT_EQ(n.LegendaLijst.size(), 2u);
         const TLegenda& l = *n.LegendaLijst[0];
         EXPECT_EQ(l.Samenvoegingen, TStringList{"1 1 2 2"});
         ASSERT_EQ(l.Cellen.size(), 2u);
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
