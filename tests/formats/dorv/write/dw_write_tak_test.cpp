// The Dorv branch sections: the type parts of cables, fuses and current
// protections, and links, cables, transformers and special transformers with
// their target differences; the link and coil sections in a whole file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "formats/dorv/versions.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;
using namespace testing::dwwrite;

// ---- Type parts ----

std::string CablePart(const TKabeltype& T, const TKwTarget& Target = TargetOf(D812)) {
  // Each call uses a writer of its own, so the result holds this one part and can be compared as a
  // whole.
  TKwWriter W(Target, false);
  WriteCableTypePart(W, T);
  return W.Out;
}
std::string CurrentPart(const TStroomType& T) {
  TKwWriter W(TargetOf(D812), false);
  WriteCurrentProtectionTypePart(W, T);
  return W.Out;
}

// D8.7 and D8.8 spell "TR" as "Tr"; every other key is the same in all
// targets.
TEST(DorvTypeParts, CableTypeWritesPriceTRFrequencyAndRatioAlways) {
  for (const TKwTarget* Target : kTargets) {
    // Compares addresses, which works because kTargets holds pointers to the very objects that
    // TargetOf returns.
    const bool Tr = Target == &TargetOf(D87) || Target == &TargetOf(D88);
    const std::string TR = Tr ? "Tr:" : "TR:";
    // A new blank type for each target, so that the first expectation does not see values set in
    // the round before.
    TKabeltype T;
    EXPECT_EQ(CablePart(T, *Target), "Price:0 " + TR + "0 Frequency:0 R_c/R_n:0 \r\n") << TagOf(Target->Version);
    T.ShortNaam = "k";
    T.Frequentie = 50;
    // Nul decides the ratio key: at 0 the record ends with "R_c/R_n:0", at 1 that key is gone.
    T.Nul = 1;
    T.r_g = 0.5;
    T.Ik1s_h = 2;
    T.Unom = 10;
    T.TR = 30;
    T.TInom = 20;
    T.TIk1s = 160;
    EXPECT_EQ(CablePart(T, *Target),
              "ShortName:'k' Unom:10 Price:0 " + TR + "30 TInom:20 TIk1s:160 Frequency:50 R_c:0.5 Ik1s_h:2 \r\n")
        << TagOf(Target->Version);
  }
}

// Both parts are written from types filled by hand. The fuse part leaves out the name, which the
// branch records carry in their protection keys.
TEST(DorvTypeParts, FuseAndCurrentTypeKeysPerSettingSort) {
  TSmeltveiligheidType F;
  F.Inom = 63;
  // Points are written by their index and only when set: I[1] gives "I1:100", t[2] gives "T2:5",
  // and the points left at 0 give nothing.
  F.I[1] = 100;
  F.t[2] = 5;
  F.Naam = "not written";
  TKwWriter W(TargetOf(D87), false);
  WriteFuseTypePart(W, F);
  EXPECT_EQ(W.Out, "Inom:63 I1:100 T2:5 \r\n");

  // One type serves all the cases with these fields filled, so a key missing from a case is left
  // out because of the sort and not because its value is 0. Id is not set, and sorts 13 and 21
  // write it as 0.
  TStroomType C;
  C.ShortNaam = "s";
  C.Inom = 10;
  C.Igroot = 1;
  C.Tgroot = 2;
  C.m = 3;
  C.Alfa = 4;
  C.Ilt = 5;
  C.I[3] = 6;
  struct TCase {
    int8_t Sort;
    std::string Keys;
  };
  // Sort 0 writes no "SettingSort" but the current points; a sort without keys of its own, such as
  // 7 or -1, still writes its number.
  const TCase Cases[] = {
      {0, "I3:6 "},
      {1, "SettingSort:1 I>:1 t>:2 "},
      {13, "SettingSort:13 I>:1 m:3 Id:0 "},
      {21, "SettingSort:21 I>:1 m:3 Alpha:4 Id:0 "},
      {32, "SettingSort:32 I>:1 m:3 "},
      {41, "SettingSort:41 I>:1 t>:2 Ilt:5 Alpha:4 "},
      {7, "SettingSort:7 "},
      {-1, "SettingSort:-1 "},
  };
  for (const TCase& Case : Cases) {
    C.InstellingSoort = Case.Sort;
    // The cast makes a failure message show the sort as a number; an int8_t would print as a
    // character.
    EXPECT_EQ(CurrentPart(C), "ShortName:'s' Inom:10 " + Case.Keys + "\r\n") << int(Case.Sort);
  }
}

