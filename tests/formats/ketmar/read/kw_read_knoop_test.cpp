// The keyword reader of [NODE] through the keyword versions, and the node
// keys and presentation style of 9.7 and 9.8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/loadutils.h"
#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "kwreads.h"
#include "model/data.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::kwreads;
using testing::FixtureLines;
using testing::ReadWith;
using testing::TextLines;

// ---------------------------------------------------------------------------
// [NODE]

TEST(KwReadNode, ReadsEveryRecordOfTheNode) {
  for (const TVersionCase& v : kVersions) {
    // Every version except 9.12 reads the same 9.11 fixture with its own tag put on the first
    // line. Among those versions a different result therefore comes from the reader and not from
    // the text.
    const char* file = v.Number == 912 ? "ketmar/kw/node_912.knf" : "ketmar/kw/node_911.knf";
    auto r = ReadWith(v.Entry, testing::WithFirstLine(FixtureLines(file), v.Tag));
    EXPECT_TRUE(r.Errors.empty()) << v.Tag << ": " << (r.Errors.empty() ? "" : r.Errors[0]);
    // An ASSERT, because the lines below index the list. A failure here ends the whole test, so
    // the versions still to come in the loop are not tried.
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
    // The expected name is two quote characters, not an empty string.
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
    // The 9.11 fixture does hold both limits, as 9.11 itself reads 1.5 and 2.5 from it. The 0 in a
    // version below 9.10 thus shows that the keys were passed over.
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
    // This value reads the same with its three bytes reversed, so the check does not settle which
    // end holds red and which blue.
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
    // One entry is expected: the equals sign, the colon and the space inside the value must not
    // split it or cut it short.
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
    // The second node tells 9.11 from the versions before it, where the first node's check tells
    // 9.12 from 9.11. First and second node together give true and true for 9.10, true and false
    // for 9.11, and false and false for 9.12.
    EXPECT_EQ(r.Netwerk->KnoopLijst[1]->DifferentiaalBeveiliging.Actief, v.Number < 911) << v.Tag;

    // The first sheet is the file's; the presentation without "Sheet" lands
    // on a shared sheet made under the empty GUID.
    ASSERT_EQ(r.Netwerk->SheetLijst.size(), 2u);
    const TSheet* sheet = r.Netwerk->SheetLijst[0].get();
    ASSERT_EQ(k.Presentaties.size(), 2u);
    auto* p1 = CheckedCast<TKnooppuntPresentatie>(k.Presentaties[0].get());
    auto* p2 = CheckedCast<TKnooppuntPresentatie>(k.Presentaties[1].get());
    // Compares pointers: the presentation must refer to the very sheet object the network's list
    // holds, not to a copy with the same GUID.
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
    // The odd size stays as read here, unlike the bar sizes in BarSizesFieldCodesAndVersionKeys,
    // which are made even.
    EXPECT_EQ(p2->Grootte, 3);
    const TKnooppunt& b = *r.Netwerk->KnoopLijst[1];
    ASSERT_EQ(b.Presentaties.size(), 1u);
    EXPECT_EQ(b.Presentaties[0]->Sheet, r.Netwerk->SheetLijst[1].get());
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->GUID, EmptyGUID);
    EXPECT_EQ(r.Netwerk->SheetLijst[1]->Naam, "Blad 2");
    // Holds although the nodes themselves carry GUIDs, as the first one's GUID is checked above.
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
    // The role tells the two kinds of switch apart while they share one list: this one belongs to
    // VermogenSchakelaars, the next to MeeneemSchakelaars. The items keep the order in which they
    // were parked.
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
  // Each case has one bad value. The first two are words where a number belongs. 2147483647 is the
  // largest signed 32-bit number, so a value can be readable and still be refused. 32767 fits in
  // 16 bits, but a bar's size is made even, which would give 32768 and no longer fit. 40000 is too
  // large for a signed 16-bit size even without that step.
  const Case cases[] = {
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7 Unom:abc\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Field InstallationType:two\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation X:2147483647\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation Symbol:2 Size:32767\n"},
      {"#General GUID:{0A000000-0000-0000-0000-000000000007} Name:N ID:X7\n#Presentation Size:40000\n"},
  };
  for (const TVersionCase& v : kVersions) {
    for (const Case& c : cases) {
      // The closing "[]" ends the section and with it the node, which is the point where the
      // rejection is decided.
      auto r = ReadAs(v, std::string("[NODE]\n") + c.records + "[]\n");
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty()) << v.Tag << c.records;
      ASSERT_EQ(r.Errors.size(), 1u) << c.records;
      // The message names the node by name, ID and GUID but not the record or key at fault, so the
      // same text serves all five cases.
      EXPECT_EQ(r.Errors[0], "Knooppunt N (X7) {0A000000-0000-0000-0000-000000000007}: invalid value;");
      EXPECT_EQ(r.Failed, 1);
    }
  }
  // A bar of size 32766 is already even and stays.
  auto r = Read912("[NODE]\n#General Name:N Unom:1\n#Presentation Symbol:2 Size:32766\n");
  // The node is stored although no "[]" closes the section, so the end of the text completes a
  // node too. The message tests Errors first because a node could be missing without any error
  // being listed.
  ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u) << (r.Errors.empty() ? "" : r.Errors[0]);
  EXPECT_EQ(r.Netwerk->KnoopLijst[0]->Presentaties[0]->Grootte, 32766);
}

