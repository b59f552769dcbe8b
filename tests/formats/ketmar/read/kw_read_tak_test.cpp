// The branch and three-winding-transformer sections of the keyword readers,
// both versions, against the fixtures under tests/data/ketmar/tak.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entry/leesutil.h"
#include "entry/loadutils.h"
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/read/kwversions.h"
#include "formats/ketmar/read/readers.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "platform/guid.h"
#include "platform/text.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace DU = DictionaryUtils;

constexpr const TKwReadVersion& kK911 = kKwReadK911;
constexpr const TKwReadVersion& kK912 = kKwReadK912;

struct TTakRead {
  testing::TNetwerkPtr Netwerk = testing::NewNetwerk();
  TStringList Errors;
  uint8_t Failed = 0;
  TGuidDict Guids;
};

// Nodes of the fixtures: GUID, name, voltage and a presentation at X, Y on a
// sheet. Enough for the branch readers, which only look nodes up.
void ReadFixtureNodes(TKwReader& R) {
  TKnooppunt* current = nullptr;
  ReadRecords(R, false, [&](std::string_view Tag, std::string_view) {
    bool bad = false;
    if (SameTextAscii(Tag, "#General")) {
      TOwned<TKnooppunt> k = CreateKnooppunt(&R.Netwerk);
      DU::TryGetGUID(R.Fields, "GUID", k->GUID);
      DU::TryGetString(R.Fields, "Name", k->Naam);
      DU::TryGetDouble(R.Fields, "Unom", k->Unom, bad);
      current = k.get();
      R.Netwerk.KnoopLijst.push_back(std::move(k));
      EnterGuidObject(R.Guids, current->GUID, current);
    } else if (current && SameTextAscii(Tag, "#Presentation")) {
      int32_t x = 0, y = 0;
      DU::TryGetInt(R.Fields, "X", x, bad);
      DU::TryGetInt(R.Fields, "Y", y, bad);
      AddKnooppuntPresentatie(current, SheetByGuid(R.Guids, R.Netwerk, DU::ReturnGUID(R.Fields, "Sheet")), x, y);
    }
    ASSERT_FALSE(bad);
  });
}

// Reads a fixture with the section readers of this unit, the given version
// and option byte: the walk of the reader entry, nodes from the fixture,
// parked references resolved after the last line.
TTakRead ReadTakLines(int32_t Version, const TTextLines& lines, uint8_t Option = 0) {
  static const std::pair<std::string_view, void (*)(TKwReader&)> kSections[] = {
      {"[LINK]", ReadLinkSection},
      {"[LINE]", ReadLineSection},
      {"[CABLE]", ReadCableSection},
      {"[TRANSFORMER]", ReadTransformerSection},
      {"[SPECIAL TRANSFORMER]", ReadSpecialTransformerSection},
      {"[REACTANCECOIL]", ReadReactanceCoilSection},
      {"[THREEWINDINGSTRANSFORMER]", ReadThreeWindingsTransformerSection},
  };
  TTakRead out;
  TKwReader R(lines, *out.Netwerk, out.Errors, out.Failed, Option, Version >= 912 ? kK912 : kK911);
  AddBuiltinGuidObjects(R.Guids);
  std::string line;
  while (!R.PendingHeader.empty() || R.NextRecordLine(line)) {
    std::string word;
    if (!R.PendingHeader.empty())
      word = std::exchange(R.PendingHeader, {});
    else
      word = CutToken(line);
    if (word.starts_with("K9.") || word == "NETWORK" || word == "[]") continue;
    if (word == "[NODE]") {
      ReadFixtureNodes(R);
      continue;
    }
    bool handled = false;
    for (const auto& [header, reader] : kSections) {
      if (word == header) {
        reader(R);
        handled = true;
      }
    }
    EXPECT_TRUE(handled) << word;
  }
  ResolveGuidReferences(R.Guids, *out.Netwerk);
  out.Guids = R.Guids;
  return out;
}

TTakRead ReadTak(int32_t Version, std::string_view Fixture, uint8_t Option = 0) {
  const TTextLines lines = testing::FixtureLines("ketmar/tak/" + std::string(Fixture));
  EXPECT_FALSE(lines.empty()) << Fixture;
  return ReadTakLines(Version, lines, Option);
}

TGUID G(std::string_view Suffix) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID("{00000000-0000-0000-0000-0000000000" + std::string(Suffix) + "}", g));
  return g;
}

template <class T>
T* FindTak(const TNetwerk& N, std::string_view Naam) {
  for (const auto& t : N.TakLijst)
    if (t->Naam == Naam) return CheckedCast<T>(t.get());
  return nullptr;
}

