// The drawing and secondary-object sections of the keyword readers, every
// version, against the fixtures under tests/data/ketmar/secundair.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/kernel.h"
#include "platform/errors.h"
#include "platform/guid.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::TReadResult;

using TEntry = TReaderEntry;

struct TVersionCase {
  const char* Tag;
  TEntry Entry;
  int32_t Number;
};

constexpr TVersionCase kVersions[] = {{"K9.8", ReaderOf(K98), 98},
                                      {"K9.9", ReaderOf(K99), 99},
                                      {"K9.10", ReaderOf(K910), 910},
                                      {"K9.11", ReaderOf(K911), 911},
                                      {"K9.12", ReaderOf(K912), 912}};

// A fixture's lines with its tag line set to the version's tag.
TTextLines VersionLines(std::string_view Fixture, const TVersionCase& V) {
  const TTextLines lines = FixtureLines(Fixture);
  return lines.empty() ? lines : testing::WithFirstLine(lines, V.Tag);
}

TReadResult ReadLines(const TVersionCase& V, const TTextLines& Lines, uint8_t Option = 0) {
  TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  V.Entry(Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, Option);
  return r;
}

std::string GuidText(int Low) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "{00000000-0000-0000-0000-0000000000%02X}", Low);
  return buf;
}

std::string VersionName(const ::testing::TestParamInfo<TVersionCase>& Info) {
  return "K" + std::to_string(Info.param.Number);
}

bool EndsWith(std::string_view Text, std::string_view Tail) { return Text.ends_with(Tail); }

