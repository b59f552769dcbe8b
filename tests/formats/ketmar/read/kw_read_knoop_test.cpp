// The keyword readers of behaviours, growths, profiles, sheets, nodes,
// selections, variants and scenarios, read through both keyword versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;
using TEntry = TReaderEntry;

constexpr const char* kHead912 = "K9.12\r\nNETWORK\r\n";
constexpr const char* kHead911 = "K9.11\r\nNETWORK\r\n";

testing::TReadResult Read912(const std::string& Body) {
  return ReadWith(ReaderOf(K912), TextLines(kHead912 + Body));
}

TGUID Guid(const char* Text) {
  TGUID g;
  EXPECT_TRUE(TryParseGUID(Text, g)) << Text;
  return g;
}

// The readers of every keyword version with their tags and version numbers.
struct TVersionCase {
  TEntry Entry;
  const char* Tag;
  int32_t Number;
};
constexpr TVersionCase kVersions[] = {{ReaderOf(K99), "K9.9", 99},
                                      {ReaderOf(K910), "K9.10", 910},
                                      {ReaderOf(K911), "K9.11", 911},
                                      {ReaderOf(K912), "K9.12", 912}};
constexpr TVersionCase k97{ReaderOf(K97), "K9.7", 97};
constexpr TVersionCase k98{ReaderOf(K98), "K9.8", 98};
// The versions with the yearly growth form.
constexpr TVersionCase kOlderVersions[] = {k97, k98, kVersions[0], kVersions[1]};
// Every keyword version, for the records that all of them read alike.
constexpr TVersionCase kEveryVersion[] = {k97, k98, kVersions[0], kVersions[1], kVersions[2], kVersions[3]};

testing::TReadResult ReadAs(const TVersionCase& V, const std::string& Body) {
  return ReadWith(V.Entry, TextLines(std::string(V.Tag) + "\r\nNETWORK\r\n" + Body));
}

// ---------------------------------------------------------------------------
// [LOADBEHAVIOUR], [GROWTH], [PROFILE]

TEST(KwReadGedrag, ReadsAndRejectsOutOfRangeValues) {
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
        "[LOADBEHAVIOUR]\n"
        "#General GUID:{6E000000-0000-0000-0000-000000000001} Name:Half ConstantP:50 ConstantQ:40\n"
        "#Other Name:ignored\n"
        "#General GUID:{6E000000-0000-0000-0000-000000000002} Name:Big ConstantP:150\n"
        "#general Name:Lower ConstantP:120\n"
        "[]\n");
    ASSERT_EQ(r.Netwerk->GedragLijst.size(), 2u) << v.Tag;
    const TGedrag& g = *r.Netwerk->GedragLijst[0];
    EXPECT_EQ(g.GUID, Guid("{6E000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(g.Naam, "Half");
    EXPECT_EQ(g.ConstP, 50);
    EXPECT_EQ(g.ConstQ, 40);
    // A lower-case tag is still "#General"; ConstQ keeps the factory value.
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->Naam, "Lower");
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstQ, 100);
    EXPECT_EQ(r.Netwerk->GedragLijst[1]->ConstP, 100);  // clamped by the check
    EXPECT_EQ(r.Errors, std::vector<std::string>{
                            "Belastingsgedrag Big {6E000000-0000-0000-0000-000000000002}: invalid value;"});
    EXPECT_EQ(r.Failed, 1);
  }
}

TEST(KwReadGroei, KeepsThePairsWithADateInIndexOrder) {
  struct Case {
    const char* fields;
    std::vector<int32_t> dates;
    std::vector<double> scales;
  };
  const Case cases[] = {
      {"Date1:40000 Scale1:1,1", {40000}, {1.1}},
      {"Date3:40000 Scale3:1.2 Date5:41000", {40000, 41000}, {1.2, 0}},
      {"Date0:-5 Scale0:2 Date1:0 Scale1:3 Date2:40000 Scale2:1.5", {40000}, {1.5}},
      {"Date30:40000 Scale30:2 Date31:41000 Scale31:3", {40000}, {2}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    for (TEntry entry : {ReaderOf(K911), ReaderOf(K912)}) {
      auto r = ReadWith(entry, TextLines(std::string(entry == ReaderOf(K911) ? kHead911 : kHead912) +
                                         "[GROWTH]\n#General Name:G " + c.fields + "\n"));
      ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << c.fields;
      EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Datum, c.dates) << c.fields;
      EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Schaling, c.scales) << c.fields;
      EXPECT_EQ(r.Failed, 0) << c.fields;
    }
  }
}

TEST(KwReadGroei, RejectsABadNumberAndADateOutsideTheWindow) {
  auto r = Read912(
      "[GROWTH]\n"
      "#General GUID:{6F000000-0000-0000-0000-000000000001} Name:G Date0:40000 Date2:x\n"
      "#General GUID:{6F000000-0000-0000-0000-000000000002} Name:Old Date0:100 Scale0:1\n");
  EXPECT_TRUE(r.Netwerk->GroeiLijst.empty());
  ASSERT_EQ(r.Errors.size(), 2u);
  EXPECT_EQ(r.Errors[0], "Groei G {6F000000-0000-0000-0000-000000000001}: invalid value;");
  EXPECT_EQ(r.Errors[1].rfind("Groei Old {6F000000-0000-0000-0000-000000000002}: ", 0), 0u) << r.Errors[1];
  EXPECT_EQ(r.Failed, 1);
}