TDwTrafo* FindDwTrafo(const TNetwerk& N, std::string_view Naam) {
  for (const auto& d : N.DwTrafoLijst)
    if (d->Naam == Naam) return d.get();
  return nullptr;
}

TKnooppunt* FindKnoop(const TNetwerk& N, std::string_view Naam) {
  for (const auto& k : N.KnoopLijst)
    if (k->Naam == Naam) return k.get();
  return nullptr;
}

bool Contains(const TStringList& List, std::string_view Text) {
  for (const std::string& s : List)
    if (s.find(Text) != std::string::npos) return true;
  return false;
}

// A reference that is resolved after the last line: either it is still
// parked under Role with the GUID of Target (or Guid when there is no
// target), or the resolution has stored Target in Field.
void ExpectReference(const TKetmarObject& Obj, std::string_view Role, const TGUID& Guid, const TObject* Field,
                     const TObject* Target) {
  if (Obj.DevObject[1].Parked) {
    const auto* list = CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get());
    int32_t found = 0;
    for (const TGuidReference& ref : list->Items)
      if (ref.Role == Role) {
        ++found;
        EXPECT_EQ(ref.Guid, Guid) << Role;
      }
    EXPECT_EQ(found, 1) << Role;
    EXPECT_EQ(Field, nullptr) << Role << ": not resolved before the last line";
  } else {
    EXPECT_EQ(Field, Target) << Role;
  }
}

int32_t ParkedCount(const TKetmarObject& Obj) {
  if (!Obj.DevObject[1].Parked) return 0;
  return static_cast<int32_t>(CheckedCast<TGuidReferenceList>(Obj.DevObject[1].Parked.get())->Items.size());
}

// ---- [LINK] ----

TEST(KwReadTakLink, ReadsKeysRecordsAndLinksAcceptedLinks) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "link_line.knf");
    TKnooppunt* a = FindKnoop(*r.Netwerk, "A");
    TKnooppunt* b = FindKnoop(*r.Netwerk, "B");
    TLink* l1 = FindTak<TLink>(*r.Netwerk, "L1");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(l1->GUID, G("b1"));
    EXPECT_EQ(l1->FirstKnoop, a);
    EXPECT_EQ(l1->SecKnoop, b);
    EXPECT_EQ(l1->RailVastheid, 2);
    EXPECT_TRUE(l1->Beperkt);
    EXPECT_EQ(l1->Inom, 10000);  // factory values without the keys
    EXPECT_EQ(l1->Ik1s, 1000);
    EXPECT_TRUE(l1->FirstClosed);
    EXPECT_EQ(l1->Bijzonderheden, (TStringList{"ID=17", "owner=me: too"}));
    EXPECT_EQ(l1->Notitie, "second\r\nline");
    EXPECT_EQ(r.Guids.at(G("b1")), l1);
    // In the lists of its nodes, in order.
    ASSERT_EQ(a->FirstTakken.size(), 3u);  // L1, L4 and the line V1
    EXPECT_EQ(a->FirstTakken[0], l1);
    EXPECT_EQ(b->SecTakken.size(), 2u);  // L1 and V1

    // The presentation before the first "#General" is ignored.
    ASSERT_EQ(l1->Presentaties.size(), 2u);
    auto* p1 = CheckedCast<TTakPresentatie>(l1->Presentaties[0].get());
    EXPECT_EQ(p1->Stijl, 1);
    EXPECT_EQ(p1->FirstStringsX, 7);
    ASSERT_EQ(p1->FirstHoeken.size(), 2u);
    EXPECT_EQ(std::make_pair(p1->FirstHoeken[0]->X, p1->FirstHoeken[0]->Y), std::make_pair(100, 220));
    EXPECT_EQ(std::make_pair(p1->FirstHoeken[1]->X, p1->FirstHoeken[1]->Y), std::make_pair(340, -60));
    ASSERT_EQ(p1->SecHoeken.size(), 2u);
    EXPECT_EQ(std::make_pair(p1->SecHoeken[1]->X, p1->SecHoeken[1]->Y), std::make_pair(60, 20));
    EXPECT_EQ(p1->Sheet, r.Guids.at(G("f1")));
    EXPECT_NE(p1->FirstKnooppuntPresentatie, nullptr);
    EXPECT_FALSE(p1->Deleted);
    EXPECT_FALSE(p1->Unplaced);
    auto* p2 = CheckedCast<TTakPresentatie>(l1->Presentaties[1].get());
    EXPECT_EQ(p2->Stijl, 0);
    ASSERT_EQ(p2->FirstHoeken.size(), 1u);
    EXPECT_EQ(std::make_pair(p2->FirstHoeken[0]->X, p2->FirstHoeken[0]->Y), std::make_pair(0, 0));
    EXPECT_TRUE(p2->Deleted && p2->Unplaced);  // no second corners

    // A node drawn on another sheet: kept, but unplaced.
    TLink* l4 = FindTak<TLink>(*r.Netwerk, "L4");
    ASSERT_NE(l4, nullptr);
    EXPECT_FALSE(l4->FirstClosed);
    EXPECT_EQ(l4->Inom, 250);
    EXPECT_EQ(l4->Ik1s, 12.5);
    ASSERT_EQ(l4->Presentaties.size(), 1u);
    EXPECT_TRUE(l4->Presentaties[0]->Deleted && l4->Presentaties[0]->Unplaced);
  }
}