// The secondary object of the list with the given name.
template <class T>
T* FindSecundair(TNetwerk& N, std::string_view Naam) {
  for (auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  return nullptr;
}

// ---- Texts, frames and legends ----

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

// ---- Secondary objects ----

class KwReadSecundairObjects : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(KwReadSecundairObjects, FieldsOccupancyAndReferences) {
  const bool v912 = GetParam().Entry == ReaderOf(K912);
  TReadResult r = ReadLines(GetParam(), VersionLines("ketmar/kw/secundair_912.knf", GetParam()));
  TNetwerk& N = *r.Netwerk;
  ASSERT_EQ(N.TakLijst.size(), 1u);
  TTak* link = N.TakLijst[0].get();

  std::vector<std::string> names;
  for (auto& s : N.SecundairLijst) names.push_back(s->Naam);
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M2", "M2", "S1", "S2", "F1", "V1", "V2", "I2"}));
  // A measure field at a node takes no part in the field test, even when repeated.
  EXPECT_TRUE(FindSecundair<TMeetveld>(N, "M2")->StroomMeetTrafo[2].Aanwezig);

  // Measure field.
  auto* m = FindSecundair<TMeetveld>(N, "M1");
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->SpanningMeetTrafo.Aanwezig);
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Naam, "\"\"");
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Overzetverhouding, "10/0.1");
  EXPECT_DOUBLE_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Vermogen, 15);
  EXPECT_EQ(m->Metingen, (TStringList{"P1"}));
  ASSERT_EQ(m->Metingenbestanden.size(), 1u);
  EXPECT_EQ(m->Metingenbestanden[0].FileNaam, "");

  // Load switch: note, remark, one placed and one unplaced presentation.
  auto* s1 = FindSecundair<TLastSchakelaar>(N, "S1");
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->KetmarObject, link);
  EXPECT_EQ(s1->Zijde, 1);
  EXPECT_DOUBLE_EQ(s1->LastSchakelaarType->Inom, 400);
  EXPECT_EQ(s1->Bijzonderheden, (TStringList{"remark"}));
  EXPECT_EQ(s1->Notitie, "line1\r\nline2");
  ASSERT_EQ(s1->Presentaties.size(), 2u);
  const auto& sp1 = *CheckedCast<TSecundairPresentatie>(s1->Presentaties[0].get());
  EXPECT_EQ(sp1.Afstand, 20);
  EXPECT_EQ(sp1.KetmarObjectPresentatie, link->Presentaties[0].get());
  EXPECT_FALSE(sp1.Deleted);
  const auto& sp2 = *CheckedCast<TSecundairPresentatie>(s1->Presentaties[1].get());
  EXPECT_TRUE(sp2.Deleted);
  EXPECT_TRUE(sp2.Unplaced);

  // Fuse in the same field as the switches.
  auto* f1 = FindSecundair<TSmeltVeiligheid>(N, "F1");
  ASSERT_NE(f1, nullptr);
  EXPECT_TRUE(f1->SmeltveiligheidType->Driefasig);
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->I[3], 100);
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->t[3], 0.5);
  EXPECT_DOUBLE_EQ(f1->SmeltveiligheidType->I[2], 0);

  // Circuit breaker: setting sorts, zones, references.
  auto* v1 = FindSecundair<TVermogenSchakelaar>(N, "V1");
  auto* v2 = FindSecundair<TVermogenSchakelaar>(N, "V2");
  ASSERT_NE(v1, nullptr);
  ASSERT_NE(v2, nullptr);
  const TStroomType& s1t = *v1->Stroom1.Type_;  // sort 13: no "T>"
  EXPECT_DOUBLE_EQ(s1t.Igroot, 100);
  EXPECT_DOUBLE_EQ(s1t.Tgroot, 0);
  EXPECT_DOUBLE_EQ(s1t.m, 0.2);
  EXPECT_DOUBLE_EQ(s1t.Id, 7);
  EXPECT_EQ(s1t.Resetmethode, 2);
  const TStroomType& s2t = *v1->Stroom2.Type_;  // sort 2: the common keys only
  EXPECT_EQ(s2t.ShortNaam, "S2");
  EXPECT_EQ(s2t.InstellingSoort, 2);
  EXPECT_DOUBLE_EQ(s2t.Igroot, 0);
  EXPECT_DOUBLE_EQ(s2t.m, 0);
  const TStroomType& a1t = *v1->Aard1.Type_;  // no "SettingSort": the factory's sort 0
  EXPECT_DOUBLE_EQ(a1t.I[1], 11);
  EXPECT_DOUBLE_EQ(a1t.Igroot, 0);
  // The third stage is a 9.12 record.
  EXPECT_EQ(v1->Stroom3.Aanwezig, v912);
  EXPECT_EQ(v1->Stroom3.Info, v912 ? "third" : "");
  EXPECT_DOUBLE_EQ(v1->Stroom3.Type_->t[16], v912 ? 0.05 : 0);

  const TDistantieType& d = *v1->Distantie.Type_;
  EXPECT_EQ(d.ShortNaam, "D");
  ASSERT_EQ(d.Zone[1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].Z, 1.5);
  ASSERT_EQ(d.Zone[1].AardfoutPunten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[1].AardfoutPunten[0].X, 0.2);
  EXPECT_FALSE(d.Zone[2].Aanwezig);
  EXPECT_EQ(d.Zone[2].Karakteristiek, 0u);
  EXPECT_TRUE(d.Zone[2].Punten.empty());
  EXPECT_DOUBLE_EQ(d.t[2], 0.4);
  ASSERT_EQ(d.Zone[3].Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(d.Zone[3].Punten[0].X, 2);
  EXPECT_DOUBLE_EQ(d.Zone[3].Punten[4].Z, 6);
  EXPECT_EQ(d.Zone[-1].Karakteristiek, U'M');
  ASSERT_EQ(d.Zone[-1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].R, 7);
  EXPECT_DOUBLE_EQ(d.t[-1], 1.5);
  EXPECT_DOUBLE_EQ(d.t[4], 2);
  EXPECT_DOUBLE_EQ(d.t[0], 3);

  // References: a later breaker, blocking without indices, an unknown GUID dropped.
  ASSERT_EQ(v1->ReserveSchakelaars.size(), 1u);
  EXPECT_EQ(v1->ReserveSchakelaars[0], v2);
  ASSERT_EQ(v1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v2);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BeveiligingIndex, 0);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 0);
  ASSERT_EQ(v1->MeeneemSchakelaars.size(), 1u);
  EXPECT_EQ(v1->MeeneemSchakelaars[0].BeveiligingIndex, 1);
  EXPECT_EQ(v1->MeeneemSchakelaars[0].MeeneemSchakelaar, v2);
  ASSERT_EQ(v1->Differentiaal.AndereMeetpunten.size(), 1u);
  EXPECT_EQ(v1->Differentiaal.AndereMeetpunten[0], m);
  EXPECT_EQ(v1->AardDifferentiaal.AnderMeetpunt, m);

  auto* i2 = FindSecundair<TVerklikker>(N, "I2");
  ASSERT_NE(i2, nullptr);
  EXPECT_TRUE(i2->AutoReset);

  // Refused, in file order.
  ASSERT_EQ(r.Errors.size(), 8u);
  struct TExpected {
    const char* Naam;
    const char* Tail;
  };
  const TExpected expected[] = {
      {"S1again", ": reeds schakelaar in veld; "}, {"OnSwitch", ": in-object niet toegekend; "},
      {"F1again", ": reeds beveiliging in veld; "},
      {"V2again", ": reeds schakelaar in veld; "},  // in both dictionaries: one message
      {"VasSwitch", ": reeds schakelaar in veld; "},
      {"VasFuse", ": reeds beveiliging in veld; "},  {"VBadIndex", ": invalid value;"},
      {"I1", "; "},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(r.Errors[i]);
    EXPECT_NE(r.Errors[i].find(expected[i].Naam), std::string::npos);
    EXPECT_TRUE(EndsWith(r.Errors[i], expected[i].Tail));
  }
  EXPECT_NE(r.Errors[7].find("Zijde"), std::string::npos);
  EXPECT_EQ(r.Failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairObjects, ::testing::ValuesIn(kVersions),
                         VersionName);