// Up to 9.10 a growth holds a scaling and a growth percentage per year; the
// reader turns them into 31 dated scalings from 1 January 2025 on.
TEST(KwReadGroei, YearlyFormBecomesDatedScalings) {
  std::string twoPercent;
  for (int j = 1; j <= 30; ++j) twoPercent += " Growth" + std::to_string(j) + ":2";
  struct Case {
    std::string fields;
    std::vector<double> first;  // the first scalings
  };
  const Case cases[] = {
      {twoPercent, {1, 1.02, 1.04, 1.061, 1.082}},
      {twoPercent + " GrowthSort:l", {1, 1.02, 1.04, 1.06, 1.08}},
      {twoPercent + " GrowthSort:x", {1, 1.02, 1.04, 1.061, 1.082}},
      {"Growth1:10 Growth2:10", {1, 1.1, 1.21, 1.21}},
      {"Growth1:10 Growth2:10 GrowthSort:L", {1, 1.1, 1.2, 1.2}},
      {"Scale0:0.9 Scale2:0 Scale3:1.23456 Growth1:0,5", {0.9, 1.005, 0, 1.241}},
      {"Date0:40000 Scale0:2", {2, 1, 1}},  // dated keys mean nothing here
      {"", {1, 1, 1}},
  };
  for (const TVersionCase& v : kOlderVersions) {
    for (const Case& c : cases) {
      auto r = ReadAs(v, "[GROWTH]\n#General GUID:{6F000000-0000-0000-0000-000000000003} Name:G " + c.fields +
                             "\n");
      ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u) << v.Tag << c.fields;
      const TGroei& g = *r.Netwerk->GroeiLijst[0];
      EXPECT_EQ(g.GUID, Guid("{6F000000-0000-0000-0000-000000000003}"));
      ASSERT_EQ(g.Datum.size(), 31u);
      ASSERT_EQ(g.Schaling.size(), 31u);
      EXPECT_EQ(g.Datum[0], 45658);
      EXPECT_EQ(g.Datum[1], 46023);
      EXPECT_EQ(g.Datum[30], 56615);
      for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(g.Schaling[i], c.first[i]) << v.Tag << c.fields << i;
      EXPECT_EQ(r.Failed, 0) << v.Tag << c.fields;
    }
  }
}

TEST(KwReadGroei, YearlyFormRejectsBadAndUnboundedValues) {
  for (const TVersionCase& v : kOlderVersions) {
    auto r = ReadAs(v,
                    "[GROWTH]\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000004} Name:Bad Growth3:abc\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000005} Name:Huge Growth1:1e300 Growth2:1e300\n"
                    "#General GUID:{6F000000-0000-0000-0000-000000000006} Name:High Scale7:12\n");
    // Percentages that compound beyond every number give no factor at all; a
    // factor above 10 is clamped by the check.
    EXPECT_EQ(r.Errors, (std::vector<std::string>{"Groei Bad {6F000000-0000-0000-0000-000000000004}: invalid value;",
                                                  "Groei Huge {6F000000-0000-0000-0000-000000000005}: invalid value;"}))
        << v.Tag;
    ASSERT_EQ(r.Netwerk->GroeiLijst.size(), 1u);
    EXPECT_EQ(r.Netwerk->GroeiLijst[0]->Schaling[7], 10);
  }
}

TEST(KwReadPatroon, ReadsAsManyFactorsAsTheSortSays) {
  std::string f;
  for (int i = 1; i <= 290; ++i) f += " f" + std::to_string(i) + ":0.5";
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
        "[PROFILE]\n"
        "#ProfileType Sort:24 f1:0.1\n"
        "#General GUID:{6D000000-0000-0000-0000-000000000001} Name:Quarter ProfileType:Q\n"
        "#ProfileType Sort:-289" + f + "\n"
        "#General Name:Day\n"
        "#ProfileType Sort:24 f1:0,25 f24:0.75 f25:0.5\n"
        "#General Name:Plain\n"
        "[]\n");
    ASSERT_EQ(r.Netwerk->PatroonLijst.size(), 3u) << (r.Errors.empty() ? "" : r.Errors[0]);
    const TPatroonType& q = *r.Netwerk->PatroonLijst[0]->PatroonType;
    EXPECT_EQ(r.Netwerk->PatroonLijst[0]->GUID, Guid("{6D000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(q.Naam, "Q");
    EXPECT_EQ(q.Soort, -289);
    EXPECT_EQ(q.f[288], 0.5);
    EXPECT_EQ(q.f[289], 1.0);
    const TPatroonType& d = *r.Netwerk->PatroonLijst[1]->PatroonType;
    EXPECT_EQ(d.Soort, 24);
    EXPECT_EQ(d.f[1], 0.25);
    EXPECT_EQ(d.f[24], 0.75);
    EXPECT_EQ(d.f[25], 1.0);
    EXPECT_EQ(r.Netwerk->PatroonLijst[2]->PatroonType->Soort, 300);
    EXPECT_EQ(r.Failed, 0);
  }
}