// ---- Branches ----

std::string LinkSection(const TKwTarget& Target, const TNetwerk& N) {
  // The kind passed to WriteBranches picks the section, so other branches in the net do not appear
  // in the result.
  TKwWriter W(Target, false);
  WriteBranches(W, N, Link);
  return W.Out;
}

TEST_F(DorvWriter, LinkRecordsPerTarget) {
  TSheet* Sheet = AddSheet(5);
  TLink* L = AddLink(60, Sheet);
  L->Naam = "l";
  // One contact set in each group of one side. As the states at 0 are written too, a swapped side
  // or phase shows up in the expected text.
  L->First_s_L1 = L->Sec_s_PE = L->First_s_h2 = L->Sec_s_h4 = true;
  L->Faalfrequentie = 0.5;
  L->RailVastheid = 3;  // not a Dorv key
  auto F = std::make_unique<TSmeltveiligheidType>();
  F->Naam = "fuse";
  F->Inom = 16;
  // Array and index make the key suffix: First at index 3 becomes "1_h3", Sec at index 1 becomes
  // "2_h1". The class held there decides between a "#FuseType" and a "#CurrentType" record.
  L->First_h_Beveiligingtype[3] = std::move(F);
  auto C = std::make_unique<TStroomType>();
  C->Naam = "relay";
  C->InstellingSoort = 31;
  C->Igroot = 2;
  L->Sec_h_Beveiligingtype[1] = std::move(C);
  // Two series without points give two bare "#Geo" records.
  L->GeoSeriesLijst.resize(2);
  L->Notitie = "n";
  auto& P = *CheckedCast<TTakPresentatie>(L->Presentaties.front().get());
  // An empty font name is still written, as Font:''.
  P.Lettertype = "";
  P.Stijl = 3;
  P.NotitieX = 7;

  const std::string Head = "[LINK]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" + GuidText(61) +
                           "' Node2:'" + GuidText(62) +
                           "' Name:'l' SwitchState1_L1:1 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:1 FailureFrequency:0.5 ";
  const std::string Trail = "#Geo \r\n#Geo \r\n#Note Text:n\r\n#Presentation Sheet:'" + GuidText(5) + "' ";
  const std::string Hs = "SwitchState1_h1:0 SwitchState1_h2:1 SwitchState1_h3:0 SwitchState1_h4:0 SwitchState2_h1:0 "
                         "SwitchState2_h2:0 SwitchState2_h3:0 SwitchState2_h4:1 ";
  const std::string Expected = Head + Hs + "ProtectionType1_h3:'fuse' ProtectionType2_h1:'relay' \r\n" +
                               "#FuseType1_h3 Inom:16 \r\n#CurrentType2_h1 SettingSort:31 I>:2 \r\n" + Trail +
                               "Font:'' NoteX:7 \r\n[]\r\n\r\n";
  for (const TKwTarget* T : {&TargetOf(D88), &TargetOf(D89), &TargetOf(D811), &TargetOf(D812)})
    EXPECT_EQ(LinkSection(*T, *Net), Expected) << TagOf(T->Version);
  // D8.7: capital H, no protections, the presentation "Style".
  std::string Hs87 = Hs;
  // Replaces each "_h" by "_H". The next search may start at the same place, because the changed
  // text no longer matches, and so the loop moves on and ends.
  for (size_t At = Hs87.find("_h"); At != std::string::npos; At = Hs87.find("_h", At)) Hs87[At + 1] = 'H';
  // The protections are still set on the link here, so their absence from both the keys and the
  // records is the work of the target.
  EXPECT_EQ(LinkSection(TargetOf(D87), *Net), Head + Hs87 + "\r\n" + Trail + "Style:3 Font:'' NoteX:7 \r\n[]\r\n\r\n");

  // Empty protection arrays end the record after the switch states; a
  // presentation whose node presentation is deleted is left out.
  L->First_h_Beveiligingtype[3].reset();
  L->Sec_h_Beveiligingtype[1].reset();
  L->Presentaties.push_back(std::make_unique<TTakPresentatie>());
  auto* Gone = CheckedCast<TTakPresentatie>(L->Presentaties.back().get());
  // The sheet and the first end are in order; the deleted presentation at the second end is alone
  // enough to drop this one.
  Gone->Sheet = Sheet;
  Gone->FirstKnooppuntPresentatie = &Presentation(L->FirstKnoop);
  TKnooppunt* Dead = AddNode(63, Sheet);
  Presentation(Dead).Deleted = true;
  Gone->SecKnooppuntPresentatie = &Presentation(Dead);
  EXPECT_EQ(LinkSection(TargetOf(D812), *Net), Head + Hs + "\r\n" + Trail + "Font:'' NoteX:7 \r\n[]\r\n\r\n");
}