TEST(KwReadNode, BarSizesFieldCodesAndVersionKeys) {
  struct Case {
    const char* record;
    int16_t grootte;  // of the presentation
  };
  // The expected bar sizes fit adding one, halving toward zero and doubling. So 3 gives 4, -3
  // gives -2, and -2 gives 0, because -1 halved toward zero is 0. A bar without "Size" ends at 2.
  // Symbol 12 is not treated as a bar and keeps its 3.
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
    // From 9.10 on only N is left; before that L is accepted as well, which makes two.
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), v.Number >= 910 ? 1u : 2u) << v.Tag;
    const TKnooppunt& k = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(static_cast<int>(k.Velden[0].InstallatieType), 9);
    // The first "#Installation" set the type to 3 and the electrode configuration to 2. The second
    // gives only "Kb", yet it puts both back to unknown, so a repeated record does not simply add
    // to the earlier one.
    EXPECT_EQ(k.Installatie.Type_, itOnbekend);
    EXPECT_EQ(k.Installatie.ElektrodeConfiguratie, ecOnbekend);
    EXPECT_EQ(k.Installatie.Kb, 0.7);
    EXPECT_EQ(k.Klant.Adres, v.Number >= 910 ? "new" : "old");
    // The whole list is compared, so order counts: errors come in the order of the nodes in the
    // text, M before L.
    std::vector<std::string> errors{"Knooppunt M (X) {0A000000-0000-0000-0000-000000000009}: invalid value;"};
    if (v.Number >= 910) errors.push_back("Knooppunt L (Y) {0A000000-0000-0000-0000-00000000000A}: invalid value;");
    EXPECT_EQ(r.Errors, errors) << v.Tag;
  }
}

TEST(KwReadNode, OptionByteLeavesOutNotesAndPresentations) {
  auto n = testing::NewNetwerk();
  TStringList errors, warnings;
  uint8_t failed = 0;
  // The last argument is the option byte, here 1. The same fixture read without it gives this node
  // two presentations, a note and a second sheet, as ReadsEveryRecordOfTheNode checks, so their
  // absence below is due to the option.
  ReaderOf(K912)(FixtureLines("ketmar/kw/node_912.knf"), *n, errors, warnings, failed, nullptr, 1);
  ASSERT_EQ(n->KnoopLijst.size(), 2u);
  const TKnooppunt& k = *n->KnoopLijst[0];
  EXPECT_TRUE(k.Presentaties.empty());
  // The reader sets this mark on a node whose presentations it leaves out.
  EXPECT_TRUE(k.ForceUndeleted);
  EXPECT_TRUE(k.Notitie.empty());
  // The remarks are still read: the option drops the note text but not these.
  EXPECT_EQ(k.Bijzonderheden.size(), 1u);
  EXPECT_EQ(n->SheetLijst.size(), 1u);  // no sheet made for a presentation
}

