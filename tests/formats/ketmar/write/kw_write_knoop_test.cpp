/*
 * Checks the text that the node section writer produces for the Ketmar targets 9.7 to 9.12,
 * largely by comparing it byte for byte with literal records. The fixture holds a network with one
 * sheet; a test adds nodes and breakers, changes fields through the returned raw pointers and then
 * calls Write, which runs WriteNodeSection on a fresh writer. Because the network owns these
 * objects, the pointers stay usable for the whole test. The last test goes one step further and
 * feeds the text to the readers for 9.11 and 9.12.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/ketmar/write/kwsections.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "testsupport.h"

using namespace norvath;
using namespace norvath::testing;

namespace {

// The number lands in the first group of the GUID and the rest stays zero, so Guid(0xAA) is
// written as {000000AA-0000-0000-0000-000000000000} and can be recognised in the expected text.
TGUID Guid(uint32_t N) { return TGUID{N, 0, 0, {}}; }

// These targets write a default node identically. The older ones differ in the "#Installation "
// record and have their own list, OlderTargets.
const TKwTarget* const AllTargets[] = {&TargetOf(K910), &TargetOf(K911), &TargetOf(K912)};

// A network with one sheet; nodes are added with a fixed GUID and creation
// time and one presentation on that sheet.
class KwWriteNode : public ::testing::Test {
 protected:
  TNetwerkPtr N = NewNetwerk();
  // Not owning: it points into SheetLijst, where SetUp stores the sheet. Moving the owning pointer
  // does not move the sheet itself.
  TSheet* Sheet = nullptr;

  void SetUp() override {
    auto sheet = CreateSheet(nullptr);
    sheet->GUID = Guid(0xAA);
    Sheet = sheet.get();
    N->SheetLijst.push_back(std::move(sheet));
  }

  // The presentation sits at 0, 0, which is why "X" and "Y" are absent from the default records.
  TKnooppunt* AddNode(uint32_t GuidNumber) {
    auto knoop = CreateKnooppunt(nullptr);
    knoop->GUID = Guid(GuidNumber);
    // Day 45292 at noon. A fixed time keeps the expected text the same on every run.
    knoop->Creatietijd = 45292.5;
    AddKnooppuntPresentatie(knoop.get(), Sheet, 0, 0);
    // Taken before the move below, which leaves the local owner empty.
    TKnooppunt* k = knoop.get();
    N->KnoopLijst.push_back(std::move(knoop));
    return k;
  }

  // The breaker goes into the secondary list of the network. A test that wants it in the
  // protection records must also add the returned pointer to one of the switch lists of the node.
  TVermogenSchakelaar* AddBreaker(TKnooppunt* K, uint32_t GuidNumber) {
    auto s = CreateVermogenSchakelaar(nullptr, K, 0);
    s->GUID = Guid(GuidNumber);
    s->ForceUndeleted = true;  // no presentations: kept alive by the flag
    TVermogenSchakelaar* result = s.get();
    N->SecundairLijst.push_back(std::move(s));
    return result;
  }

  // Each call builds its own writer, so the result holds the output of this call alone and one
  // test can write the same network for several targets.
  std::string Write(const TKwTarget& Target, bool VariantFlag = false) {
    TKwWriter W(Target, VariantFlag);
    WriteNodeSection(W, *N);
    return W.Out;
  }
};

// The records of a node whose values are all at their defaults.
const std::string DefaultNode1 =
    "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
    "#Railtype \r\n"
    "#Installation \r\n"
    "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:1 Font:'Arial' \r\n";

// Starts with no nodes, then adds two that count as deleted. In both situations not even the
// "[NODE]" header may appear.
TEST_F(KwWriteNode, SectionIsLeftOutWithoutLiveNodes) {
  EXPECT_EQ(Write(TargetOf(K912)), "");
  // Without presentations a node counts as deleted; so does a forced one.
  AddNode(1)->Presentaties.clear();
  AddNode(2)->ForceDeleted = true;
  for (const TKwTarget* T : AllTargets) EXPECT_EQ(Write(*T), "") << TagOf(T->Version);
}

// Three nodes cover the ways to be alive: the first through its presentation, the second through
// ForceUndeleted without one, while the third has a presentation but ForceDeleted wins.
TEST_F(KwWriteNode, DefaultNodeWritesOnlyItsFixedRecords) {
  AddNode(1);
  TKnooppunt* undeleted = AddNode(2);
  undeleted->Presentaties.clear();
  undeleted->ForceUndeleted = true;
  AddNode(3)->ForceDeleted = true;
  // Node 2 has no "#Presentation " record and node 3 leaves no trace. Records with nothing to say,
  // such as "#Railtype ", are still written with their tag and trailing space.
  const std::string expected = "[NODE]\r\n" + DefaultNode1 +
                               "#General GUID:'{00000002-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
                               "#Railtype \r\n"
                               "#Installation \r\n"
                               "[]\r\n\r\n";
  for (const TKwTarget* T : AllTargets) EXPECT_EQ(Write(*T), expected) << TagOf(T->Version);
}

// Every field away from its default; the targets differ in the colour -1,
// the key "Active" and the place of "#Icon ".
TEST_F(KwWriteNode, FullNodePerTarget) {
  TKnooppunt* k = AddNode(1);
  k->Mutatiedatum = 45300;
  k->Revisiedatum = 45301;
  k->Variant = true;
  k->Naam = "Station A";
  k->ShortNaam = "StA";
  // Quotes delimit text values, so the one inside the name is written as an underscore: ID:'N_1'.
  k->ID = "N'1";
  k->Unom = 10.5;
  k->G = 0.8;
  // Differs from G on purpose: without the variant flag the factor written is G, 0.8, even though
  // the node is marked as a variant.
  k->_G = 0.7;
  k->Functie = "Main";
  k->Railtype->Naam = "RT";
  k->Faalfrequentie = 0.01;
  k->Reparatieduur = 2;
  k->Onderhoudsfrequentie = 0.5;
  k->Onderhoudsduur = 4;
  k->Onderhoudsafbreekduur = 1;
  k->VerreStatus = true;
  k->GX = 155000.5;
  k->GY = 463000.25;
  k->SlechtBereikbaar = true;
  k->TF_Freq = 283.3;
  k->TF_Uperc = 2.5;
  k->TF_hoek = -30;
  k->N_aanwezig = true;
  k->N_Re = 0.1;
  k->N_Xe = 0.2;
  // Written as the number -1, not as a True or False word.
  k->GeenSpanningscontrole = -1;
  k->EigenUmin = 0.95;
  k->EigenUmax = 1.05;
  k->EigendUmax = 3;
  k->EigenBmax = 100;
  k->EigenBmaxmax = 120;
  k->Railtype->Unom = 10;
  k->Railtype->Inom = 1250;
  k->Railtype->Ikdynamisch = 50;
  k->Railtype->Ikthermisch = 20;
  k->Railtype->Tthermisch = 1;
  // The braces fill the members in declaration order. The enum values come out as numbers: itKabel
  // as 3 and ecVCB as 1.
  k->Velden.push_back({"V1", "Cable", itKabel, 150, ecVCB, {1000, 800, 600}, "Node B", "x"});
  // An empty field still gives a bare "#Field " record, so the fields after it would keep their
  // position.
  k->Velden.push_back({});
  // The contract has two lines. The break between them becomes the single byte 0x14 and the one at
  // the end is dropped, which keeps the record on one line.
  k->Klant = {"8712", "Shop", "Main 1", "1234AB", "Town", "LV", 80, 50, 10, "line1\r\nline2\r\n"};
  // The two False values are visible in the output because they differ from the defaults; a
  // default installation writes neither "KpMax" nor "KpAuto".
  k->Installatie = {itSchakelinstallatie, true, 25, 910, true, 0.6, 0.3, false, false, 2, ecHOA, {508, 508, 508}, true};
  auto& d = k->DifferentiaalBeveiliging;
  d.Aanwezig = true;
  d.Actief = true;
  // The zeros matter: "SettingSort:0" and "t>>:0" must appear, since the protection settings are
  // written whatever their value.
  d.Type_ = {"DP", 0.02, 0.03, 0, 0.2, 0.1, 2, 0, 1, 20};
  d.k1 = 0.3;
  d.k2 = 0.7;
  // The protection refers to breakers by GUID, so 0xB1 and 0xB2 show which list each record came
  // from.
  d.VermogenSchakelaars.push_back(AddBreaker(k, 0xB1));
  d.MeeneemSchakelaars.push_back(AddBreaker(k, 0xB2));
  // Each point is written as "(X Y) " with its trailing space, so the list ends in ") }". Whole
  // numbers lose their decimals: 2.0 becomes 2.
  for (auto [x, y] : {std::pair{1.5, 2.0}, std::pair{3.0, 4.25}}) {
    auto p = std::make_unique<TGeoPunt>();
    p->X = x;
    p->Y = y;
    k->VoedingsgebiedGeoSerie.push_back(std::move(p));
  }
  // Extra lines are written raw up to the end of the record: leading spaces and quotes survive,
  // and an empty line still gets its own record.
  k->Bijzonderheden = {"  a = 'b'", ""};
  k->Notitie = "n1\r\nn2";
  // The second colour, -1, is the one that tells the targets apart: 9.12 writes it as $00000000,
  // the others as $FFFFFFFF.
  k->Icoon = {"T", 255, -1, 2, 3};
  // The list stores a base type, so the cast is needed to reach the fields specific to node
  // presentations.
  auto* p = CheckedCast<TKnooppuntPresentatie>(k->Presentaties[0].get());
  p->X = 100;
  p->Y = -200;
  p->Symbool = ksDichteCirkel;
  p->Kleur = 255;
  p->Grootte = 3;
  p->Dikte = 2;
  // Colours are written as eight hexadecimal digits after a dollar sign, here $0000FF00.
  p->TekstKleur = 0xFF00;
  p->TekstGrootte = 12;
  p->Lettertype = "Courier New";
  p->TekstStijl = 1;
  p->GeenTekst = true;
  p->TekstOpDeKop = true;
  p->SchuineTekst = 45;
  p->UpStringsX = 1;
  p->UpStringsY = 2;
  p->StoringStringsX = 3;
  p->StoringStringsY = 4;
  p->NotitieX = 5;
  p->NotitieY = 6;
  p->IcoonX = 7;
  p->IcoonY = 8;

  // The expected text is cut into pieces at the points where targets differ, so that each target
  // can be put together from the same parts in its own order.
  const std::string head =
      "[NODE]\r\n"
      "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 MutationDate:45300 "
      "RevisionDate:45301 Variant:True Name:'Station A' ShortName:'StA' ID:'N_1' Unom:10.5 SimultaneityFactor:0.8 "
      "Function:'Main' Railtype:'RT' FailureFrequency:0.01 RepairDuration:2 MaintenanceFrequency:0.5 "
      "MaintenanceDuration:4 MaintenanceCancelDuration:1 RemoteStatusIndication:True GX:155000.5 GY:463000.25 "
      "BadlyAccessible:True RippleControlFrequency:283.3 RippleControlVoltage:2.5 RippleControlAngle:-30 "
      "Earthing:True Re:0.1 Xe:0.2 NoVoltageCheck:-1 Umin:0.95 Umax:1.05 dUmax:3 LoadrateMax:100 "
      "LoadrateMaxmax:120 \r\n"
      "#Railtype Unom:10 Inom:1250 IkDynamic:50 IkThermal:20 Tthermal:1 \r\n"
      "#Field Name:'V1' Sort:'Cable' InstallationType:3 ConductorDistance:150 ElectrodeConfiguration:1 "
      "EnclosedHeight:1000 EnclosedWidth:800 EnclosedDepth:600 To:'Node B' Info:'x' \r\n"
      "#Field \r\n"
      "#Customer EAN:'8712' Name:'Shop' Address:'Main 1' PostalCode:'1234AB' City:'Town' "
      "PhysicalNetworkArea:'LV' ConnectionCapacity:80 ContractedPower:50 ContractedPowerReturned:10 "
      "Contract:'line1\x14line2' \r\n"
      "#Installation Type:2 Earthed:True ConductorDistance:25 PersonDistance:910 Enclosed:True Kb:0.6 Kp:0.3 "
      "KpMax:False KpAuto:False Kt:2 ElectrodeConfiguration:5 EnclosedHeight:508 EnclosedWidth:508 "
      "EnclosedDepth:508 LightArcProtection:True \r\n";
  // Starts after the tag, because "Active:True" stands between the tag and the type name in 9.11
  // and 9.12 but not in 9.10.
  const std::string protection =
      "TypeName:'DP' Tinput:0.02 Toutput:0.03 SettingSort:0 dI>:0.2 t>:0.1 dI>>:2 t>>:0 m:1 dId:20 k1:0.3 "
      "k2:0.7 \r\n"
      "#DifferentialProtectionSwitch Switch:'{000000B1-0000-0000-0000-000000000000}' \r\n"
      "#DifferentialProtectionTransferTripSwitch "
      "TransferCircuitBreaker:'{000000B2-0000-0000-0000-000000000000}' \r\n";
  const std::string rest =
      "#GeoArea Coordinates:'{(1.5 2) (3 4.25) }' \r\n"
      "#Extra Text:  a = 'b'\r\n"
      "#Extra Text:\r\n"
      "#Note Text:n1\x14n2\r\n";
  // The node's last record, together with the end of the section.
  const std::string presentation =
      "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' X:100 Y:-200 Symbol:11 Color:$000000FF "
      "Size:3 Width:2 TextColor:$0000FF00 TextSize:12 Font:'Courier New' TextStyle:1 NoText:True "
      "UpsideDownText:True TextRotation:45 UpstringsX:1 UpstringsY:2 FaultStringsX:3 FaultStringsY:4 NoteX:5 "
      "NoteY:6 IconX:7 IconY:8 \r\n"
      "[]\r\n\r\n";
  const std::string icon912 = "#Icon Text:'T' TextColor:$000000FF BackgroundColor:$00000000 Shape:2 Size:3 \r\n";
  const std::string icon = "#Icon Text:'T' TextColor:$000000FF BackgroundColor:$FFFFFFFF Shape:2 Size:3 \r\n";

  EXPECT_EQ(Write(TargetOf(K912)),
            head + "#DifferentialProtection Active:True " + protection + rest + icon912 + presentation);
  EXPECT_EQ(Write(TargetOf(K911)), head + "#DifferentialProtection Active:True " + protection + rest + icon + presentation);
  // Here the icon comes straight after the installation, ahead of the protection, and the "Active"
  // key is gone although Actief is true.
  EXPECT_EQ(Write(TargetOf(K910)), head + icon + "#DifferentialProtection " + protection + rest + presentation);

  // Before 9.10: no load rates and no "#GeoArea ", the key "Adress", the
  // icon before the protection; transfer-trip breakers from 9.8 on.
  auto without = [](std::string Text, const std::string& Part, const std::string& By = "") {
    // Replaces the first occurrence of Part; an empty By removes it. The check makes a misspelt
    // part fail the test instead of silently leaving the text as it was.
    const size_t At = Text.find(Part);
    EXPECT_NE(At, std::string::npos) << Part;
    // EXPECT_NE does not stop the lambda, and replace would throw at npos, hence the second test.
    if (At != std::string::npos) Text.replace(At, Part.size(), By);
    return Text;
  };
  // The inner call removes both load rates including the last space, so the record still ends in
  // "dUmax:3 " and the line break. The outer call then changes the address key.
  const std::string headOld =
      without(without(head, "LoadrateMax:100 LoadrateMaxmax:120 "), "Address:'Main 1'", "Adress:'Main 1'");
  const std::string restOld = without(rest, "#GeoArea Coordinates:'{(1.5 2) (3 4.25) }' \r\n");
  const std::string oldNode = headOld + icon + "#DifferentialProtection " + protection + restOld + presentation;
  EXPECT_EQ(Write(TargetOf(K99)), oldNode);
  EXPECT_EQ(Write(TargetOf(K98)), oldNode);
  // Only the record with breaker 0xB2 disappears; the one for 0xB1 stays in 9.7.
  EXPECT_EQ(Write(TargetOf(K97)),
            without(oldNode,
                    "#DifferentialProtectionTransferTripSwitch "
                    "TransferCircuitBreaker:'{000000B2-0000-0000-0000-000000000000}' \r\n"));
}

const TKwTarget* const OlderTargets[] = {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99)};

// Before 9.10 "Kb" and "Kt" are always written.
TEST_F(KwWriteNode, DefaultNodeInOlderTargets) {
  AddNode(1);
  // DefaultNode1 cannot be reused here, because its "#Installation " record has no keys.
  for (const TKwTarget* T : OlderTargets)
    EXPECT_EQ(Write(*T), "[NODE]\r\n"
                         "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
                         "#Railtype \r\n"
                         "#Installation Kb:0.5 Kt:1 \r\n"
                         "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:1 Font:'Arial' \r\n"
                         "[]\r\n\r\n")
        << TagOf(T->Version);
}

// The line style: a number in 9.7, a word from 9.8 on; a style without a
// word is the empty word. Also the symbol code and the empty font, which
// the readers would read back as "Arial".
TEST_F(KwWriteNode, PresentationLookPerTarget) {
  auto* p = CheckedCast<TKnooppuntPresentatie>(AddNode(1)->Presentaties[0].get());
  p->Symbool = ksDichteCirkel;
  p->Lettertype = "";
  // One row per style: the exact key text expected in 9.7 and in the later targets. Style 0 is the
  // default and writes no key at all, whereas 7 and -3 keep the key with an empty word.
  const struct {
    int8_t Stijl;
    const char* K97;
    const char* Later;  // 9.8 to 9.12
  } cases[] = {
      {0, "", ""},
      {1, "Style:1 ", "Style:'Dash' "},
      {2, "Style:2 ", "Style:'Dot' "},
      {7, "Style:7 ", "Style:'' "},
      {-3, "Style:-3 ", "Style:'' "},
  };
  for (const auto& c : cases) {
    p->Stijl = c.Stijl;
    for (const TKwTarget* T : {&TargetOf(K97), &TargetOf(K98), &TargetOf(K99), &TargetOf(K910), &TargetOf(K911), &TargetOf(K912)}) {
      // T->Version is compared with the version constant K97; c.K97 is the column of the table
      // with the same name.
      const std::string style = T->Version == K97 ? c.K97 : c.Later;
      // The searched text runs from the tag to the line break, so an unexpected key anywhere in
      // the record makes the search fail. The style is cast to int in the message because an
      // int8_t would print as a character.
      EXPECT_NE(Write(*T).find("#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:11 " + style +
                               "Font:'' \r\n"),
                std::string::npos)
          << TagOf(T->Version) << " " << int(c.Stijl);
    }
  }
}

// Values that the readers would not give back for a missing key are written.
TEST_F(KwWriteNode, KeysKeptWhereAMissingKeyReadsBackOtherwise) {
  TKnooppunt* k = AddNode(1);  // created on day 45292
  k->DifferentiaalBeveiliging.Aanwezig = true;
  // Mutation date 0 is left out, but one equal to the creation day is written. For a protection
  // that is not active, 9.12 leaves the key out and 9.11 writes "Active:False"; 9.10 has no such
  // key.
  const struct {
    const TKwTarget* Target;
    uint16_t Mutatiedatum;
    bool Actief;
    const char* General;     // between the creation time and the record end
    const char* Protection;  // between the tag and "SettingSort"
  } cases[] = {
      {&TargetOf(K912), 0, false, "", ""},
      {&TargetOf(K912), 45292, false, "MutationDate:45292 ", ""},
      {&TargetOf(K912), 45293, true, "MutationDate:45293 ", "Active:True "},
      {&TargetOf(K911), 45292, false, "MutationDate:45292 ", "Active:False "},
      {&TargetOf(K911), 0, true, "", "Active:True "},
      {&TargetOf(K910), 45292, false, "MutationDate:45292 ", ""},
  };
  for (const auto& c : cases) {
    k->Mutatiedatum = c.Mutatiedatum;
    k->DifferentiaalBeveiliging.Actief = c.Actief;
    const std::string out = Write(*c.Target);
    // The neighbouring text on both sides is part of the search. With an empty General the line
    // break must follow the creation time directly, which proves that no mutation date was
    // written.
    const std::string general = std::string("CreationTime:45292.5 ") + c.General + "\r\n#Railtype";
    const std::string protection = std::string("#DifferentialProtection ") + c.Protection + "SettingSort:1 ";
    EXPECT_NE(out.find(general), std::string::npos) << TagOf(c.Target->Version) << " " << c.Mutatiedatum;
    EXPECT_NE(out.find(protection), std::string::npos) << TagOf(c.Target->Version) << " " << c.Actief;
  }
  // The empty font is written; the readers would give "Arial".
  CheckedCast<TKnooppuntPresentatie>(k->Presentaties[0].get())->Lettertype.clear();
  EXPECT_NE(Write(TargetOf(K912)).find(" Symbol:1 Font:'' \r\n"), std::string::npos);
}

// Covers four presentations of one node: the default one, one on a second sheet, a deleted one
// that is skipped, and one without a sheet, which is written with an all-zero sheet GUID.
TEST_F(KwWriteNode, PresentationsAndSheets) {
  TKnooppunt* k = AddNode(1);
  auto second = CreateSheet(nullptr);
  second->GUID = Guid(0xBB);
  auto* p2 = AddKnooppuntPresentatie(k, second.get(), 40, 60);
  p2->Stijl = 2;
  // The presentation already points to this sheet. Handing it to the network keeps it alive until
  // the section is written.
  N->SheetLijst.push_back(std::move(second));
  AddKnooppuntPresentatie(k, Sheet, 80, 0)->Deleted = true;
  AddKnooppuntPresentatie(k, nullptr, 0, 0)->Lettertype = "";
  EXPECT_EQ(Write(TargetOf(K912)),
            "[NODE]\r\n"
            "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
            "#Railtype \r\n"
            "#Installation \r\n"
            "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:1 Font:'Arial' \r\n"
            "#Presentation Sheet:'{000000BB-0000-0000-0000-000000000000}' X:40 Y:60 Symbol:1 Style:'Dot' "
            "Font:'Arial' \r\n"
            "#Presentation Sheet:'{00000000-0000-0000-0000-000000000000}' Symbol:1 Font:'' \r\n"
            "[]\r\n\r\n");
}

// Writes the same network with the flag off and on. Off, VariantDeleted has no effect and the node
// shows its variant mark; on, objects marked VariantDeleted drop out and the mark is not written.
TEST_F(KwWriteNode, VariantFlag) {
  TKnooppunt* k = AddNode(1);
  k->Variant = true;
  k->G = 0.8;
  // With the flag on, this value is used instead of G. As 1 is the default, "SimultaneityFactor"
  // then disappears, while the flag off gives 0.8.
  k->_G = 1;
  auto& d = k->DifferentiaalBeveiliging;
  d.Aanwezig = true;
  d.Actief = true;
  TVermogenSchakelaar* live = AddBreaker(k, 0xB1);
  TVermogenSchakelaar* passive = AddBreaker(k, 0xB2);
  passive->VariantDeleted = true;
  TVermogenSchakelaar* deleted = AddBreaker(k, 0xB3);
  deleted->ForceDeleted = true;
  // Only live survives both runs. The passive breaker depends on the flag, the deleted one is
  // skipped either way, and a null entry is passed over.
  d.VermogenSchakelaars = {live, passive, deleted, nullptr};
  // No live breaker here, so with the flag on there is no transfer-trip record whatsoever.
  d.MeeneemSchakelaars = {deleted, passive};
  AddNode(2)->VariantDeleted = true;

  // The part common to both runs, ending with the live breaker. With the flag off, the records for
  // 0xB2 follow it.
  const std::string protection =
      "#DifferentialProtection Active:True SettingSort:1 dI>:0 t>:0 dI>>:0 t>>:0 m:1 dId:20 k1:0 k2:0 \r\n"
      "#DifferentialProtectionSwitch Switch:'{000000B1-0000-0000-0000-000000000000}' \r\n";
  const std::string presentation =
      "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:1 Font:'Arial' \r\n";
  EXPECT_EQ(Write(TargetOf(K912), false),
            "[NODE]\r\n"
            "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 Variant:True "
            "SimultaneityFactor:0.8 \r\n#Railtype \r\n#Installation \r\n" +
                protection +
                "#DifferentialProtectionSwitch Switch:'{000000B2-0000-0000-0000-000000000000}' \r\n"
                "#DifferentialProtectionTransferTripSwitch "
                "TransferCircuitBreaker:'{000000B2-0000-0000-0000-000000000000}' \r\n" +
                presentation +
                "#General GUID:'{00000002-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
                "#Railtype \r\n#Installation \r\n" +
                "#Presentation Sheet:'{000000AA-0000-0000-0000-000000000000}' Symbol:1 Font:'Arial' \r\n"
                "[]\r\n\r\n");
  EXPECT_EQ(Write(TargetOf(K912), true),
            "[NODE]\r\n"
            "#General GUID:'{00000001-0000-0000-0000-000000000000}' CreationTime:45292.5 \r\n"
            "#Railtype \r\n#Installation \r\n" +
                protection + presentation + "[]\r\n\r\n");

  // Every counted node variant-deleted: the section stays, empty.
  k->VariantDeleted = true;
  // Unlike ForceDeleted, VariantDeleted does not count when deciding whether the section is
  // needed, so the header and the end are still written around nothing.
  EXPECT_EQ(Write(TargetOf(K911), true), "[NODE]\r\n[]\r\n\r\n");
}

TEST_F(KwWriteNode, ContractAndIconConditions) {
  TKnooppunt* k = AddNode(1);
  // The other icon values are set to show that the text alone decides.
  k->Icoon = {"", 1, 2, 3, 4};  // no text: no record
  const struct {
    std::string Contract;
    // The first row splits its literal after \x14 because a hexadecimal escape takes every hex
    // digit that follows, and B is one.
    std::string Expected;  // the "#Customer " record
  } cases[] = {
      {"\r\nA\r\nB\r\n\r\n", "#Customer Contract:'A\x14" "B' \r\n"},
      {" x'y\rz ", "#Customer Contract:'x_y_z' \r\n"},
      {"\r\n", "#Customer \r\n"},
  };
  // Outer line breaks and spaces are dropped, an inner line break becomes 0x14, and a quote or a
  // lone carriage return becomes an underscore. With just a line break nothing remains, so the key
  // goes but the record stays.
  for (const auto& c : cases) {
    k->Klant.Contract = c.Contract;
    const std::string out = Write(TargetOf(K912));
    const size_t at = out.find("#Customer ");
    ASSERT_NE(at, std::string::npos) << c.Expected;
    // The length runs from the tag up to and including the line break: with the tag at 100 and the
    // break at 130 it is 130 + 2 - 100 = 32.
    EXPECT_EQ(out.substr(at, out.find("\r\n", at) + 2 - at), c.Expected);
    EXPECT_EQ(out.find("#Icon"), std::string::npos);
  }
}

// What the writer leaves out, the readers give back: a defaults-only node and
// the kept keys read back to the values written.
TEST_F(KwWriteNode, ReadsBackThroughTheReaders) {
  TKnooppunt* k = AddNode(1);
  k->Unom = 10;  // the node check rejects 0
  k->Mutatiedatum = 45292;
  k->DifferentiaalBeveiliging.Aanwezig = true;
  CheckedCast<TKnooppuntPresentatie>(k->Presentaties[0].get())->Lettertype.clear();
  const struct {
    const TKwTarget* Target;
    TReaderEntry Reader;
  } cases[] = {{&TargetOf(K912), ReaderOf(K912)}, {&TargetOf(K911), ReaderOf(K911)}};
  for (const auto& c : cases) {
    // The section alone is not a file: the readers get the version tag, the NETWORK line and an
    // empty line first.
    const std::string text = std::string(TagOf(c.Target->Version)) + "\r\nNETWORK\r\n\r\n" + Write(*c.Target);
    TReadResult r = ReadWith(c.Reader, TextLines(text));
    ASSERT_EQ(r.Failed, 0) << TagOf(c.Target->Version) << (r.Errors.empty() ? "" : r.Errors.front());
    ASSERT_EQ(r.Netwerk->KnoopLijst.size(), 1u);
    const TKnooppunt& back = *r.Netwerk->KnoopLijst[0];
    EXPECT_EQ(back.Mutatiedatum, 45292);
    EXPECT_EQ(back.G, 1);
    EXPECT_TRUE(back.DifferentiaalBeveiliging.Aanwezig);
    // The two targets get here differently: 9.11 reads an explicit "Active:False", 9.12 finds no
    // key.
    EXPECT_FALSE(back.DifferentiaalBeveiliging.Actief) << TagOf(c.Target->Version);
    EXPECT_EQ(back.Installatie.Kb, 0.5);
    // The text contains no sheet section, yet the presentation must still be read.
    ASSERT_EQ(back.Presentaties.size(), 1u);
    EXPECT_EQ(back.Presentaties[0]->Lettertype, "");
    // No "TextSize" was written, so 10 is what the reader fills in for the missing key.
    EXPECT_EQ(back.Presentaties[0]->TekstGrootte, 10);
  }
}

}  // namespace