// Checks the link section inside a whole file: its place after the nodes and before the selection,
// its absence when no link is left, and the coil section.
TEST_F(DorvWriter, LinkSectionInTheFileAndItsAbsence) {
  TSheet* Sheet = AddSheet(5);
  TLink* L = AddLink(60, Sheet);
  L->FirstKnoop = nullptr;  // named by the empty GUID, never dereferenced
  const std::string File = Compose(*Net, TargetOf(D812));
  const size_t Node = File.find("[NODE]");
  const size_t Link = File.find("[LINK]");
  ASSERT_NE(Link, std::string::npos);
  EXPECT_LT(Node, Link);
  EXPECT_LT(Link, File.find("[SELECTION]"));
  EXPECT_NE(File.find("Node1:'" + GUIDToString(EmptyGUID) + "'"), std::string::npos);
  // Every link deleted: no section.
  CheckedCast<TTakPresentatie>(L->Presentaties.front().get())->Deleted = true;
  // The link itself carries no deletion mark; it counts as deleted because its only presentation
  // is.
  EXPECT_EQ(Compose(*Net, TargetOf(D812)).find("[LINK]"), std::string::npos);
  // A reactance coil without a type record is written with a blank one,
  // after the other branch sections.
  auto K = std::make_unique<TSmoorSpoel>();
  // Uses the two nodes that AddLink made, so the list must already hold them. The coil only points
  // at them.
  K->FirstKnoop = Net->KnoopLijst[0].get();
  K->SecKnoop = Net->KnoopLijst[1].get();
  // The coil gets no presentation, so it has to be forced into the file.
  K->ForceUndeleted = true;
  Net->TakLijst.push_back(std::move(K));
  const std::string WithCoil = Compose(*Net, TargetOf(D812));
  const size_t Coil = WithCoil.find("[REACTANCECOIL]\r\n#General ");
  ASSERT_NE(Coil, std::string::npos) << WithCoil;
  // Searching from the coil's header keeps the match within its section. The closing "[]" right
  // after the type record shows that no presentation was written.
  EXPECT_NE(WithCoil.find("SwitchState2_PE:0 \r\n#ReactanceCoilType \r\n[]\r\n", Coil), std::string::npos) << WithCoil;
}