TEST(KwReadPatroon, RejectsAnUnreadableFactor) {
  auto r = Read912("[PROFILE]\n#General Name:P GUID:{6D000000-0000-0000-0000-000000000009}\n"
                   "#ProfileType Sort:24 f3:abc\n");
  EXPECT_TRUE(r.Netwerk->PatroonLijst.empty());
  EXPECT_EQ(r.Errors,
            std::vector<std::string>{"Profiel P {6D000000-0000-0000-0000-000000000009}: invalid value;"});
}

TEST(KwReadGedrag, BuiltinGuidKeepsTheBuiltinForReferences) {
  // The built-in behaviour stays in the dictionary: a selection naming it
  // meets a behaviour, which is no network object.
  const std::string body =
      "[LOADBEHAVIOUR]\n#General GUID:" + GUIDToString(DefaultGedrag()->GUID) + " Name:Mine ConstantP:10\n"
      "[SELECTION]\n#General Name:S\n#Object GUID:" + GUIDToString(DefaultGedrag()->GUID) + "\n";
  testing::TReadResult r;
  r.Netwerk = testing::NewNetwerk();
  EXPECT_THROW(ReaderOf(K912)(TextLines(kHead912 + body), *r.Netwerk, r.Errors, r.Warnings, r.Failed,
                                     nullptr, 0),
               EInvalidCast);
  ASSERT_EQ(r.Netwerk->GedragLijst.size(), 1u);
  EXPECT_EQ(r.Netwerk->GedragLijst[0]->Naam, "Mine");
}

// ---------------------------------------------------------------------------
// [SHEET]

TEST(KwReadSheet, GeneralIsExactAndNamelessSheetsAreNumberedPerSection) {
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
        "[SHEET]\n"
        "#general Name:Lower\n"
        "#Comment Text:orphan\n"
        "#General GUID:{5A000000-0000-0000-0000-000000000001} Color:$0000FF CoarseGridWidth:5 CoarseGridHeight:7\n"
        "#COMMENT Text:first line: with colon\n"
        "#Comment Text:\n"
        "#General Name:' '\n"
        "#General Name:''\n"
        "#General Name:Grid CoarseGridWidth:x\n"
        "#Comment Text:lost\n"
        "[]\n"
        "[SHEET]\n"
        "#General\n"
        "[]\n");
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 4u) << v.Tag;
    const TSheet& s = *r.Netwerk->SheetLijst[0];
    EXPECT_EQ(s.Naam, "Blad 1");
    EXPECT_EQ(s.GUID, Guid("{5A000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(s.Kleur, 0xFF);
    EXPECT_EQ(s.GrofRasterBreedte, 5);
    EXPECT_EQ(s.GrofRasterHoogte, 7);
    EXPECT_EQ(s.Commentaar, (TStringList{"first line: with colon", ""}));
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 2");
    EXPECT_TRUE(r.Netwerk->SheetLijst[1]->Commentaar.empty());
    EXPECT_EQ(r.Netwerk->SheetLijst[2]->Naam, "Blad 3");
    EXPECT_EQ(r.Netwerk->SheetLijst[3]->Naam, "Blad 1");
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_EQ(r.Errors[0].rfind("Blad Grid {", 0), 0u) << r.Errors[0];
    EXPECT_EQ(r.Errors[0].substr(r.Errors[0].size() - 17), "}: invalid value;");
    EXPECT_EQ(r.Failed, 1);
  }
}

// A presentation that names a sheet no [SHEET] record gave makes one, named
// by its position; a later [SHEET] record with that GUID adds a second sheet
// that no reference finds.
TEST(KwReadSheet, AnUnknownSheetGuidMakesASheet) {
  for (const TVersionCase& v : kVersions) {
    auto r = ReadAs(v,
                    "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:Main\n"
                    "[NODE]\n#General Name:N Unom:1\n#Presentation Sheet:{5A000000-0000-0000-0000-000000000009}\n"
                    "#General Name:M Unom:1\n#Presentation Sheet:{5A000000-0000-0000-0000-000000000009}\n"
                    "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000009} Name:Late\n");
    EXPECT_TRUE(r.Errors.empty()) << v.Tag;
    const auto& sheets = r.Netwerk->SheetLijst;
    ASSERT_EQ(sheets.size(), 3u) << v.Tag;
    EXPECT_EQ(sheets[1]->Naam, "Blad 2");
    EXPECT_EQ(sheets[1]->GUID, Guid("{5A000000-0000-0000-0000-000000000009}"));
    EXPECT_EQ(sheets[1]->Kleur, 0xF0F0F0);
    EXPECT_EQ(sheets[2]->Naam, "Late");
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u);
    for (const auto& k : r.Netwerk->KnoopLijst) EXPECT_EQ(k->Presentaties[0]->Sheet, sheets[1].get());
  }
}

TEST(KwReadSheet, ColourThatIsNoNumberEndsTheRead) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  EXPECT_THROW(ReaderOf(K911)(TextLines(std::string(kHead911) + "[SHEET]\n#General Name:S Color:red\n"),
                                     *n, errors, warnings, failed, nullptr, 0),
               EConvertError);
}