TEST(KwReadTakLink, RejectsBadValuesAndMissingNodes) {
  TTakRead r = ReadTak(912, "link_line.knf");
  EXPECT_EQ(r.Failed, 1);
  EXPECT_EQ(FindTak<TLink>(*r.Netwerk, "L2"), nullptr);
  EXPECT_EQ(FindTak<TLink>(*r.Netwerk, "L3"), nullptr);
  EXPECT_EQ(r.Guids.count(G("b2")), 0u);
  EXPECT_EQ(r.Guids.count(G("b3")), 0u);
  EXPECT_EQ(
      r.Errors,
      (TStringList{"Link L2 {00000000-0000-0000-0000-0000000000B2}: A - B: invalid value;",
                   "Link L3 {00000000-0000-0000-0000-0000000000B3} van ? naar B: eerste knooppunt niet toegekend; ",
                   "Verbinding V2 {00000000-0000-0000-0000-0000000000C2} van A naar A: van- en naar-knooppunt "
                   "gelijk; "}));
  // Only the accepted links reach the node lists.
  TKnooppunt* b = FindKnoop(*r.Netwerk, "B");
  for (TTak* t : b->SecTakken) EXPECT_NE(t->Naam, "L3");
}

// A corner point too close to the 32-bit limits to snap to the grid is a
// bad value of its record, as "X" and "Y" are: the branch is rejected, the
// read goes on.
TEST(KwReadTakLink, CornerPointThatCannotSnapIsABadValue) {
  const std::string text =
      "K9.12\nNETWORK\n[NODE]\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000a1} Name:A Unom:10\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:0 Y:0\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000a2} Name:B Unom:10\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} X:200 Y:0\n"
      "[LINK]\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000b1} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a2} Name:L\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} FirstCorners:'{(0 0) }' "
      "SecondCorners:'{(2147483640 0) }'\n"
      "#General GUID:{00000000-0000-0000-0000-0000000000b2} Node1:{00000000-0000-0000-0000-0000000000a1} "
      "Node2:{00000000-0000-0000-0000-0000000000a2} Name:M\n"
      "#Presentation Sheet:{00000000-0000-0000-0000-0000000000f1} FirstCorners:'{(0 -2147483630) }' "
      "SecondCorners:'{(2147483629 0) }'\n";
  for (int32_t version : {911, 912}) {
    TTakRead r = ReadTakLines(version, testing::TextLines(text));
    EXPECT_EQ(r.Errors, TStringList{"Link L {00000000-0000-0000-0000-0000000000B1}: A - B: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
    TLink* m = FindTak<TLink>(*r.Netwerk, "M");
    ASSERT_NE(m, nullptr);
    auto* p = CheckedCast<TTakPresentatie>(m->Presentaties[0].get());
    EXPECT_EQ(p->FirstHoeken[0]->Y, -2147483640);
    EXPECT_EQ(p->SecHoeken[0]->X, 2147483620);
  }
}

TEST(KwReadTakLink, OptionByteKeepsOnlyTheUndeletedMark) {
  TTakRead r = ReadTak(912, "link_line.knf", 1);
  TLink* l1 = FindTak<TLink>(*r.Netwerk, "L1");
  ASSERT_NE(l1, nullptr);
  EXPECT_TRUE(l1->Presentaties.empty());
  EXPECT_TRUE(l1->ForceUndeleted);
  EXPECT_TRUE(l1->Notitie.empty());
  EXPECT_EQ(l1->Bijzonderheden.size(), 2u);
  TVerbinding* v1 = FindTak<TVerbinding>(*r.Netwerk, "V1");
  ASSERT_NE(v1, nullptr);
  EXPECT_TRUE(v1->Moffen.empty());
  EXPECT_TRUE(v1->GeoSeriesLijst.empty());
  EXPECT_EQ(v1->Verbindingdelen.size(), 3u);
}

// ---- [LINE] ----

TEST(KwReadTakLine, ReadsPartsJointsAndRoutes) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "link_line.knf");
    TVerbinding* v = FindTak<TVerbinding>(*r.Netwerk, "V1");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Weerstandsymbool);
    EXPECT_EQ(v->EigenBmax, 80);
    ASSERT_EQ(v->Verbindingdelen.size(), 3u);  // the part before "#General" is ignored
    EXPECT_EQ(v->Verbindingdelen[0]->Omschrijving, "deel 1");
    EXPECT_EQ(v->Verbindingdelen[0]->X, 0.2);
    EXPECT_EQ(v->Verbindingdelen[1]->Lengte, 200);
    EXPECT_EQ(v->Verbindingdelen[2]->R, 0.5);
    EXPECT_EQ(v->Verbindingdelen[2]->TR, 30);  // factory value of a new part

    std::vector<std::string> jaren;
    for (const auto& m : v->Moffen) jaren.push_back(m->Jaar);
    EXPECT_EQ(jaren, (std::vector<std::string>{"1974", "1974", "", "", ""}));
    ASSERT_NE(v->Moffen[0]->GeoPunt, nullptr);
    EXPECT_EQ(v->Moffen[0]->GeoPunt->X, 1.5);
    EXPECT_EQ(v->Moffen[0]->GeoPunt->Y, 2);

    ASSERT_EQ(v->GeoSeriesLijst.size(), 2u);
    ASSERT_EQ(v->GeoSeriesLijst[0].size(), 2u);
    EXPECT_EQ(v->GeoSeriesLijst[0][0]->X, 1.5);
    EXPECT_EQ(v->GeoSeriesLijst[0][1]->Y, 4);
    EXPECT_EQ(v->GeoSeriesLijst[1].size(), 1u);

    EXPECT_EQ(FindTak<TVerbinding>(*r.Netwerk, "V2"), nullptr);
    EXPECT_TRUE(Contains(r.Errors, "van- en naar-knooppunt gelijk;")) << ::testing::PrintToString(r.Errors);
  }
}

