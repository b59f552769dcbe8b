// The Ketmar positional texts, frames and legends.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "entry/loadutils.h"
#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::PosReadText;
using testing::Replaced;
using testing::TReadResult;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;
using testing::Masked;
using testing::TGroupRead;

// ---- 8.15 to 9.1 ----

// A frame's text style is a checked 8-bit store up to 9.1.
TEST(PosRead91Records, FrameTextStyle) {
  // The edits below swap one whole presentation record of this fixture, so the long search text
  // keeps the change to a single frame and leaves the rest of the file as it was.
  const std::string text = testing::PosFixture("net91.knf");
  const std::string from = "10 Arial 0 0 0 0 0 # 0 0 0 200";
  // 200 is above 127, the top of a signed 8-bit value. The error leaves the read as an exception
  // instead of becoming an entry in Errors.
  EXPECT_THROW(PosReadText(Replaced(text, {{from, "10 Arial 200 0 0 0 0 # 0 0 0 200"}})), ERangeError);
  // -128 is the lowest signed 8-bit value, so it must pass the check and arrive unchanged.
  TReadResult r = PosReadText(Replaced(text, {{from, "10 Arial -128 0 0 0 0 # 0 0 0 200"}}));
  ASSERT_TRUE(r.Errors.empty()) << r.Errors[0];
  EXPECT_EQ(CheckedCast<TKaderPresentatie>(r.Netwerk->KaderLijst[0]->Presentaties[0].get())->TekstStijl, -128);
}

// ---- 9.4 and 9.5 ----

// A frame "#9" of 18 fields with text style Style, then Corners.
std::string FramePresentation(const std::string& Style, const std::string& Corners) {
  // Style is the 14th field, right after the font name. Corners follows the 18th, so an empty
  // string gives a record without corner data.
  return "#9 1 259 5 6 1 255 100 0 1 0 0 10 Arial " + Style + " 0 0 7 8 " + Corners + "\n";
}

// Only text 3 survives. Text 4 has no "#2" line and text 5 has just a blank one, so both are
// reported as empty; text 6 breaks off after its date field and gives the invalid value. An empty
// line does count as a string once another line has content, which is why text 3 keeps two.
TEST(PosReadTeken, Texts) {
  for (TReadResult& r : ReadBoth("[TEXT]\n#1 3 45000 0 0 0\n  #2 twee woorden\n#2\n#9 0 29 -30 255 12 Arial 0 0\n"
                                 "#1 4 45000 0 0 0\n#1 5 45000 0 0 0\n#2    \n#1 6 45000\n#2 x\n")) {
    ASSERT_EQ(r.Netwerk->TekstLijst.size(), 1u);
    const TTekst& t = *r.Netwerk->TekstLijst[0];
    EXPECT_EQ(t.Nr, 3);
    EXPECT_EQ(t.Tekst, (TStrings{"twee woorden", ""}));
    ASSERT_EQ(t.Presentaties.size(), 1u);
    const auto& p = *CheckedCast<TTekstPresentatie>(t.Presentaties[0].get());
    // Sheet 0: the presentation stays, deleted and unplaced.
    EXPECT_TRUE(p.Unplaced);
    // Coordinates go to the nearest multiple of 20, with halves away from zero: 29 becomes 20, and
    // -30, halfway between -20 and -40, becomes -40.
    EXPECT_EQ(p.X, 20);
    EXPECT_EQ(p.Y, -40);
    EXPECT_EQ(p.TekstGrootte, 12);
    const TStrings errors = Masked(r.Errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].ends_with("Tekst leeg; ")) << errors[0];
    EXPECT_TRUE(errors[1].ends_with("Tekst leeg; ")) << errors[1];
    EXPECT_TRUE(errors[2].ends_with(": invalid value;")) << errors[2];
  }
}