// Takes one cable from its new state through changed values, parts and a fuse to the connection
// groups that cannot be written, comparing targets at each stage.
TEST_F(DorvWriter, CableRecordsPerTarget) {
  TSheet* Sheet = AddSheet(5);
  TKabel* K = AddCable(60, Sheet);
  // Head ends before "FailureFrequency", because that value changes during the test.
  const std::string Head = "[CABLE]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" + GuidText(61) +
                           "' Node2:'" + GuidText(62) +
                           "' SwitchState1_L1:0 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:0 ";
  const std::string Hs = "SwitchState1_h1:0 SwitchState1_h2:0 SwitchState1_h3:0 SwitchState1_h4:0 SwitchState2_h1:0 "
                         "SwitchState2_h2:0 SwitchState2_h3:0 SwitchState2_h4:0 ";
  const std::string Tail = "#Presentation Sheet:'" + GuidText(5) + "' Font:'' \r\n[]\r\n\r\n";
  // Reads the net anew at each call, so changes made to K between calls show in the next text.
  auto Cable = [&](const TKwTarget& T) {
    TKwWriter W(T, false);
    WriteBranches(W, *Net, Kabel);
    return W.Out;
  };
  // A new cable without parts: the named k keys from D8.8 on, none in D8.7.
  const std::string NewK = "k1_L1:1 k1_L2:2 k1_L3:3 k1_h1:6 k1_h2:7 k1_h3:8 k1_h4:9 "
                           "k2_L1:1 k2_L2:2 k2_L3:3 k2_h1:6 k2_h2:7 k2_h3:8 k2_h4:9 ";
  for (const TKwTarget* T : {&TargetOf(D88), &TargetOf(D89), &TargetOf(D811), &TargetOf(D812)})
    EXPECT_EQ(Cable(*T), Head + "FailureFrequency:0.025 " + NewK + Hs + "\r\n" + Tail) << TagOf(T->Version);
  std::string Hs87 = Hs;
  for (size_t At = Hs87.find("_h"); At != std::string::npos; At = Hs87.find("_h", At)) Hs87[At + 1] = 'H';
  EXPECT_EQ(Cable(TargetOf(D87)), Head + "FailureFrequency:0.025 " + Hs87 + "\r\n" + Tail);

  // Failure frequency and k numbers 0 are written; a part of length 0 with an
  // unnamed blank type; a fuse at side 2, index 2; D8.7's numbered k keys and
  // capital-H protection keys; no "LoadrateMax" in D8.7.
  K->Faalfrequentie = 0;
  // The same change under two names: "k1_L1:0" from D8.8 on and "k1_1:0" in D8.7, which writes
  // only the numbers that differ from a new cable.
  K->First_k[gL1] = 0;
  // The named keys have none for N, so D8.8 shows nothing of this change, while D8.7 writes
  // "k2_4:0".
  K->Sec_k[gN] = 0;
  K->Nieuw = true;
  K->EigenBmax = 90;
  // This part has neither length nor type: its own record lacks the "CableType" key, and a type
  // record with blank values still follows, so parts and type records stay in pairs.
  K->Kabeldelen.push_back(std::make_unique<TKabeldeel>());
  auto Part = std::make_unique<TKabeldeel>();
  Part->Lengte = 12.5;
  Part->Kabeltype = std::make_unique<TKabeltype>();
  Part->Kabeltype->Naam = "cab";
  // Together with Nul at 1 this gives "Frequency:50" and no ratio key, unlike the blank type
  // before it.
  Part->Kabeltype->Frequentie = 50;
  Part->Kabeltype->Nul = 1;
  // The geo point is there to bring out the "#GeoCablePart" tag; the comparisons below stop at
  // that tag and do not check what follows it.
  Part->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  K->Kabeldelen.push_back(std::move(Part));
  auto F = std::make_unique<TSmeltveiligheidType>();
  F->Naam = "f";
  // The name appears in "ProtectionType2_h2" of the general record, and the fuse record itself
  // stays bare.
  K->Sec_h_Beveiligingtype[2] = std::move(F);
  // D8.7 and D8.8 spell the cable type's "TR" as "Tr".
  const std::string Parts = "#CablePart Length:0 \r\n#CableType Price:0 Tr:0 Frequency:0 R_c/R_n:0 \r\n"
                            "#CablePart Length:12.5 CableType:'cab' \r\n#CableType Price:0 Tr:0 Frequency:50 \r\n"
                            "#GeoCablePart ";
  const std::string D88Text = Cable(TargetOf(D88));
  // The 14 is the length of "#GeoCablePart " with its space, so the cut falls right after the tag.
  // A changed tag needs a changed number.
  EXPECT_EQ(D88Text.substr(0, D88Text.find("#GeoCablePart ") + 14),
            Head + "FailureFrequency:0 New:True LoadrateMax:90 k1_L1:0 k1_L2:2 k1_L3:3 k1_h1:6 k1_h2:7 k1_h3:8 k1_h4:9 "
                   "k2_L1:1 k2_L2:2 k2_L3:3 k2_h1:6 k2_h2:7 k2_h3:8 k2_h4:9 " +
                Hs + "ProtectionType2_h2:'f' \r\n" + Parts);
  // Checks the end of the section, past the geo data: the fuse record comes after the cable parts
  // and before the presentation.
  EXPECT_NE(D88Text.find("\r\n#FuseType2_h2 \r\n" + Tail), std::string::npos) << D88Text;
  const std::string D87Text = Cable(TargetOf(D87));
  EXPECT_EQ(D87Text.substr(0, D87Text.find("#GeoCablePart ") + 14),
            Head + "FailureFrequency:0 New:True k1_1:0 k2_4:0 " + Hs87 + "ProtectionType2_H2:'f' \r\n" + Parts);
  EXPECT_NE(D87Text.find("\r\n#FuseType2_H2 \r\n" + Tail), std::string::npos) << D87Text;

  // A cable with connection groups is refused, naming the cable.
  K->Naam = "c7";
  // One group without content is enough for the refusal.
  K->Aansluitingen.push_back(std::make_unique<TKabelAansluiting>());
  for (const TKwTarget* T : kTargets) {
    // The exception is caught by hand because its message is checked too; arriving at ADD_FAILURE
    // means that nothing was thrown.
    try {
      Compose(*Net, *T);
      ADD_FAILURE() << TagOf(T->Version);
    } catch (const EConvertError& E) {
      EXPECT_NE(std::string(E.what()).find("'c7'"), std::string::npos) << E.what();
    }
  }
}