// ---- [CABLE] ----

TEST(KwReadTakCable, ReadsPartsWithTheirOwnTypes) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "cable.knf");
    TKabel* k = FindTak<TKabel>(*r.Netwerk, "K1");
    ASSERT_NE(k, nullptr) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(k->DynModel, U'I');
    EXPECT_EQ(k->DynSecties, 1);
    EXPECT_EQ(k->MofFaalfrequentie, 0.01);
    ASSERT_EQ(k->Kabeldelen.size(), 2u);
    const TKabeldeel& d1 = *k->Kabeldelen[0];
    EXPECT_EQ(d1.Lengte, 100);
    EXPECT_EQ(d1.Parallel, 2);
    EXPECT_EQ(d1.Kabeltype->Naam, "150 Al");
    EXPECT_EQ(d1.Kabeltype->R, 0.2);  // the "#CableType" before the first part is ignored
    EXPECT_EQ(d1.Kabeltype->TR, 30);
    ASSERT_EQ(d1.GeoSerie.size(), 3u);  // both coordinate records into the same route
    EXPECT_EQ(d1.GeoSerie[2]->X, 5);
    const TKabeldeel& d2 = *k->Kabeldelen[1];
    EXPECT_EQ(d2.Kabeltype->Naam, "\"\"");
    EXPECT_EQ(d2.Kabeltype->R, 0.4);
    EXPECT_EQ(d2.Kabeltype->TR, 20);
    EXPECT_EQ(d2.Kabeltype->Frequentie, 50);
    EXPECT_EQ(d2.Parallel, 1);
    EXPECT_EQ(d2.Rf, 1);
    EXPECT_EQ(d2.Jaar, "1999");
    ASSERT_EQ(k->Moffen.size(), 1u);
    EXPECT_EQ(k->Moffen[0]->Jaar, "1998");  // its own key, not the type text
    EXPECT_EQ(k->Moffen[0]->Faalfrequentie, 0.5);
    EXPECT_EQ(k->GeoSeriesLijst.size(), 2u);
    EXPECT_EQ(r.Guids.at(G("d1")), k);
    EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->FirstTakken.size(), 1u);
  }
}