// ---------------------------------------------------------------------------
// [NODE]

TEST(KwReadNode, ReadsEveryRecordOfTheNode) {
  for (const TVersionCase& v : kVersions) {
    const char* file = v.Number == 912 ? "ketmar/kw/node_912.knf" : "ketmar/kw/node_911.knf";
    auto r = ReadWith(v.Entry, testing::WithFirstLine(FixtureLines(file), v.Tag));
    EXPECT_TRUE(r.Errors.empty()) << v.Tag << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.GUID, Guid("{0A000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(k.Creatietijd, 45000.5);
    EXPECT_EQ(k.Naam, "Station 12");
    EXPECT_EQ(k.ShortNaam, "S12");
    EXPECT_EQ(k.ID, "N-12");
    EXPECT_EQ(k.Unom, 10.5);
    EXPECT_EQ(k.G, 0.8);
    EXPECT_EQ(k.GX, 155000.25);
    EXPECT_EQ(k.GY, 463000.5);
    EXPECT_EQ(k.GeenSpanningscontrole, 1);
    EXPECT_EQ(k.Railtype->Naam, "\"\"");
    EXPECT_EQ(k.Railtype->Inom, 630);
    EXPECT_EQ(k.Railtype->Tthermisch, 1);
    ASSERT_EQ(k.Velden.size(), 2u);
    EXPECT_EQ(k.Velden[0].Naam, "V1");
    EXPECT_EQ(k.Velden[0].InstallatieType, itSchakelinstallatie);
    EXPECT_EQ(k.Velden[0].ElektrodeConfiguratie, ecHOA);  // 261: its low 8 bits
    EXPECT_EQ(k.Velden[0].GeslotenAfmetingen[1], 0.5);
    EXPECT_EQ(k.Velden[0].Naar, "Station 13");
    EXPECT_EQ(k.Velden[1].Naam, "V2");
    EXPECT_EQ(k.Klant.Naam, "Jan Jansen");
    // 9.9 names the address "Adress" and knows no loading limits or supply area.
    EXPECT_EQ(k.Klant.Adres, v.Number >= 910 ? "Main 1" : "Old 2") << v.Tag;
    EXPECT_EQ(k.EigenBmax, v.Number >= 910 ? 1.5 : 0) << v.Tag;
    EXPECT_EQ(k.EigenBmaxmax, v.Number >= 910 ? 2.5 : 0) << v.Tag;
    EXPECT_EQ(k.Klant.Aansluitcapaciteit, 17.5);
    EXPECT_EQ(k.Klant.Contract, "line one\r\nline two");
    EXPECT_EQ(k.Installatie.Type_, itOpenlucht);
    EXPECT_TRUE(k.Installatie.Geaard);
    EXPECT_EQ(k.Installatie.Kb, 0.6);
    EXPECT_FALSE(k.Installatie.Kpmax);
    EXPECT_TRUE(k.Installatie.KbKpauto);
    EXPECT_EQ(k.Installatie.Kt, 1.0);
    EXPECT_EQ(k.Icoon.Tekst, "T");
    EXPECT_EQ(k.Icoon.TekstKleur, 0x00FF00);
    EXPECT_EQ(k.Icoon.Vorm, 2);
    EXPECT_EQ(k.Icoon.Grootte, 3);
    if (v.Number >= 910) {
      ASSERT_EQ(k.VoedingsgebiedGeoSerie.size(), 2u) << v.Tag;
      EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->X, 3.5);
      EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->Y, 4);
    } else {
      EXPECT_TRUE(k.VoedingsgebiedGeoSerie.empty());
    }
    EXPECT_EQ(k.Bijzonderheden, TStringList{"owner=grid: north"});
    EXPECT_EQ(k.Notitie, "first\r\nsecond");
    const auto& d = k.DifferentiaalBeveiliging;
    EXPECT_TRUE(d.Aanwezig);
    // Without "Active" the versions before 9.12 take the protection as
    // active; before 9.11 "Active" is not read at all.
    EXPECT_EQ(d.Actief, v.Number < 912) << v.Tag;
    EXPECT_EQ(d.Type_.Naam, "D1");
    EXPECT_EQ(d.Type_.InstellingSoort, 2);
    EXPECT_EQ(d.Type_.dIgroot, 0.3);
    EXPECT_EQ(d.Type_.Tgroter, 0.1);
    EXPECT_EQ(d.Type_.dId, 20.0);
    EXPECT_EQ(d.k1, 0.5);
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->DifferentiaalBeveiliging.Actief, v.Number < 911) << v.Tag;

    // The first sheet is the file's; the presentation without "Sheet" lands
    // on a shared sheet made under the empty GUID.
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 2u);
    const TSheet* sheet = r.Netwerk->SheetLijst[0].get();
    ASSERT_EQ(k.Presentaties.size(), 2u);
    auto* p1 = CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    auto* p2 = CheckedCast<TKnooppuntPresentatie>(k.Presentaties[1].get());
    EXPECT_EQ(p1->Sheet, sheet);
    EXPECT_EQ(p1->X, 20);
    EXPECT_EQ(p1->Y, 40);
    EXPECT_EQ(p1->Symbool, ksVerticaal);
    EXPECT_EQ(p1->Grootte, 4);
    EXPECT_EQ(p1->Stijl, 3);
    EXPECT_EQ(p1->UpStringsX, 25);
    EXPECT_EQ(p1->SchuineTekst, -1);
    EXPECT_EQ(p1->Lettertype, "Courier");
    EXPECT_EQ(p1->Dikte, 1);
    EXPECT_EQ(p1->TekstGrootte, 10);
    EXPECT_EQ(p2->X, -20);
    EXPECT_EQ(p2->Symbool, ksDichteCirkel);
    EXPECT_EQ(p2->Grootte, 3);
    const TKnooppunt& b = *r.Netwerk->KnoopLijst[1];
    ASSERT_EQ(b.Presentaties.size(), 1u);
    EXPECT_EQ(b.Presentaties[0]->Sheet, r.Netwerk->SheetLijst[1].get());
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->GUID, EmptyGUID);
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 2");
    EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  }
}