// Checks the transformer records, and above all the tap position, which D8.7 writes as a whole
// number and the later targets as a fraction.
TEST_F(DorvWriter, TransformerRecordsAndTapPositions) {
  TTrafo* Tr = AddTrafo(60, AddSheet(5));
  Tr->Trapstand = 2.5;
  Tr->TrafoType->Naam = "tt";
  // Only the second winding is set, so the first one is expected as '?'.
  Tr->TrafoType->Schak2 = sYN;
  Tr->TrafoType->Klok = 5;
  auto Section = [&](const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteBranches(W, *Net, Trafo);
    return W.Out;
  };
  // Head stops right after "TapPosition:", so that each expectation can put its own number between
  // Head and Rest.
  const std::string Head = "[TRANSFORMER]\r\n#General GUID:'" + GuidText(60) + "' CreationTime:45292.25 Node1:'" +
                           GuidText(61) + "' Node2:'" + GuidText(62) +
                           "' SwitchState1_L1:0 SwitchState1_L2:0 SwitchState1_L3:0 SwitchState1_N:0 "
                           "SwitchState1_PE:0 SwitchState2_L1:0 SwitchState2_L2:0 SwitchState2_L3:0 SwitchState2_N:0 "
                           "SwitchState2_PE:0 TransformerType:'tt' SwitchState_N_PE:0 SwitchState_PE_e:0 TapPosition:";
  // Control values all 0 and False: the keys the readers would not restore
  // are written all the same.
  const std::string Rest = " \r\n#VoltageControl MeasureSide:0 CompoundingAtGeneration:False Pmin1:0 Pmax1:0 \r\n"
                           "#TransformerType WindingConnection1:'?' WindingConnection2:'YN' ClockNumber:5 TapSide:0 "
                           "TapMin:0 TapNom:0 TapMax:0 \r\n#Presentation Sheet:'" + GuidText(5) + "' Font:'' \r\n[]\r\n\r\n";
  EXPECT_EQ(Section(TargetOf(D88)), Head + "2.5" + Rest);
  EXPECT_EQ(Section(TargetOf(D812)), Head + "2.5" + Rest);
  // D8.7 rounds a half to the even neighbour: 2.5 becomes 2 here and 3.5 becomes 4 below. Plain
  // rounding up would give 3 for the first.
  EXPECT_EQ(Section(TargetOf(D87)), Head + "2" + Rest);
  Tr->Trapstand = 3.5;
  EXPECT_EQ(Section(TargetOf(D87)), Head + "4" + Rest);
  EXPECT_EQ(Section(TargetOf(D89)), Head + "3.5" + Rest);

  // A control node sits between "MeasureSide" and "Setpoint"; a winding
  // connection outside the table writes no key.
  Tr->SpanningsRegeling.RegelKnooppunt = Tr->FirstKnoop;
  Tr->SpanningsRegeling.Meetzijde = 2;
  Tr->SpanningsRegeling.Uset = 10.5;
  // With the first connection gone, the record starts directly with "WindingConnection2".
  Tr->TrafoType->Schak1 = static_cast<TSchakeling>(9);
  const std::string D812Text = Section(TargetOf(D812));
  EXPECT_NE(D812Text.find("#VoltageControl MeasureSide:2 ControlNode:'" + GuidText(61) + "' Setpoint:10.5 "),
            std::string::npos)
      << D812Text;
  EXPECT_NE(D812Text.find("#TransformerType WindingConnection2:'YN' "), std::string::npos) << D812Text;

  // A tap position beyond the 32-bit range cannot be written as D8.7: the
  // save raises the range error and the earlier output stays as it was.
  const fs::path Dir = ScratchDir("dorv_tap");
  const std::string Out = (Dir / "net").string();
  // A first save that succeeds leaves a file behind, which the failing save must not touch.
  ASSERT_TRUE(SaveToVersion(*Net, Out, 87, false));
  const std::string Earlier = FileText(Out);
  // 3e9 lies above 2147483647, the largest signed 32-bit value.
  Tr->Trapstand = 3e9;
  EXPECT_THROW(SaveToVersion(*Net, Out, 87, false), ERangeError);
  EXPECT_EQ(FileText(Out), Earlier);
  // The same tap position is no problem for D8.8, which does not turn it into a whole number.
  EXPECT_NO_THROW(Compose(*Net, TargetOf(D88)));
  fs::remove_all(Dir);
}