TEST(KwReadTakCable, RejectsBadDynModelAndCablesWithoutParts) {
  TTakRead r = ReadTak(912, "cable.knf");
  EXPECT_EQ(r.Failed, 1);
  EXPECT_EQ(FindTak<TKabel>(*r.Netwerk, "K2"), nullptr);
  EXPECT_EQ(FindTak<TKabel>(*r.Netwerk, "K3"), nullptr);
  EXPECT_EQ(r.Errors, (TStringList{"Kabel K2 {00000000-0000-0000-0000-0000000000D2}: A - B: invalid value;",
                                   "Kabel K3 {00000000-0000-0000-0000-0000000000D3} van A naar B: geen kabeldelen; "}));
}

TEST(KwReadTakCable, OptionByteSkipsJointsAndRoutes) {
  TTakRead r = ReadTak(912, "cable.knf", 1);
  TKabel* k = FindTak<TKabel>(*r.Netwerk, "K1");
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->Moffen.empty());
  EXPECT_TRUE(k->GeoSeriesLijst.empty());
  EXPECT_TRUE(k->Kabeldelen[0]->GeoSerie.empty());
}

// ---- [TRANSFORMER] ----

TEST(KwReadTakTransformer, VoltageControlKeysPerVersion) {
  struct Case {
    int32_t version;
    bool eigenAanwezig;
    int8_t status;
    int32_t entry1Pmin1;
    double entry1Umin1;
    int32_t entry2Pmin1;
    double entry2Umax2;
  };
  const Case cases[] = {
      {912, true, 1, -100, 0, 50, 1.05},    // numbered sets; the unnumbered ones are not read
      {911, false, 2, -70, 0.98, -100, 0},  // one unnumbered set into entry 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TTakRead r = ReadTak(c.version, "trafo.knf");
    TTrafo* t = FindTak<TTrafo>(*r.Netwerk, "T1");
    ASSERT_NE(t, nullptr) << ::testing::PrintToString(r.Errors);
    const TTrafoSpanningsRegeling& s = t->SpanningsRegeling;
    EXPECT_EQ(s.EigenAanwezig, c.eigenAanwezig);
    EXPECT_EQ(s.Status, c.status);
    EXPECT_EQ(s.Meetzijde, 2);
    EXPECT_EQ(s.Uset, 0.41);
    EXPECT_EQ(s.Belastingafhankelijk[1].Pmin[1], c.entry1Pmin1);
    EXPECT_EQ(s.Belastingafhankelijk[1].Umin[1], c.entry1Umin1);
    EXPECT_EQ(s.Belastingafhankelijk[2].Pmin[1], c.entry2Pmin1);
    EXPECT_EQ(s.Belastingafhankelijk[2].Umax[2], c.entry2Umax2);
    EXPECT_EQ(s.Belastingafhankelijk[3].Pmax[1], 100);
  }
}

TEST(KwReadTakTransformer, ReadsTypeThermalAndDynamicRecords) {
  TTakRead r = ReadTak(912, "trafo.knf");
  TTrafo* t = FindTak<TTrafo>(*r.Netwerk, "T1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TrafoType->Naam, "400 kVA");
  EXPECT_EQ(t->TrafoType->Schak1, sD);
  EXPECT_EQ(t->TrafoType->Schak2, sYN);
  EXPECT_EQ(t->TrafoType->Klok, 5);
  EXPECT_EQ(t->TrafoType->Pk, 4.6);
  EXPECT_EQ(t->Trapstand, 2);
  EXPECT_EQ(t->Thermisch.Paper.Condition, icWithAir_Moist0_5);
  EXPECT_EQ(t->Thermisch.Ambient.EnclosureType, etOutside);  // always assigned, missing key
  EXPECT_EQ(t->Thermisch.x, 0.9);
  EXPECT_EQ(t->Thermisch.y, 1.3);
  EXPECT_EQ(t->Dynamischen.KnikFlux[2], 1.1);
  EXPECT_EQ(t->Dynamischen.KnikFlux[1], 1.04);
  TTrafo* t3 = FindTak<TTrafo>(*r.Netwerk, "T3");
  ASSERT_NE(t3, nullptr);
  EXPECT_EQ(t3->Thermisch.Ambient.EnclosureType, etKiosk);
  EXPECT_EQ(r.Guids.at(G("e1")), t);
}

TEST(KwReadTakTransformer, FractionalNumberedLimitRejectsOnlyIn912) {
  TTakRead r912 = ReadTak(912, "trafo.knf");
  EXPECT_EQ(FindTak<TTrafo>(*r912.Netwerk, "T2"), nullptr);
  ASSERT_FALSE(r912.Errors.empty());
  EXPECT_EQ(r912.Errors[0], "Transformator T2 {00000000-0000-0000-0000-0000000000E2}: A - D: invalid value;");
  TTakRead r911 = ReadTak(911, "trafo.knf");
  TTrafo* t2 = FindTak<TTrafo>(*r911.Netwerk, "T2");
  ASSERT_NE(t2, nullptr) << ::testing::PrintToString(r911.Errors);             // "Dy" is no failure either
  EXPECT_EQ(r911.Errors.size(), 1u) << ::testing::PrintToString(r911.Errors);  // only S3
}

TEST(KwReadTakTransformer, ForwardReferencesResolveAfterTheLastLine) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "trafo.knf");
    TTrafo* t1 = FindTak<TTrafo>(*r.Netwerk, "T1");
    TTrafo* t3 = FindTak<TTrafo>(*r.Netwerk, "T3");
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t3, nullptr);
    const TTrafoSpanningsRegeling& s = t1->SpanningsRegeling;
    ExpectReference(*t1, "meestertrafo", G("e3"), s.MeesterTrafo, t3);  // defined later in the file
    ExpectReference(*t1, "aardingsknooppunt1", G("a2"), t1->AardingsKnooppunt1, FindKnoop(*r.Netwerk, "B"));
    ExpectReference(*t1, "aardingsknooppunt2", G("99"), t1->AardingsKnooppunt2, nullptr);  // names nothing
    ExpectReference(*t1, "spanningsregelknooppunt", G("a4"), s.RegelKnooppunt, FindKnoop(*r.Netwerk, "D"));
    EXPECT_EQ(ParkedCount(*t3), 0);  // no keys, nothing parked
  }
}

