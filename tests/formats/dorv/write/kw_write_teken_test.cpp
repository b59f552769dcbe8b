// The drawing sections [TEXT], [FRAME] and [LEGEND]
// (formats/common/kw_write_teken.cpp) for the Dorv targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;

// Draws a frame, a text and a legend on the fixture's sheet and compares each section with its
// full expected text, so field order and blanks count too. The recurring difference between
// targets is that D8.7 writes sort and style as numbers where the others write names. Draw returns
// a pointer into the object's own presentation list, which lets a test change the look after
// adding it.
TEST_F(DorvDrawingWriter, FramePresentationsPerTarget) {
  TKader* K = Add(Net->KaderLijst, 50);
  TKaderPresentatie* P = Draw<TKaderPresentatie>(K);
  K->GeoSeriesLijst.emplace_back();
  K->GeoSeriesLijst.back().push_back(std::make_unique<TGeoPunt>());
  // The second series stays empty and still gets its own bare #Geo record.
  K->GeoSeriesLijst.emplace_back();
  const std::string Head = "[FRAME]\r\n#General GUID:" + Ref(50) +
                           " CreationTime:45292.25 Container:False \r\n#Geo Coordinates:'{(0 0) }' \r\n#Geo \r\n"
                           "#Presentation Sheet:" + Ref(5);
  // Style 0 leaves the field out for every target. Values without a name part ways: style 9
  // becomes an empty name but stays 9 in D8.7, and sort 7 drops the Sort field but stays 7 in
  // D8.7.
  const struct {
    TKaderSoort Soort;
    int8_t Stijl;
    std::string D8X, D87;
  } Cases[] = {
      {ksPolygoon, 0, " Sort:'Polygon' ImageSize:0 Font:'' ", " Sort:0 ImageSize:0 Font:'' "},
      {ksRechtHoek, 2, " Sort:'Rectangle' ImageSize:0 Style:'Dot' Font:'' ", " Sort:3 ImageSize:0 Style:2 Font:'' "},
      {ksEllips, 9, " Sort:'Ellipse' ImageSize:0 Style:'' Font:'' ", " Sort:1 ImageSize:0 Style:9 Font:'' "},
      {static_cast<TKaderSoort>(7), 0, " ImageSize:0 Font:'' ", " Sort:7 ImageSize:0 Font:'' "},
  };
  for (const auto& C : Cases) {
    P->Soort = C.Soort;
    P->Stijl = C.Stijl;
    for (const TKwTarget* T : kTargets)
      EXPECT_EQ(Text(*T, *Net, WriteFrameSection),
                Head + (T == &TargetOf(D87) ? C.D87 : C.D8X) + "\r\n[]\r\n\r\n")
          << TagOf(T->Version) << " " << int(C.Stijl);
  }
  // A frame whose presentations are all deleted is not written.
  P->Deleted = true;
  EXPECT_EQ(Text(TargetOf(D812), *Net, WriteFrameSection), "");
}

TEST_F(DorvDrawingWriter, TextsAndLegendsKeepTheirLinesWhole) {
  TTekst* T = Add(Net->TekstLijst, 60);
  T->Tekst = {"one", "", "two\nlines"};
  TTekstPresentatie* TP = Draw<TTekstPresentatie>(T);
  // Neither style nor thickness shows up in the D8.7 record expected below, where Font directly
  // follows Sheet.
  TP->Stijl = 2;
  TP->Dikte = 3;
  TP->Lettertype = "Arial";
  EXPECT_EQ(Text(TargetOf(D87), *Net, WriteTextSection),
            "[TEXT]\r\n#General GUID:" + Ref(60) +
                " CreationTime:45292.25 \r\n#Line Text:one\r\n#Line Text:\r\n#Line Text:two lines\r\n"
                "#Presentation Sheet:" + Ref(5) + " Font:'Arial' \r\n[]\r\n\r\n");

  TLegenda* L = Add(Net->LegendaLijst, 61);
  L->Samenvoegingen = {"1,1-1,2", "a\nb"};
  // This cell has no text and so no #Text record; the next one has two, which follow its #Cell
  // record. The quote in "it's" stays as it is, because these lines are written unquoted.
  L->Cellen.push_back(std::make_unique<TLegendaCel>());
  L->Cellen.back()->Rij = 1;
  L->Cellen.back()->Kolom = 2;
  L->Cellen.back()->TekstGrootte = 8;
  L->Cellen.push_back(std::make_unique<TLegendaCel>());
  L->Cellen.back()->Tekst = {"it's", "x\ry"};
  TLegendaPresentatie* LP = Draw<TLegendaPresentatie>(L);
  LP->Stijl = 1;
  const std::string Body = "[LEGEND]\r\n#General GUID:" + Ref(61) +
                           " CreationTime:45292.25 Rows:0 Columns:0 \r\n#Merge 1,1-1,2\r\n#Merge a b\r\n"
                           "#Cell Row:1 Column:2 TextSize:8 \r\n#Cell Row:0 Column:0 TextSize:0 \r\n#Text it's\r\n"
                           "#Text x y\r\n#Presentation Sheet:" + Ref(5) + " X1:0 Y1:0 X2:0 Y2:0";
  // Both targets share Body; style 1 is 'Dash' here and the bare number in D8.7.
  EXPECT_EQ(Text(TargetOf(D812), *Net, WriteLegendSection), Body + " Style:'Dash' Font:'' \r\n[]\r\n\r\n");
  EXPECT_EQ(Text(TargetOf(D87), *Net, WriteLegendSection), Body + " Style:1 Font:'' \r\n[]\r\n\r\n");
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