// ---- Breakers and switches in one field ----

class KwReadSecundairBreakers : public ::testing::TestWithParam<TVersionCase> {};

// The keys a version adds, the breaker that collides in both field
// dictionaries (one message), distance zones, parked links and a blocking
// index outside 16 bits.
TEST_P(KwReadSecundairBreakers, VersionKeysFieldsZonesAndLinks) {
  const int32_t v = GetParam().Number;
  TReadResult r = ReadLines(GetParam(), VersionLines("ketmar/kw/fields_912.knf", GetParam()));
  TNetwerk& N = *r.Netwerk;
  std::vector<std::string> names;
  for (auto& s : N.SecundairLijst) names.push_back(s->Naam);
  // A measure field repeated at one branch end is refused; the same GUID at
  // the other end and two load switches with different GUIDs at one end are
  // accepted.
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M2", "M2other", "S1", "S2", "F1", "V1", "V2"}));

  // Loading limits, the fuse colour and the current-protection colours from
  // 9.10 on, the earth-fault colours from 9.11 on; 9.9 keeps the factory's 0.
  auto* s1 = FindSecundair<TLastSchakelaar>(N, "S1");
  auto* f1 = FindSecundair<TSmeltVeiligheid>(N, "F1");
  auto* v1 = FindSecundair<TVermogenSchakelaar>(N, "V1");
  auto* v2 = FindSecundair<TVermogenSchakelaar>(N, "V2");
  ASSERT_TRUE(s1 != nullptr && f1 != nullptr && v1 != nullptr && v2 != nullptr);
  EXPECT_DOUBLE_EQ(s1->EigenBmax, v >= 910 ? 80 : 0);
  EXPECT_DOUBLE_EQ(s1->EigenBmaxmax, v >= 910 ? 90 : 0);
  EXPECT_DOUBLE_EQ(v1->EigenBmax, v >= 910 ? 70 : 0);
  EXPECT_DOUBLE_EQ(v1->EigenBmaxmax, v >= 910 ? 75 : 0);
  EXPECT_EQ(f1->Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Stroom1.Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Stroom2.Kleur != 0, v >= 910);
  EXPECT_EQ(v1->Aard1.Kleur != 0, v >= 911);
  EXPECT_EQ(v1->Aard2.Kleur != 0, v >= 911);

  // Zone 1 'P' reads the points of pass 1 (R10 to R14), zone -1 'M' those of pass 4.
  const TDistantieType& d = *v1->Distantie.Type_;
  ASSERT_EQ(d.Zone[1].Punten.size(), 5u);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].R, 1);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[0].Z, 3);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[4].X, 5);
  EXPECT_DOUBLE_EQ(d.Zone[1].Punten[4].Z, 6);
  ASSERT_EQ(d.Zone[-1].Punten.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].R, 7);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].X, 8);
  EXPECT_DOUBLE_EQ(d.Zone[-1].Punten[0].Z, 9);
  EXPECT_DOUBLE_EQ(d.t[-1], 1.5);

  // A block naming a later breaker is resolved after the load; a reserve
  // switch naming nothing adds nothing.
  ASSERT_EQ(v1->BlokkeerBeveiligingen.size(), 1u);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BeveiligingIndex, 2);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v2);
  EXPECT_EQ(v1->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 1);
  EXPECT_TRUE(v1->ReserveSchakelaars.empty());

  // The breaker whose GUID the load switch and the fuse hold: one message.
  ASSERT_EQ(r.Errors.size(), 3u);
  EXPECT_NE(r.Errors[0].find("M1again"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[0], ": reeds meetveld in veld; ")) << r.Errors[0];
  EXPECT_NE(r.Errors[1].find("VTaken"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[1], ": reeds schakelaar in veld; ")) << r.Errors[1];
  EXPECT_NE(r.Errors[2].find("VBlock"), std::string::npos);
  EXPECT_TRUE(EndsWith(r.Errors[2], ": invalid value;")) << r.Errors[2];
  EXPECT_EQ(r.Failed, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairBreakers, ::testing::ValuesIn(kVersions), VersionName);