// ---- [SPECIAL TRANSFORMER] ----

TEST(KwReadTakSpecialTransformer, ReadsTypeTapTableAndControls) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "trafo.knf");
    TSpecialTrafo* s = FindTak<TSpecialTrafo>(*r.Netwerk, "S1");
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(s->SpecialTrafoType->Soort, stSpaarYNa0);
    EXPECT_EQ(s->SpecialTrafoType->Naam, "Auto");
    ASSERT_EQ(s->Trapstand_Uk_Pk_Z0.size(), 3u);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[0].Trapstand, 1);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[0].Uk, 5);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[1].Pk, 6);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[1].Uk, 0);
    EXPECT_EQ(s->Trapstand_Uk_Pk_Z0[2].Z0, 7);
    EXPECT_EQ(s->SpanningsRegeling.EigenAanwezig, version >= 912);  // "OwnPresent" against "Present"
    EXPECT_EQ(s->SpanningsRegeling.Status, 1);
    EXPECT_EQ(s->SpanningsRegeling.Pmin[1], 40);
    EXPECT_EQ(s->SpanningsRegeling.Umax[2], 1.1);
    EXPECT_TRUE(s->VermogensRegeling.Aanwezig);
    EXPECT_EQ(s->VermogensRegeling.Pmin, -5);
    EXPECT_EQ(FindTak<TSpecialTrafo>(*r.Netwerk, "S3"), nullptr);  // "Sort:Booster"
    ASSERT_FALSE(r.Errors.empty());
    EXPECT_EQ(r.Errors.back(),
              "Speciale transformator S3 {00000000-0000-0000-0000-000000000093}: A - B: invalid value;");
  }
}

TEST(KwReadTakSpecialTransformer, ZeroSequenceValuesPerVersion) {
  // 9.12 reads the keys; 9.11 ignores them and takes the particulars, then
  // derives what is still 0 from Z0 / (Unom1^2 / Snom) = 2 / 20.
  TTakRead r912 = ReadTak(912, "trafo.knf");
  const TSpecialTrafotype& a912 = *FindTak<TSpecialTrafo>(*r912.Netwerk, "S1")->SpecialTrafoType;
  EXPECT_EQ(a912.Uk0_12, 0);
  EXPECT_EQ(a912.Uk0_13, 3);
  const TSpecialTrafotype& b912 = *FindTak<TSpecialTrafo>(*r912.Netwerk, "S2")->SpecialTrafoType;
  EXPECT_EQ(b912.Uk0_12, 0);

  TTakRead r911 = ReadTak(911, "trafo.knf");
  const TSpecialTrafotype& a911 = *FindTak<TSpecialTrafo>(*r911.Netwerk, "S1")->SpecialTrafoType;
  EXPECT_DOUBLE_EQ(a911.Uk0_12, 10);
  EXPECT_DOUBLE_EQ(a911.Uk0_13, 5);
  EXPECT_DOUBLE_EQ(a911.Uk0_23, 5);
  const TSpecialTrafotype& b911 = *FindTak<TSpecialTrafo>(*r911.Netwerk, "S2")->SpecialTrafoType;
  EXPECT_DOUBLE_EQ(b911.Uk0_12, 7);
  EXPECT_DOUBLE_EQ(b911.Uk0_13, 5);
}