TEST(KwReadNode, SwitchRecordsAreParkedForTheEnd) {
  auto r = ReadWith(ReaderOf(K912), FixtureLines("ketmar/kw/node_912.knf"));
  ASSERT_FALSE(r.Netwerk->KnoopLijst.empty());
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  // Resolution runs after the last line; until it resolves the pairs, they
  // wait in the node's first work slot.
  if (k.DevObject[1].Parked) {
    auto* list = CheckedCast<TGuidReferenceList>(k.DevObject[1].Parked.get());
    ASSERT_EQ(list->Items.size(), 2u);
    EXPECT_EQ(list->Items[0].Role, "differentiaalbeveiligingvermogenschakelaar");
    EXPECT_EQ(list->Items[1].Guid, Guid("{0C000000-0000-0000-0000-000000000002}"));
    EXPECT_EQ(list->Items[1].Role, "differentiaalbeveiligingmeeneemschakelaar");
  } else {
    // Resolved: neither GUID names a breaker, so both lists stay empty.
    EXPECT_TRUE(k.DifferentiaalBeveiliging.VermogenSchakelaars.empty());
    EXPECT_TRUE(k.DifferentiaalBeveiliging.MeeneemSchakelaars.empty());
  }
}

TEST(KwReadNode, BadValuesRejectTheNodeAtItsEnd) {
  struct Case {
    const char* records;
  };
  const Case cases[] = {
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7 Unom:abc\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Field InstallationType:two\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation X:2147483647\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation Symbol:2 Size:32767\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation Size:40000\n"},
  };
  for (const TVersionCase& v : kVersions) {
    for (const Case& c : cases) {
      auto r = ReadAs(v, std::string("[NODE]\n") + c.records + "[]\n");
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty()) << v.Tag << c.records;
      ASSERT_EQ(r.Errors.size(), 1u) << c.records;
      EXPECT_EQ(r.Errors[0], "Knooppunt N (X7) {0A000000-0000-0000-0000-000000000007}: invalid value;");
      EXPECT_EQ(r.Failed, 1);
    }
  }
  // A bar of size 32766 is already even and stays.
  auto r = Read912("[NODE]\n#General Name:N Unom:1\n#Presentation Symbol:2 Size:32766\n");
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Presentaties[0]->Grootte, 32766);
}

TEST(KwReadNode, BarSizesFieldCodesAndVersionKeys) {
  struct Case {
    const char* record;
    int16_t grootte;  // of the presentation
  };
  const Case bars[] = {{"Symbol:1 Size:3", 4}, {"Symbol:1", 2}, {"Symbol:12 Size:3", 3}, {"Symbol:1 Size:-2", 0},
                       {"Symbol:2 Size:-3", -2}};
  for (const TVersionCase& v : kVersions) {
    for (const Case& c : bars) {
      auto r = ReadAs(v, std::string("[NODE]\n#General Name:N Unom:1\n#Presentation ") + c.record + "\n");
      ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << v.Tag << c.record;
      EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Presentaties[0]->Grootte, c.grootte) << v.Tag << c.record;
    }
    // Codes read with their low byte and without a range test; a missing
    // "Type" sets 0 whatever came before. "LoadrateMax" is read from 9.10 on.
    auto r = ReadAs(v,
                    "[NODE]\n#General Name:N Unom:1\n#Field InstallationType:9\n"
                    "#Installation Type:3 ElectrodeConfiguration:2\n#Installation Kb:0.7\n"
                    "#Customer Address:new Adress:old\n"
                    "#General GUID:{0A000000-0000-0000-0000-000000000009} Name:M ID:X Unom:1\n"
                    "#Field InstallationType:x\n"
                    "#General GUID:{0A000000-0000-0000-0000-00000000000A} Name:L ID:Y Unom:1 LoadrateMax:x\n");
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), v.Number >= 910 ? 1u : 2u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(static_cast<int>(k.Velden[0].InstallatieType), 9);
    EXPECT_EQ(k.Installatie.Type_, itOnbekend);
    EXPECT_EQ(k.Installatie.ElektrodeConfiguratie, ecOnbekend);
    EXPECT_EQ(k.Installatie.Kb, 0.7);
    EXPECT_EQ(k.Klant.Adres, v.Number >= 910 ? "new" : "old");
    std::vector<std::string> errors{"Knooppunt M (X) {0A000000-0000-0000-0000-000000000009}: invalid value;"};
    if (v.Number >= 910) errors.push_back("Knooppunt L (Y) {0A000000-0000-0000-0000-00000000000A}: invalid value;");
    EXPECT_EQ(r.Errors, errors) << v.Tag;
  }
}