// Checks the voltage control record, the type record and the switch states of a special
// transformer. The control keys are written even when off, unlike the switch states.
TEST_F(DorvWriter, SpecialTransformerControlAndSort) {
  TSpecialTrafo* St = InPlaceOfNewLink<TSpecialTrafo>(60, AddSheet(5));
  St->SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
  // Written by its number, as "Sort:11".
  St->SpecialTrafoType->Soort = stBooster;
  St->SpecialTrafoType->Z0RUkmax = 4;
  St->Trapstand = 2.5;
  auto Records = [&](const TKwTarget& Target) {
    TKwWriter W(Target, false);
    WriteBranches(W, *Net, SpecialTrafo);
    // Cuts out the text from the tap position up to the presentation, leaving out the head that
    // this test does not check.
    const size_t From = W.Out.find("TapPosition:");
    return W.Out.substr(From, W.Out.find("#Presentation") - From);
  };
  // Control off, status 0, measuring side 0: every one of them written.
  const std::string Type = "#SpecialTransformerType Sort:11 Z0RUkmax:4 TapSide:0 TapMin:0 TapNom:0 TapMax:0 \r\n";
  const std::string Off = "#VoltageControl Present:False Status:False MeasureSide:0 CompoundingAtGeneration:False "
                          "Pmin1:0 Pmax1:0 \r\n";
  EXPECT_EQ(Records(TargetOf(D812)), "TapPosition:2.5 \r\n" + Off + Type);
  EXPECT_EQ(Records(TargetOf(D87)), "TapPosition:2 \r\n" + Off + Type);
  struct TCase {
    int8_t Status;
    std::string Key;
  };
  // Together with status 0 above this covers three outcomes: 0 gives "Status:False", 1 gives
  // "Status:True", and 2 gives no key at all.
  for (const TCase& Case : {TCase{1, "Status:True "}, TCase{2, ""}}) {
    St->SpanningsRegeling.Status = Case.Status;
    St->SpanningsRegeling.EigenAanwezig = true;
    EXPECT_EQ(Records(TargetOf(D88)), "TapPosition:2.5 \r\n#VoltageControl Present:True " + Case.Key +
                                        "MeasureSide:0 CompoundingAtGeneration:False Pmin1:0 Pmax1:0 \r\n" + Type)
        << int(Case.Status);
  }
  // Switch states only when True; a sort outside the table writes no "Sort".
  St->s_PE_a = true;
  St->SpecialTrafoType->Soort = static_cast<TSpecialTrafoSoort>(40);
  TKwWriter W(TargetOf(D812), false);
  WriteBranches(W, *Net, SpecialTrafo);
  // The s_PE_a state comes out as "SwitchState_PE_e", directly before the tap position. An
  // ordinary transformer writes both of these keys even at 0.
  EXPECT_NE(W.Out.find("SwitchState_PE_e:True TapPosition"), std::string::npos) << W.Out;
  EXPECT_EQ(W.Out.find("SwitchState_N_PE"), std::string::npos) << W.Out;
  EXPECT_NE(W.Out.find("#SpecialTransformerType Z0RUkmax:4 "), std::string::npos) << W.Out;
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