TEST(KwReadTakSpecialTransformer, Uk0StaysZeroWithoutAFiniteBaseImpedance) {
  // Unom1 or Snom 0, or a quotient that overflows, gives no derived values.
  const char* types[] = {"Snom:0 Unom1:10 Z0:2", "Snom:5 Unom1:0 Z0:2", "Snom:5 Unom1:10 Z0:1e308"};
  for (const char* type : types) {
    SCOPED_TRACE(type);
    const std::string a = "{00000000-0000-0000-0000-0000000000a1}";
    const std::string b = "{00000000-0000-0000-0000-0000000000a2}";
    const TTextLines lines{"[NODE]",
                            "#General GUID:" + a + " Name:A Unom:10",
                            "#General GUID:" + b + " Name:B Unom:10",
                            "[SPECIAL TRANSFORMER]",
                            "#General Node1:" + a + " Node2:" + b + " Name:S Snom:5",
                            "#SpecialTransformerType Sort:4 Uknom:5 Unom2:10 " + std::string(type)};
    TTakRead r = ReadTakLines(911, lines);
    const TSpecialTrafo* s = FindTak<TSpecialTrafo>(*r.Netwerk, "S");
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(s->SpecialTrafoType->Uk0_12, 0);
    EXPECT_EQ(s->SpecialTrafoType->Uk0_13, 0);
    EXPECT_EQ(s->SpecialTrafoType->Uk0_23, 0);
  }
}

// ---- [REACTANCECOIL] ----

TEST(KwReadTakReactanceCoil, ReadsItsType) {
  TTakRead r = ReadTak(912, "trafo.knf");
  TSmoorSpoel* s = FindTak<TSmoorSpoel>(*r.Netwerk, "R1");
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(r.Errors);
  EXPECT_EQ(s->SmoorSpoelType->Naam, "XL 10");
  EXPECT_EQ(s->SmoorSpoelType->ShortNaam, "XL");
  EXPECT_EQ(s->SmoorSpoelType->Inom, 400);
  EXPECT_EQ(s->SmoorSpoelType->X, 0.5);
  EXPECT_EQ(s->SmoorSpoelType->Ik2s, 20);
  EXPECT_EQ(r.Guids.at(G("81")), s);
}

// ---- [THREEWINDINGSTRANSFORMER] ----

TEST(KwReadTakThreeWindings, ReadsKeysPresentationsAndLinks) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "dwtrafo.knf");
    TDwTrafo* d = FindDwTrafo(*r.Netwerk, "D1");
    ASSERT_NE(d, nullptr) << ::testing::PrintToString(r.Errors);
    TKnooppunt* e = FindKnoop(*r.Netwerk, "E");
    EXPECT_EQ(d->ThirdKnoop, e);
    EXPECT_FALSE(d->ThirdClosed);
    EXPECT_EQ(d->Trapstand_i, 2);
    EXPECT_EQ(d->DwTrafotype->Naam, "DW");
    EXPECT_EQ(d->DwTrafotype->Schak1, sD);
    EXPECT_EQ(d->DwTrafotype->Schak3, sZN);
    EXPECT_EQ(d->DwTrafotype->Klok12, 1);
    ASSERT_EQ(e->ThirdDwTrafos.size(), 2u);
    EXPECT_EQ(e->ThirdDwTrafos[0], d);
    EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->FirstDwTrafos.size(), 2u);
    EXPECT_EQ(r.Guids.at(G("71")), d);

    ASSERT_EQ(d->Presentaties.size(), 2u);
    auto* p1 = CheckedCast<TDwTrafoPresentatie>(d->Presentaties[0].get());
    EXPECT_EQ(std::make_pair(p1->Positie->X, p1->Positie->Y), std::make_pair(100, -60));
    EXPECT_EQ(p1->TekstStijl, 3);
    EXPECT_FALSE(p1->Deleted);
    EXPECT_NE(p1->ThirdKnooppuntPresentatie, nullptr);
    auto* p2 = CheckedCast<TDwTrafoPresentatie>(d->Presentaties[1].get());
    EXPECT_EQ(p2->TekstStijl, 2);              // the key the writers use
    EXPECT_TRUE(p2->Deleted && p2->Unplaced);  // no third corners
  }
}