TEST(KwReadNode, OptionByteLeavesOutNotesAndPresentations) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  ReaderOf(K912)(FixtureLines("ketmar/kw/node_912.knf"), *n, errors, warnings, failed, nullptr, 1);
  ASSERT_EQ(n->KnoopLijst.size(), 2u);
  const TKnooppunt& k = *n->KnoopLijst[0];
  EXPECT_TRUE(k.Presentaties.empty());
  EXPECT_TRUE(k.ForceUndeleted);
  EXPECT_TRUE(k.Notitie.empty());
  EXPECT_EQ(k.Bijzonderheden.size(), 1u);
  EXPECT_EQ(n->SheetLijst.size(), 1u);  // no sheet made for a presentation
}

TEST(KwReadNode, PartRecordsWithoutANodeAndOddCoordinatesAreHarmless) {
  auto r = Read912(
      "[NODE]\n"
      "#Presentation X:20\n"
      "#Note Text:lost\n"
      "#General Name:N Unom:1\n"
      "#GeoArea Coordinates:'{(1 2) (3' Coordinates:ignored\n"
      "#GeoArea Coordinates:'x 5,5 7'\n"
      "#GeoArea\n"
      "#Unknown A:1\n");
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
  EXPECT_TRUE(k.Presentaties.empty());
  EXPECT_TRUE(k.Notitie.empty());
  ASSERT_EQ(k.VoedingsgebiedGeoSerie.size(), 4u);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->X, 3);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->Y, 0);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[2]->X, 0);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[2]->Y, 5.5);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[3]->X, 7);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[3]->Y, 0);
}

// ---------------------------------------------------------------------------
// [SELECTION], [VARIANT], [SCENARIO]

TEST(KwReadGroups, DefaultNamesDroppedDuplicatesAndItems) {
  for (const TVersionCase& v : kEveryVersion) {
    const char* file = v.Tag;
    auto r = ReadWith(v.Entry, testing::WithFirstLine(FixtureLines("ketmar/kw/groups_912.knf"), v.Tag));
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 2u) << file;
    TKnooppunt* a = r.Netwerk->KnoopLijst[0].get();
    TKnooppunt* b = r.Netwerk->KnoopLijst[1].get();

    const auto& sel = r.Netwerk->SelectieLijst;
    ASSERT_EQ(sel.size(), 3u) << file;
    EXPECT_EQ(sel[0]->Naam, "Selectie 1");
    // Selections carry their GUID from 9.11 on; before, the factory's stays.
    EXPECT_EQ(sel[0]->GUID == Guid("{5E000000-0000-0000-0000-000000000001}"), v.Number >= 911) << file;
    EXPECT_EQ(sel[0]->KetmarObjecten, (TRefList<TKetmarObject>{b, a}));
    EXPECT_EQ(sel[1]->Naam, "Selectie 2");
    EXPECT_TRUE(sel[1]->KetmarObjecten.empty());
    EXPECT_EQ(sel[2]->Naam, "Selectie 2");
    EXPECT_EQ(sel[2]->KetmarObjecten, (TRefList<TKetmarObject>{a}));

    const auto& var = r.Netwerk->VariantLijst;
    ASSERT_EQ(var.size(), 3u) << file;
    EXPECT_EQ(var[0]->Naam, "Phase 1");
    EXPECT_EQ(var[0]->Omschrijving, "New cable");
    EXPECT_EQ(var[0]->Scenarios, "S1");
    ASSERT_EQ(var[0]->Items.size(), 1u);
    EXPECT_EQ(var[0]->Items[0]->Datum, 45000);
    EXPECT_EQ(var[0]->Items[0]->KetmarObject, a);
    EXPECT_TRUE(var[0]->Items[0]->Aanwezig);
    EXPECT_EQ(var[0]->Items[0]->Opmerking, "in");
    EXPECT_EQ(var[1]->Naam, "Variant 1");
    EXPECT_TRUE(var[1]->Items.empty());
    EXPECT_EQ(var[2]->Naam, "Phase 1");
    ASSERT_EQ(var[2]->Items.size(), 1u);
    EXPECT_EQ(var[2]->Items[0]->KetmarObject, b);

    const auto& sc = r.Netwerk->ScenarioLijst;
    ASSERT_EQ(sc.size(), 1u) << file;
    EXPECT_EQ(sc[0]->Naam, "Sc");
    EXPECT_EQ(sc[0]->Varianten, "V");
    ASSERT_EQ(sc[0]->Items.size(), 2u);
    EXPECT_EQ(sc[0]->Items[0]->Attribuut, 7);
    // 9.11 puts a value that is no number under "TextValue"; the others know
    // only "Value".
    EXPECT_EQ(sc[0]->Items[0]->Waarde, v.Number == 911 ? "word" : "1.5") << file;
    EXPECT_EQ(sc[0]->Items[0]->Opmerking, "c");
    EXPECT_EQ(sc[0]->Items[1]->Waarde, "");

    EXPECT_EQ(r.Errors, (std::vector<std::string>{"Variant Bad: invalid value;",
                                                  "Scenario Scenario 1: invalid value;"}))
        << file;
    EXPECT_EQ(r.Failed, 1);
    // The nameless selections lack a GUID only where the version has one.
    EXPECT_EQ(r.Netwerk->Eigenschappen->GUIDInNetworkFile, v.Number < 911) << file;
  }
}

