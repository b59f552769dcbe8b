// The drawing sections [TEXT], [FRAME] and [LEGEND] of every target.
#include <gtest/gtest.h>

#include <string>

#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "kwwritenetwork.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;
using namespace norvath::testing::kwwrite;

namespace {

// Checks the exact text the writers give for texts, frames and legends. Each test puts objects
// into the network of the base fixture, whose SetUp makes the sheet they are drawn on, then runs
// one section writer per target and compares the returned string byte for byte. Spaces before line
// ends and the order of keys therefore count.
class KwWriteTeken : public TKwWriteNetwork {};

TEST_F(KwWriteTeken, DrawingSections) {
  auto t = CreateTekst(nullptr);
  t->GUID = Guid(0x30);
  t->Creatietijd = 45292.5;
  t->Revisiedatum = 45000;
  // The text goes out unquoted up to the line end, so its colon and quotes need no escaping, and
  // the empty second line still gives a #Line record.
  t->Tekst = {"a: 'b'", ""};
  auto* tp = AddTekstPresentatie(t.get(), Sheet, 20, -40);
  tp->Lettertype = "";
  // This presentation must leave no trace: the expected section holds one #Presentation record,
  // the one at 20, -40.
  AddTekstPresentatie(t.get(), Sheet, 0, 0)->Deleted = true;
  N->TekstLijst.push_back(std::move(t));

  auto k = CreateKader(nullptr);
  k->GUID = Guid(0x31);
  k->Creatietijd = 45292.5;
  k->Naam = "F";
  k->Container = false;  // written also when False
  k->Bijzonderheden = {"x"};
  // An empty series still gives a bare "#Geo " record.
  k->GeoSeriesLijst.emplace_back();
  // The shape is left as created, which the expected text shows to be 3, the rectangle.
  auto* kp = AddKaderPresentatie(k.get(), Sheet);
  kp->AfbeeldingGrootte = 0;
  kp->Stijl = 1;
  kp->Hoeken.push_back(std::make_unique<THoekPunt>());
  kp->Hoeken.back()->X = 20;
  kp->Hoeken.back()->Y = 40;
  N->KaderLijst.push_back(std::move(k));

  auto l = CreateLegenda(nullptr);
  l->GUID = Guid(0x32);
  l->Creatietijd = 45292.5;
  l->Samenvoegingen = {"1,1-1,2"};
  TLegendaCel* c = AddLegendaCel(l.get());
  c->Rij = 1;
  c->Kolom = 2;
  c->TekstGrootte = 8;
  // The carriage return and the line feed each become a space, so "two\r\nlines" is written with
  // two spaces and stays one record.
  c->Tekst = {"cell 'x'", "two\r\nlines"};
  // A cell left at its defaults is written with zeros and gets no #Text record.
  AddLegendaCel(l.get());
  AddLegendaPresentatie(l.get(), Sheet, 0, 0, 0, 0);
  N->LegendaLijst.push_back(std::move(l));

  const std::string SheetField = "Sheet:'{000000AA-0000-0000-0000-000000000000}' ";
  for (const TKwTarget* T : SixTargets) {
    // 9.7 writes the shape and the line style as their numbers.
    const std::string Look = T->Version == K97 ? "Sort:3 ImageSize:0 Style:1 " : "Sort:'Rectangle' ImageSize:0 Style:'Dash' ";
    EXPECT_EQ(Write(*T, WriteTextSection),
              "[TEXT]\r\n"
              "#General GUID:" + GuidText(0x30) + " CreationTime:45292.5 RevisionDate:45000 \r\n"
              "#Line Text:a: 'b'\r\n"
              "#Line Text:\r\n"
              "#Presentation " + SheetField + "X:20 Y:-40 Font:'' \r\n"
              "[]\r\n\r\n");
    EXPECT_EQ(Write(*T, WriteFrameSection),
              "[FRAME]\r\n"
              "#General GUID:" + GuidText(0x31) + " CreationTime:45292.5 Name:'F' Container:False \r\n"
              "#Geo \r\n"
              "#Extra Text:x\r\n"
              "#Presentation " + SheetField + Look + "Font:'Arial' FirstCorners:'{(20 40) }' \r\n"
              "[]\r\n\r\n")
        << TagOf(T->Version);
    // Rows:5 and Columns:5 come from CreateLegenda, as the test sets neither.
    EXPECT_EQ(Write(*T, WriteLegendSection),
              "[LEGEND]\r\n"
              "#General GUID:" + GuidText(0x32) + " CreationTime:45292.5 Rows:5 Columns:5 \r\n"
              "#Merge 1,1-1,2\r\n"
              "#Cell Row:1 Column:2 TextSize:8 \r\n"
              "#Text cell 'x'\r\n"
              "#Text two  lines\r\n"
              "#Cell Row:0 Column:0 TextSize:0 \r\n"
              "#Presentation " + SheetField + "X1:0 Y1:0 X2:0 Y2:0 Font:'Arial' \r\n"
              "[]\r\n\r\n");
  }
  // Variant-deleted objects go under the variant flag; deleted ones always.
  N->TekstLijst[0]->VariantDeleted = true;
  // The list still holds the text, so the header and the end mark are written with nothing between
  // them.
  EXPECT_EQ(Write(TargetOf(K912), WriteTextSection, true), "[TEXT]\r\n[]\r\n\r\n");
  N->KaderLijst[0]->Presentaties.clear();
  // A frame without presentations leaves out the whole section, header included.
  EXPECT_EQ(Write(TargetOf(K912), WriteFrameSection), "");
}

// The frame shape: the number in 9.7, the stored byte as it is; the word
// from 9.8 on, a polygon too, and no key for a byte without a word.
TEST_F(KwWriteTeken, FrameShapePerTarget) {
  auto k = CreateKader(nullptr);
  TKaderPresentatie* P = AddKaderPresentatie(k.get(), Sheet);
  // The move hands over ownership but leaves the frame where it is, so P stays valid and the loop
  // below can change the shape in place.
  N->KaderLijst.push_back(std::move(k));
  struct Case {
    uint8_t Soort;
    std::string Number, Word;
  };
  // 9 and 255 have no word: 9.7 writes Sort:9, the later targets go straight from the sheet to
  // ImageSize.
  const Case Cases[] = {{0, "Sort:0 ", "Sort:'Polygon' "},  {1, "Sort:1 ", "Sort:'Ellipse' "},
                        {2, "Sort:2 ", "Sort:'Picture' "},  {3, "Sort:3 ", "Sort:'Rectangle' "},
                        {9, "Sort:9 ", ""},                 {255, "Sort:255 ", ""}};
  for (const Case& C : Cases) {
    P->Soort = static_cast<TKaderSoort>(C.Soort);
    for (const TKwTarget* T : SixTargets) {
      const std::string Record = RecordOf(Write(*T, WriteFrameSection), "#Presentation ");
      const std::string Sort = T->Version == K97 ? C.Number : C.Word;
      EXPECT_EQ(Record, "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' " + Sort +
                            "ImageSize:100 Font:'Arial' ")
          << TagOf(T->Version) << " " << int(C.Soort);
    }
  }
}

}  // namespace