TEST(KwReadNode, PartRecordsWithoutANodeAndOddCoordinatesAreHarmless) {
  // The first two records come before any "#General", so there is no node to take them and they
  // are dropped. The coordinate records add up: two points from the first, two from the second and
  // none from the bare "#GeoArea", four in all. A second "Coordinates" on one line is ignored, and
  // so is an unknown record.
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
  // The text breaks off after "(3", so the point keeps X 3 and its missing Y becomes 0.
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->X, 3);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[1]->Y, 0);
  // "x" is not a number and counts as 0 instead of rejecting the node. It still takes the place of
  // X, so "5,5" becomes Y, read with a decimal comma.
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[2]->X, 0);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[2]->Y, 5.5);
  // The 7 left over starts a point of its own, whose Y is 0.
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[3]->X, 7);
  EXPECT_EQ(k.VoedingsgebiedGeoSerie[3]->Y, 0);
}

// ---------------------------------------------------------------------------
// 9.7 and 9.8

// The presentation "Style": a number in 9.7 (a word is a bad value that
// rejects the node, a missing key keeps 0), a line-style word in 9.8 (a
// number is an unknown word: solid).
TEST(KwReadOld9798, PresentationStylePerVersion) {
  struct Case {
    const TVersionCase& version;
    const char* style;
    int8_t stijl;  // -1: the node is rejected
  };
  // 9.7 refuses 300 because it does not fit in 8 bits, and refuses both words. 9.8 never rejects
  // the node in these cases: "Dot" gives 2, "dash" gives 1, and "2" is just an unknown word that
  // falls back to 0.
  const Case cases[] = {{k97, "Style:2", 2},  {k97, "Style:Dot", -1}, {k97, "Style:dash", -1},
                        {k97, "", 0},         {k97, "Style:300", -1}, {k98, "Style:2", 0},
                        {k98, "Style:Dot", 2}, {k98, "Style:dash", 1}, {k98, "", 0}};
  for (const Case& c : cases) {
    // Names the version and style in any failure below, since most of the checks do not print
    // them.
    SCOPED_TRACE(std::string(c.version.Tag) + " " + c.style);
    auto r = ReadAs(c.version, "[SHEET]\n#General GUID:{5A000000-0000-0000-0000-000000000001} Name:S\n[]\n"
                               "[NODE]\n#General GUID:{0A000000-0000-0000-0000-000000000001} Name:N Unom:1\n"
                               "#Presentation Sheet:{5A000000-0000-0000-0000-000000000001} " +
                                   std::string(c.style) + "\n");
    if (c.stijl < 0) {
      EXPECT_TRUE(r.Netwerk->KnoopLijst.empty());
      // The parentheses are empty because the record gives no "ID".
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
  // The values are chosen so that a key read by mistake shows up: "LoadrateMax:x" would reject the
  // node, and "LoadrateMaxmax:90" would leave 90 where 0 is expected.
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
    // Wrapped in a lambda so that one call can serve both outcomes: it runs inside EXPECT_THROW
    // for 9.8 and plainly for 9.7.
    auto read = [&] {
      v.Entry(TextLines(std::string(v.Tag) + "\nNETWORK\n" + body), *r.Netwerk, r.Errors, r.Warnings, r.Failed,
              nullptr, 0);
    };
    if (v.Number == 98) {
      // The exception leaves the reader itself and is not turned into an entry in Errors. What was
      // read up to then is not checked.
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
    // 9.7 does know the plain protection record, so the protection is present, while the
    // transfer-trip record is passed over and leaves its list empty.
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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