TEST(KwReadGroups, OptionByteLeavesOutSelectionsOnly) {
  for (const TVersionCase& v : kEveryVersion) {
    auto n = testing::NewNetwerk();
    TStringList errors, warnings;
    uint8_t failed = 0;
    v.Entry(testing::WithFirstLine(FixtureLines("ketmar/kw/groups_912.knf"), v.Tag), *n, errors, warnings, failed,
            nullptr, 1);
    EXPECT_TRUE(n->SelectieLijst.empty()) << v.Tag;
    EXPECT_EQ(n->VariantLijst.size(), 3u) << v.Tag;
    EXPECT_EQ(n->ScenarioLijst.size(), 1u) << v.Tag;
    EXPECT_EQ(errors.size(), 2u) << v.Tag;  // the section after the skipped one is still read
  }
}

TEST(KwReadGroups, AMissingOrEmptyReferenceFindsNothing) {
  auto r = Read912(
      "[VARIANT]\n#General Name:V\n"
      "#VariantItem Present:True\n"
      "#VariantItem KetmarObject:{00000000-0000-0000-0000-000000000000} Present:True\n"
      "#VariantItem KetmarObject:nonsense Present:False\n"
      "[SCENARIO]\n#ScenarioItem Attribute:1\n#General Name:S\n#ScenarioItem Attribute:1\n");
  ASSERT_EQ(r.Netwerk->VariantLijst.size(), 1u);
  EXPECT_TRUE(r.Netwerk->VariantLijst[0]->Items.empty());
  ASSERT_EQ(r.Netwerk->ScenarioLijst.size(), 1u);
  EXPECT_TRUE(r.Netwerk->ScenarioLijst[0]->Items.empty());
  EXPECT_TRUE(r.Errors.empty());
  EXPECT_FALSE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
}

TEST(KwReadGroups, ASheetAsItemObjectEndsTheRead) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  const std::string text = std::string(kHead911) +
                           "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:S\n"
                           "[VARIANT]\n#General Name:V\n"
                           "#VariantItem KetmarObject:{5A000000-0000-0000-0000-000000000001} Present:True\n";
  EXPECT_THROW(ReaderOf(K911)(TextLines(text), *n, errors, warnings, failed, nullptr, 0), EInvalidCast);
}

// ---------------------------------------------------------------------------
// 9.7 and 9.8

// Neither version has the "#Network" record: the network keeps the GUIDs it
// was made with and no GUID miss is counted, whatever the line holds.
TEST(KwReadOld9798, NetworkRecordIsPassedOver) {
  const std::string body =
      "[PROPERTIES]\n#Network GUID:{11111111-0000-4000-8000-000000000001} State:{11111111-0000-4000-8000-000000000003}\n"
      "#General Customer:C\n[]\n";
  for (const TVersionCase& v : {k97, k98}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadAs(v, body);
    EXPECT_TRUE(r.Errors.empty());
    EXPECT_NE(r.Netwerk->GUID, Guid("{11111111-0000-4000-8000-000000000001}"));
    EXPECT_NE(r.Netwerk->Staat, Guid("{11111111-0000-4000-8000-000000000003}"));
    EXPECT_EQ(r.Netwerk->Eigenschappen->Klant, "C");
    EXPECT_TRUE(r.Netwerk->Eigenschappen->GUIDInNetworkFile);
  }
  auto r99 = ReadAs(kVersions[0], body);
  EXPECT_EQ(r99.Netwerk->GUID, Guid("{11111111-0000-4000-8000-000000000001}"));
}

// 9.7 compares the sheet's "#General" in any letter case and trims its
// comment lines; 9.8 compares exactly and keeps the comment as written.
TEST(KwReadOld9798, SheetTagAndCommentPerVersion) {
  const std::string body =
      "[SHEET]\n#general GUID:{5A000000-0000-0000-0000-000000000001} Name:Low\n"
      "#General GUID:{5A000000-0000-0000-0000-000000000002} Name:Main\n"
      "#Comment Text:  two blanks after  \n#Comment Text:\t\n[]\n";
  auto r97 = ReadAs(k97, body);
  ASSERT_EQ(r97.Netwerk->SheetLijst.size(), 2u);
  EXPECT_EQ(r97.Netwerk->SheetLijst[0]->Naam, "Low");
  EXPECT_EQ(r97.Netwerk->SheetLijst[1]->Commentaar, (TStringList{"two blanks after", ""}));
  auto r98 = ReadAs(k98, body);
  ASSERT_EQ(r98.Netwerk->SheetLijst.size(), 1u);
  EXPECT_EQ(r98.Netwerk->SheetLijst[0]->Naam, "Main");
  EXPECT_EQ(r98.Netwerk->SheetLijst[0]->Commentaar, (TStringList{"  two blanks after  ", "\t"}));
  EXPECT_TRUE(r97.Errors.empty());
  EXPECT_TRUE(r98.Errors.empty());
}