TEST(PosReadTeken, Frames) {
  // Frame 1 is sound, while frames 2 and 3 each carry one bad record and are dropped whole. Of the
  // corner data only the pairs between "#" and "##" count, so the "1 2" before and the "1 1" after
  // are ignored.
  const std::string body = "[FRAME]\n#1 1 45000 0 0 0 Kader 1 pic.bmp\n#2 regel\n#7\n#7 1.5 2 3 4\n#8  x \n" +
                           FramePresentation("0", "1 2 # 10 15 31 49 ## 1 1") + "#1 2 45000 0 0 0 K2 1 ''\n" +
                           FramePresentation("0", "# 10") + "#1 3 45000 0 0 0 K3 1 ''\n#7 1 2 3\n";
  for (TReadResult& r : ReadBoth(body)) {
    ASSERT_EQ(r.Netwerk->KaderLijst.size(), 1u);
    const TKader& k = *r.Netwerk->KaderLijst[0];
    EXPECT_EQ(k.Naam, "Kader");
    EXPECT_EQ(k.Afbeelding, "pic.bmp");
    EXPECT_EQ(k.Tekst, TStrings{"regel"});
    EXPECT_EQ(k.Bijzonderheden, TStrings{"x"});
    ASSERT_EQ(k.GeoSeriesLijst.size(), 2u);
    // A bare "#7" still adds a series, an empty one, so the points of the next "#7" land at index
    // 1.
    EXPECT_TRUE(k.GeoSeriesLijst[0].empty());
    ASSERT_EQ(k.GeoSeriesLijst[1].size(), 2u);
    EXPECT_EQ(k.GeoSeriesLijst[1][0]->X, 1.5);
    const auto& p = *CheckedCast<TKaderPresentatie>(k.Presentaties[0].get());
    EXPECT_EQ(p.Soort, ksRechtHoek);  // the low byte of 259
    EXPECT_EQ(p.NaamY, 6);
    EXPECT_EQ(p.StringsY, 8);
    ASSERT_EQ(p.Hoeken.size(), 2u);
    // The pair 10 15 rounds to 20 20 and 31 49 to 40 40, on the same grid of 20 as the texts.
    EXPECT_EQ(p.Hoeken[0]->X, 20);
    EXPECT_EQ(p.Hoeken[0]->Y, 20);
    EXPECT_EQ(p.Hoeken[1]->X, 40);
    EXPECT_EQ(p.Hoeken[1]->Y, 40);
    // A lone X and an odd count of coordinates are bad values.
    EXPECT_EQ(r.Errors.size(), 2u);
  }
  // The text style: 9.4 stores it checked, 9.5 clamps it.
  const std::string style = "[FRAME]\n#1 1 45000 0 0 0 K 1 ''\n" + FramePresentation("200", "");
  // The versions differ here, so each is read separately instead of through ReadBoth.
  EXPECT_THROW(Read94(style), ERangeError);
  TReadResult r95 = Read95(style);
  EXPECT_EQ(r95.Netwerk->KaderLijst.at(0)->Presentaties.at(0)->TekstStijl, 127);
}

TEST(PosReadTeken, Legends) {
  // The first "#4" comes before any "#3" and has no cell to join, so its text vanishes without an
  // error.
  for (TReadResult& r : ReadBoth("[LEGEND]\n#1 1 45000 0 0 0 12 0\n#4 lost\n#2  a-b \n#2\n#3 1 2 12\n#4 cel tekst\n"
                                 "#9 1 0 0 210 95 0 1 0 0 10 Arial 0 0 0\n")) {
    ASSERT_EQ(r.Netwerk->LegendaLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TLegenda& l = *r.Netwerk->LegendaLijst[0];
    // The sizes 12 and 0 in the header are out of range and are pulled to 9 rows and 1 column
    // instead of failing the legend.
    EXPECT_EQ(l.Rijen, 9);
    EXPECT_EQ(l.Kolommen, 1);
    EXPECT_EQ(l.Samenvoegingen, (TStrings{"a-b", ""}));
    ASSERT_EQ(l.Cellen.size(), 1u);
    EXPECT_EQ(l.Cellen[0]->Kolom, 2);
    EXPECT_EQ(l.Cellen[0]->Tekst, TStrings{"cel tekst"});
    const auto& p = *CheckedCast<TLegendaPresentatie>(l.Presentaties[0].get());
    // 210 lies halfway between 200 and 220 and goes up; 95 goes to 100.
    EXPECT_EQ(p.X2, 220);
    EXPECT_EQ(p.Y2, 100);
    EXPECT_EQ(r.Failed, 0);
  }
  // Unlike the sizes in the header, an oversized number in a cell record is not pulled into range:
  // 40000 ends the read with an exception in both versions.
  for (auto* read : {Read94, Read95}) EXPECT_THROW(read("[LEGEND]\n#1 1 45000 0 0 0 1 1\n#3 40000 1 10\n"), ERangeError);
}

TEST(PosReadTeken, OptionByteReadsNone) {
  const std::string text = "#1 3 45000 0 0 0\n#2 tekst\n";
  for (const TPosSection& section : PositionalReadOf(K95).Sections) {
    if (section.Header != "[TEXT]" && section.Header != "[FRAME]" && section.Header != "[LEGEND]") continue;
    // The readers are called directly, so the text has no section header. Each gets a fresh read
    // state, and with 1 as the last argument it must leave the records alone without reporting
    // them.
    TGroupRead r(PositionalReadOf(K95), text, 1);
    section.Reader(r.R);
    EXPECT_TRUE(r.Netwerk->TekstLijst.empty());
    EXPECT_TRUE(r.Netwerk->KaderLijst.empty());
    EXPECT_TRUE(r.Netwerk->LegendaLijst.empty());
    EXPECT_TRUE(r.Errors.empty());
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