TEST(KwReadTakThreeWindings, VoltageControlPerVersion) {
  for (int32_t version : {911, 912}) {
    SCOPED_TRACE(version);
    TTakRead r = ReadTak(version, "dwtrafo.knf");
    TDwTrafo* d = FindDwTrafo(*r.Netwerk, "D1");
    ASSERT_NE(d, nullptr);
    const TDwTrafoSpanningsRegeling& s = d->SpanningsRegeling;
    const bool k912 = version >= 912;
    EXPECT_EQ(s.EigenAanwezig, k912);
    EXPECT_EQ(s.Meetzijde, k912 ? 3 : 2);
    EXPECT_EQ(s.Belastingafhankelijk[3].Umax[2], k912 ? 1.05 : 0);
    EXPECT_EQ(s.Belastingafhankelijk[1].Umax[2], k912 ? 0 : 1.07);
    ExpectReference(*d, "meestertrafo", G("74"), s.MeesterTrafo, FindDwTrafo(*r.Netwerk, "D4"));
    EXPECT_EQ(ParkedCount(*d), d->DevObject[1].Parked ? 1 : 0);  // one master key per version
  }
}

TEST(KwReadTakThreeWindings, RejectsMissingNodeAndBadPosition) {
  TTakRead r = ReadTak(912, "dwtrafo.knf");
  EXPECT_EQ(r.Failed, 1);
  EXPECT_EQ(FindDwTrafo(*r.Netwerk, "D2"), nullptr);
  EXPECT_EQ(FindDwTrafo(*r.Netwerk, "D3"), nullptr);
  EXPECT_EQ(r.Netwerk->DwTrafoLijst.size(), 2u);
  EXPECT_EQ(r.Errors, (TStringList{"Driewikkelingstransformator D2 {00000000-0000-0000-0000-000000000072} van A naar "
                                   "D en ?: derde knooppunt niet toegekend; ",
                                   "Driewikkelingstransformator D3 {00000000-0000-0000-0000-000000000073}: A - D - E: "
                                   "invalid value;"}));
}

// ---- Checks that reach other objects ----

TEST(KwReadTakLink, CheckAlignsTheVoltageOfTheLinkedNode) {
  const std::string a = "{00000000-0000-0000-0000-0000000000a1}";
  const std::string f = "{00000000-0000-0000-0000-0000000000a6}";
  const TTextLines lines{
      "[NODE]", "#General GUID:" + a + " Name:A Unom:10", "#General GUID:" + f + " Name:F Unom:10.3", "[LINK]",
      "#General GUID:{00000000-0000-0000-0000-0000000000b9} Node1:" + a + " Node2:" + f + " Name:L9"};
  TTakRead r = ReadTakLines(912, lines);
  EXPECT_EQ(r.Failed, 0) << ::testing::PrintToString(r.Errors);
  ASSERT_NE(FindTak<TLink>(*r.Netwerk, "L9"), nullptr);
  EXPECT_EQ(FindKnoop(*r.Netwerk, "F")->Unom, 10);
  EXPECT_EQ(FindKnoop(*r.Netwerk, "A")->Unom, 10);
}

// ---- The whole read through the reader entries ----

// The fixtures read through the reader entry of each version give the same
// objects and messages as the section readers on their own.
TEST(KwReadTakEntry, FixturesThroughTheReaderEntries) {
  auto names = [](const TNetwerk& N) {
    std::vector<std::string> out;
    for (const auto& t : N.TakLijst) out.push_back(t->Naam);
    for (const auto& d : N.DwTrafoLijst) out.push_back(d->Naam);
    return out;
  };
  for (const char* fixture : {"link_line.knf", "cable.knf", "trafo.knf", "dwtrafo.knf"}) {
    for (int32_t version : {911, 912}) {
      SCOPED_TRACE(std::string(fixture) + " " + std::to_string(version));
      const TTextLines lines = testing::WithFirstLine(
          testing::FixtureLines("ketmar/tak/" + std::string(fixture)), version >= 912 ? "K9.12" : "K9.11");
      ASSERT_FALSE(lines.empty());
      auto full = testing::ReadWith(version >= 912 ? loadK912::ReadNetwerk : loadK911::ReadNetwerk, lines);
      if (Contains(full.Errors, "ReadNodeSection")) GTEST_SKIP() << "the node section reader is not built yet";
      TTakRead own = ReadTakLines(version, lines);
      EXPECT_EQ(full.Errors, own.Errors);
      EXPECT_EQ(full.Failed, own.Failed);
      EXPECT_EQ(names(*full.Netwerk), names(*own.Netwerk));
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