// The presentation "Style": a number in 9.7 (a word is a bad value that
// rejects the node, a missing key keeps 0), a line-style word in 9.8 (a
// number is an unknown word: solid).
TEST(KwReadOld9798, PresentationStylePerVersion) {
  struct Case {
    const TVersionCase& version;
    const char* style;
    int8_t stijl;  // -1: the node is rejected
  };
  const Case cases[] = {{k97, "Style:2", 2},  {k97, "Style:Dot", -1}, {k97, "Style:dash", -1},
                        {k97, "", 0},         {k97, "Style:300", -1}, {k98, "Style:2", 0},
                        {k98, "Style:Dot", 2}, {k98, "Style:dash", 1}, {k98, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version.Tag) + " " + c.style);
    auto r = ReadAs(c.version, "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:S\n[]\n"
                               "[NODE]\n#General GUID:{0A000000-0000-0000-0000-000000000001} Name:N Unom:1\n"
                               "#Presentation Sheet:{5A000000-0000-0000-0000-000000000001} " +
                                   std::string(c.style) + "\n");
    if (c.stijl < 0) {
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
      EXPECT_EQ(r.Errors, TStringList{"Knooppunt N () {0A000000-0000-0000-0000-000000000001}: invalid value;"});
      continue;
    }
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Presentaties[0]->Stijl, c.stijl);
  }
}

// Node keys and records that 9.7 and 9.8 do not have are passed over, even
// when their values could not be read; the customer's address is "Adress".
// The transfer-trip switch is parked in 9.8 only: its GUID names a node, the
// wrong class, which ends the 9.8 read when the references are resolved.
TEST(KwReadOld9798, NodeKeysAndRecordsPerVersion) {
  const std::string body =
      "[NODE]\n#General GUID:{0A000000-0000-0000-0000-000000000001} Name:N Unom:1 LoadrateMax:x LoadrateMaxmax:90\n"
      "#Customer Address:new Adress:old\n"
      "#GeoArea Coordinates:'{(5.1 52.1) (5.2 52.2) }'\n"
      "#DifferentialProtection TypeName:D\n"
      "#DifferentialProtectionTransferTripSwitch TransferCircuitBreaker:{0A000000-0000-0000-0000-000000000001}\n";
  for (const TVersionCase& v : {k97, k98}) {
    SCOPED_TRACE(v.Tag);
    testing::TReadResult r;
    r.Netwerk = testing::NewNetwerk();
    auto read = [&] {
      v.Entry(TextLines(std::string(v.Tag) + "\nNETWORK\n" + body), *r.Netwerk, r.Errors, r.Warnings, r.Failed,
              nullptr, 0);
    };
    if (v.Number == 98) {
      EXPECT_THROW(read(), EInvalidCast);
      continue;
    }
    read();
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << ::testing::PrintToString(r.Errors);
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(k.EigenBmax, 0);
    EXPECT_EQ(k.EigenBmaxmax, 0);
    EXPECT_EQ(k.Klant.Adres, "old");
    EXPECT_TRUE(k.VoedingsgebiedGeoSerie.empty());
    EXPECT_TRUE(k.DifferentiaalBeveiliging.Aanwezig);
    EXPECT_TRUE(k.DifferentiaalBeveiliging.MeeneemSchakelaars.empty());
  }
  // Without the transfer-trip line 9.8 reads the rest as 9.7 does.
  auto r98 = ReadAs(k98, body.substr(0, body.find("#DifferentialProtectionTransferTripSwitch")));
  ASSERT_EQ(r98.Netwerk->KnoopLijst.size(), 1u) << ::testing::PrintToString(r98.Errors);
  EXPECT_EQ(r98.Netwerk->KnoopLijst[0]->Klant.Adres, "old");
  EXPECT_TRUE(r98.Netwerk->KnoopLijst[0]->VoedingsgebiedGeoSerie.empty());
  EXPECT_EQ(r98.Netwerk->KnoopLijst[0]->EigenBmaxmax, 0);
}

// [CASE]: a "#General" without a known calculation leaves no case, so its
// content is passed over; a "#Content" without "Text" adds an empty line.
// 9.7 takes every line, blank and comment lines too, which changes nothing.
TEST(KwReadOld9798, CaseSection) {
  const std::string body =
      "[CASE]\n#General Name:none\n#Content Text:lost\n"
      "#General Calculation:LF Name:c1\n\n* remark\n#Content\n#content Text:'two words'\n[]\n";
  for (const TVersionCase& v : {k97, k98}) {
    SCOPED_TRACE(v.Tag);
    auto r = ReadAs(v, body);
    EXPECT_TRUE(r.Errors.empty());
    ASSERT_EQ(r.Netwerk->Cases.size(), 1u);
    EXPECT_EQ(r.Netwerk->Cases[0]->Naam, "c1");
    EXPECT_EQ(r.Netwerk->Cases[0]->Strings, (TStringList{"", "two words"}));
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