// ---- Option byte ----

class KwReadSecundairOption : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(KwReadSecundairOption, NoPresentationsNotesOrDrawings) {
  const TVersionCase& v = GetParam();
  TTextLines lines = VersionLines("ketmar/kw/base_912.knf", v);
  for (const char* l : {
           "[LOAD SWITCH]",
           "#General GUID:{00000000-0000-0000-0000-0000000000c1} Name:S1 "
           "InObject:{00000000-0000-0000-0000-0000000000b1} Side:1",
           "#Note Text:dropped",
           "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1}",
           "[]",
           "[TEXT]",
           "#General GUID:{00000000-0000-0000-0000-0000000000e1}",
           "#Line Text:skipped",
           "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:0",
           "[]",
           "[INDICATOR]",
           "#General GUID:{00000000-0000-0000-0000-0000000000d7} Name:I2 "
           "InObject:{00000000-0000-0000-0000-0000000000b1} Side:2",
           "[]",
       })
    lines.push_back(l);
  TReadResult r = ReadLines(v, lines, 1);
  EXPECT_TRUE(r.Errors.empty()) << (r.Errors.empty() ? "" : r.Errors[0]);
  TNetwerk& N = *r.Netwerk;
  EXPECT_TRUE(N.TekstLijst.empty());
  ASSERT_EQ(N.SecundairLijst.size(), 2u);  // the section after [TEXT] is read as usual
  const TSecundair& s = *N.SecundairLijst[0];
  EXPECT_TRUE(s.Presentaties.empty());
  EXPECT_TRUE(s.ForceUndeleted);
  EXPECT_EQ(s.Notitie, "");
}

INSTANTIATE_TEST_SUITE_P(Versions, KwReadSecundairOption, ::testing::ValuesIn(kVersions), VersionName);

// ---- Hosts ----

TEST(KwReadSecundairHost, HostOfAnotherClassEndsTheRead) {
  TTextLines lines = FixtureLines("ketmar/kw/base_912.knf");
  lines.push_back("[FUSE]");
  // The host GUID names a sheet, which is no network object.
  lines.push_back(
      "#General GUID:{00000000-0000-0000-0000-0000000000c3} InObject:{00000000-0000-0000-0000-0000000000f1} Side:1");
  lines.push_back("[]");
  EXPECT_THROW(ReadLines(kVersions[3], lines), EInvalidCast);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
