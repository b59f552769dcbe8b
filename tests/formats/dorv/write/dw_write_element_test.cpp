// The Dorv element sections: the element frame (node order, deletion,
// presentations), the records of every kind with the target differences,
// the keys written always because the readers would not give their value
// back, and every element kind in whole files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "formats/dorv/write/dwsections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "dwwritetest.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using namespace testing::dwwrite;

// ---- The element frame ----

TEST_F(DorvElementWriter, SourcesInNodeOrderWithTheirPresentations) {
  TKnooppunt* A = AddNode(10);
  TKnooppunt* B = AddNode(11);
  // Created first, on the later node.
  TNetvoeding* OnB = AddElement<TNetvoeding>(B, 21);
  TNetvoeding* OnA = AddElement<TNetvoeding>(A, 20);
  TNetvoeding* SecondOnA = AddElement<TNetvoeding>(A, 22);
  OnA->Naam = "a";
  OnA->s_L1 = OnA->s_N = true;
  OnA->Veld = "v";
  OnA->Uref = 1.05;
  OnA->Umin = 0.9;
  OnA->Sk2Meenemen = true;
  OnA->Faalfrequentie = 0.1;
  OnA->Mutatiedatum = 45292;
  OnA->Bijzonderheden = {"x: 'y'"};
  OnA->Notitie = "a\r\nb";
  // One deleted presentation and one whose node presentation is deleted:
  // only the live one is written.
  TElementPresentatie* First = CheckedCast<TElementPresentatie>(OnA->Presentaties.front().get());
  First->X = 3;
  First->Stijl = 2;
  First->VlagOmgekeerd = true;
  OnA->Presentaties.push_back(NewPresentation<TElementPresentatie>(Sheet));
  CheckedCast<TElementPresentatie>(OnA->Presentaties.back().get())->Deleted = true;
  A->Presentaties.push_back(NewPresentation<TKnooppuntPresentatie>(Sheet));
  NodePresentation(A, 1)->Deleted = true;
  OnA->Presentaties.push_back(NewPresentation<TElementPresentatie>(Sheet));
  CheckedCast<TElementPresentatie>(OnA->Presentaties.back().get())->KnooppuntPresentatie = NodePresentation(A, 1);
  // An element whose only presentation hangs from a deleted node presentation
  // is deleted.
  CheckedCast<TElementPresentatie>(SecondOnA->Presentaties.front().get())->KnooppuntPresentatie =
      NodePresentation(A, 1);
  OnB->Sk2nom = 0;  // the readers would give 100 for a missing key

  const std::string RecordA = Head(10, 20) + "MutationDate:45292 Name:'a' s_L1:True s_L2:False s_L3:False s_N:True "
                              "FieldName:'v' Umin:0.9 Uref:1.05 Sk2nom:0 Sk2TakeWith:True Profile:'" + kEmpty +
                              "' FailureFrequency:0.1 \r\n#Extra Text:x: 'y'\r\n#Note Text:a\x14" "b\r\n";
  const std::string RecordB = Head(11, 21) + "s_L1:False s_L2:False s_L3:False s_N:False Uref:0 Sk2nom:0 Profile:'" +
                              kEmpty + "' \r\n";
  for (const TKwTarget* T : kTargets) {
    const std::string Style = T->StyleKey ? "Style:2 " : "";
    EXPECT_EQ(Elements(*T, *Net, Netvoeding),
              "[SOURCE]\r\n" + RecordA + "#Presentation Sheet:'" + GuidText(5) + "' X:3 " + Style +
                  "Font:'' FlagFlipped:True \r\n" + RecordB + Presentation() + "[]\r\n\r\n")
        << TagOf(T->Version);
  }
  EXPECT_TRUE(TargetOf(D87).StyleKey);

  // No live element of the kind: no section at all.
  for (TNetvoeding* E : {OnA, OnB}) E->ForceDeleted = true;
  EXPECT_EQ(Elements(TargetOf(D812), *Net, Netvoeding), "");
  // Kinds without a Dorv section are never written.
  AddElement<TSynMot>(A, 30);
  AddElement<TWindturbine>(A, 31);
  for (int32_t Kind : {3, 7, 9, 11, 15, 0, 16, 200}) EXPECT_EQ(Elements(TargetOf(D812), *Net, Kind), "") << Kind;
}

// ---- Machines ----

TEST_F(DorvElementWriter, SynchronousGeneratorControlSortsAndType) {
  TKnooppunt* K = AddNode(10);
  TSynGen* G = AddElement<TSynGen>(K, 20);
  G->SynGenType = std::make_unique<TSynGenType>();
  G->SynGenType->Naam = "sg";
  G->SynGenType->Snom = 2;
  G->Pref = 1.5;
  G->Qref = 0.3;  // the Dorv file has no key for it
  const std::string Type = "\r\n#SynchronousGeneratorType Snom:2 CosNom:0 Rg:0 Xd2sat:0 \r\n";
  const struct {
    TSynGenRegeling Regeling;
    std::string Keys;
  } Cases[] = {{sgrCos, "ControlSort:'C' "},
               {sgrU, "ControlSort:'U' "},
               {sgrQ, "ControlSort:'Q' "},
               {static_cast<TSynGenRegeling>(7), ""}};
  for (const auto& C : Cases) {
    G->Regeling = C.Regeling;
    for (const TKwTarget* T : kTargets)
      EXPECT_EQ(Elements(*T, *Net, SynGen),
                "[SYNCHRONOUS GENERATOR]\r\n" + Head(10, 20) + "s_L1:False s_L2:False s_L3:False s_N:False Pref:1.5 " +
                    C.Keys + "CosRef:0 Profile:'" + kEmpty + "' SynchronousGeneratorType:'sg' " + Type +
                    Presentation() + "[]\r\n\r\n")
          << TagOf(T->Version) << " " << C.Keys;
  }
  // A generator without a type record writes a blank one.
  G->SynGenType.reset();
  EXPECT_TRUE(Has(Elements(TargetOf(D812), *Net, SynGen), "#SynchronousGeneratorType CosNom:0 Rg:0 Xd2sat:0 \r\n"));
}

TEST_F(DorvElementWriter, AsynchronousMachineTypesAndHarmonics) {
  TKnooppunt* K = AddNode(10);
  TAsynGen* G = AddElement<TAsynGen>(K, 20);
  G->AsynGenType = std::make_unique<TAsynGenType>();
  G->AsynGenType->Pnom = 0.5;
  G->AsynGenType->Cosnom = 0.9;
  EXPECT_EQ(Record(Elements(TargetOf(D812), *Net, AsynGen), "#AsynchronousGeneratorType"),
            "#AsynchronousGeneratorType Pnom:0.5 Istart/Inom:0 Poles:0 Rpm:0 CriticalTorque:0 CosNom:0.9 p2:0 cos2:0 "
            "p3:0 cos3:0 p4:0 cos4:0 p5:0 cos5:0 ");

  TAsynMot* M = AddElement<TAsynMot>(K, 21);
  M->AsynMotType = std::make_unique<TAsynMotType>();
  M->AsynMotType->Naam = "am";
  M->AsynMotType->Eenfasig = true;
  M->AsynMotType->Polen = 4;
  M->Pmech = 0.2;
  M->ta = 3;
  M->HarmonischenType = std::make_unique<THarmonischenType>();
  M->HarmonischenType->Naam = "h";
  M->HarmonischenType->Hoeken[7] = 30;  // the only value
  const std::string Text = Elements(TargetOf(D812), *Net, AsynMot);
  EXPECT_EQ(Record(Text, "#General"),
            Head(10, 21) + "s_L1:False s_L2:False s_L3:False s_N:False Phase:0 Pmechanic:0.2 Istart/Inom:0 ta:3 Profile:'" + kEmpty +
                "' AsynchronousMotorType:'am' HarmonicsType:'h' ");
  EXPECT_EQ(Record(Text, "#AsynchronousMotorType"),
            "#AsynchronousMotorType OnePhase:True Istart/Inom:0 Poles:4 Rpm:0 CriticalTorque:0 Cosnom:0 Efficiency:0 "
            "p2:0 cos2:0 n2:0 p3:0 cos3:0 n3:0 p4:0 cos4:0 n4:0 p5:0 cos5:0 n5:0 ");
  EXPECT_EQ(Record(Text, "#HarmonicsType"), "#HarmonicsType Angle7:30 ");
  // Only zeros: no harmonics record; the name still in "#General ".
  M->HarmonischenType->Hoeken[7] = 0;
  EXPECT_FALSE(Has(Elements(TargetOf(D812), *Net, AsynMot), "#HarmonicsType "));
}

// ---- Loads, capacitors, earthing transformers ----

TEST_F(DorvElementWriter, LoadPowersBehaviourAndHarmonics) {
  TKnooppunt* K = AddNode(10);
  TBelasting* L = AddElement<TBelasting>(K, 20);
  L->P = 100;
  L->Q = 20;
  const std::string Common = Head(10, 20) + "s_L1:False s_L2:False s_L3:False s_N:False ";
  const std::string Profile = "Profile:'" + kEmpty + "' ";
  // No per-phase power: no power at all, whatever P and Q hold.
  EXPECT_EQ(Record(Elements(TargetOf(D812), *Net, Belasting), "#General"), Common + "BehaviourSort:'I' " + Profile);
  EXPECT_EQ(Record(Elements(TargetOf(D87), *Net, Belasting), "#General"), Common + Profile);

  L->Pa = 1;
  L->Qbc = -2;
  L->GedragSoort = bgY;
  L->InschakelFrequentie = 4;
  for (const TKwTarget* T : kTargets) {
    const std::string Behaviour = T == &TargetOf(D87) ? "LoadBehaviourNumber:2 " : "BehaviourSort:'Y' ";
    EXPECT_EQ(Record(Elements(*T, *Net, Belasting), "#General"),
              Common + "Pa:1 Qbc:-2 " + Behaviour + Profile + "SwitchOnFrequency:4 ")
        << TagOf(T->Version);
  }
  // A behaviour without a word writes no key; D8.7 writes the stored number.
  L->GedragSoort = static_cast<TBelastingGedragSoort>(5);
  EXPECT_FALSE(Has(Elements(TargetOf(D812), *Net, Belasting), "BehaviourSort"));
  EXPECT_TRUE(Has(Elements(TargetOf(D87), *Net, Belasting), "LoadBehaviourNumber:5 "));
  // Writing never creates the harmonics record.
  EXPECT_EQ(L->HarmonischenType, nullptr);
  L->HarmonischenType = std::make_unique<THarmonischenType>();
  L->HarmonischenType->Naam = "hl";
  L->HarmonischenType->Percentages[3] = 5;
  L->HarmonischenType->Hoeken[100] = -1;
  const std::string Text = Elements(TargetOf(D812), *Net, Belasting);
  EXPECT_TRUE(Has(Text, Profile + "HarmonicsType:'hl' SwitchOnFrequency:4 \r\n#HarmonicsType h3:5 Angle100:-1 \r\n"));
}

TEST_F(DorvElementWriter, ShuntCapacitorAndEarthingTransformer) {
  TKnooppunt* K = AddNode(10);
  TCondensator* C = AddElement<TCondensator>(K, 20);
  C->Q = 0.4;
  C->Unom = 10;  // not a Dorv key
  const std::string Common = "s_L1:False s_L2:False s_L3:False s_N:False ";
  for (const TKwTarget* T : kTargets)
    EXPECT_EQ(Elements(*T, *Net, Condensator),
              "[SHUNTCAPACITOR]\r\n" + Head(10, 20) + Common + "Q:0.4 \r\n" + Presentation() + "[]\r\n\r\n")
        << TagOf(T->Version);
  C->PassiefFilter.Frequentie = 250;
  C->PassiefFilter.Kwaliteit = 30;
  EXPECT_TRUE(Has(Elements(TargetOf(D812), *Net, Condensator),
                  "Q:0.4 PassiveFilterFrequency:250 PassiveFilterQualityFactor:30 \r\n"));

  TNultrafo* N = AddElement<TNultrafo>(K, 21);
  EXPECT_EQ(Elements(TargetOf(D812), *Net, Nultrafo), "[EARTHINGTRANSFORMER]\r\n" + Head(10, 21) + Common +
                                                        "\r\n#EarthingTransformerType \r\n" + Presentation() +
                                                        "[]\r\n\r\n");
  N->NulTrafoType = std::make_unique<TNulTrafoType>();
  N->NulTrafoType->Naam = "zt";
  N->NulTrafoType->X0 = 5;
  EXPECT_TRUE(Has(Elements(TargetOf(D812), *Net, Nultrafo),
                  "EarthingTransformerType:'zt' \r\n#EarthingTransformerType X0:5 \r\n"));
}

// ---- Batteries and PV ----

TEST_F(DorvElementWriter, BatteryControlsAndRatePerTarget) {
  TKnooppunt* K = AddNode(10);
  TMeetveld* Field = AddSecondary<TMeetveld>(K, 40);
  TAccu* B = AddElement<TAccu>(K, 20);
  B->Capaciteit = 4;
  B->Inverter.Snom = 2;
  B->SoC = 50;
  B->Inverter.Qregeling.Cosref = 0.9;
  B->Inverter.Qregeling.Soort = 2;  // only "Cosref" of the reactive control is written
  B->Inverter.PUregeling.Aanwezig = true;
  B->Inverter.PUregeling.Curve.Input[1] = 0.9;
  B->Inverter.PIregeling.Aanwezig = true;
  B->Inverter.PIregeling.Curve.Output[5] = -1;
  B->Inverter.PIregeling.Meetvelden[1] = Field;

  const std::string PU = "Input1:0.9 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
                         "Output5:0 ";
  const std::string PI = "Input1:0 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
                         "Output5:-1 ";
  const std::string Zero = "Input1:0 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
                           "Output5:0 ";
  const std::string General = Head(10, 20) + "s_L1:False s_L2:False s_L3:False s_N:False Phase:0 StateOfCharge:50 "
                                             "Profile:'" + kEmpty + "' Capacity:4 ";
  // The efficiency names and "Cosref" always: the readers start elsewhere.
  const std::string Inverter = "#Inverter Snom:2 ChargeEfficiencyType:'' DischargeEfficiencyType:'' Cosref:0.9 \r\n";
  const std::string Efficiency = "#ChargeEfficiencyType " + Zero + "\r\n#DischargeEfficiencyType " + Zero + "\r\n";
  const struct {
    const TKwTarget* Target;
    std::string Crate;
    std::string Controls;
  } Both[] = {
      {&TargetOf(D87), "Crate:0.5 ", ""},
      {&TargetOf(D88), "Crate:0.5 ", ""},
      {&TargetOf(D89), "Crate:0.5 ", "#PControl Sort:1 " + PU + "\r\n"},
      {&TargetOf(D811), "Crate:0.5 ", "#PControl Sort:1 " + PU + "\r\n"},
      {&TargetOf(D812), "",
       "#P(U)Control " + PU + "\r\n#P(I)Control " + PI + "MeasureField1:'" + GuidText(40) + "' \r\n"},
  };
  for (const auto& C : Both)
    EXPECT_EQ(Elements(*C.Target, *Net, Accu), "[BATTERY]\r\n" + General + C.Crate + "\r\n" + Inverter + C.Controls +
                                                    Efficiency + Presentation() + "[]\r\n\r\n")
        << TagOf(C.Target->Version);

  // Only the current-dependent control, its measure field deleted: the
  // record stays, the key goes.
  B->Inverter.PUregeling.Aanwezig = false;
  Field->ForceDeleted = true;
  EXPECT_TRUE(Has(Elements(TargetOf(D811), *Net, Accu), Inverter + "#PControl Sort:3 " + PI + "\r\n#Charge"));
  EXPECT_TRUE(Has(Elements(TargetOf(D812), *Net, Accu), Inverter + "#P(I)Control " + PI + "\r\n#Charge"));
  Field->ForceDeleted = false;
  EXPECT_TRUE(Has(Elements(TargetOf(D89), *Net, Accu),
                  "#PControl Sort:3 " + PI + "MeasureField:'" + GuidText(40) + "' \r\n"));
  // Neither control: no control record in any target.
  B->Inverter.PIregeling.Aanwezig = false;
  for (const TKwTarget* T : kTargets) EXPECT_TRUE(Has(Elements(*T, *Net, Accu), Inverter + Efficiency)) << TagOf(T->Version);

  // A capacity of 0 has no rate: no "Crate", and nothing that is not a number.
  B->Capaciteit = 0;
  for (const TKwTarget* T : kTargets) {
    const std::string Text = Elements(*T, *Net, Accu);
    EXPECT_FALSE(Has(Text, "Crate")) << TagOf(T->Version);
    EXPECT_FALSE(Has(Text, "inf") || Has(Text, "nan") || Has(Text, "INF") || Has(Text, "NAN")) << TagOf(T->Version);
  }
  // A rate of 0 is written.
  B->Capaciteit = 4;
  B->Inverter.Snom = 0;
  EXPECT_TRUE(Has(Elements(TargetOf(D88), *Net, Accu), "Capacity:4 Crate:0 \r\n"));
}

TEST_F(DorvElementWriter, PVPositionPanelsAndControls) {
  TKnooppunt* K = AddNode(10);
  TPV* P = AddElement<TPV>(K, 20);
  P->Schaling = 1000;
  P->Paneel[1].Pnom = 3;
  P->Paneel[1].Orientatie = 180;
  P->Paneel[2].Helling = 30;
  P->Inverter.Snom = 4;
  P->Inverter.Uuit = 1.1;
  P->Inverter.Cosk = 0.5;  // not a Dorv key
  P->Inverter.Qregeling.Soort = 1;
  P->Inverter.Qregeling.Cosref = 0.95;
  P->Inverter.Qregeling.Curve.Output[2] = 0.1;
  P->Inverter.PUregeling.Aanwezig = true;
  P->Inverter.PIregeling.Aanwezig = true;  // not part of a Dorv file
  P->Inverter.RendementType = std::make_unique<TRendementType>();
  P->Inverter.RendementType->Naam = "eff";
  P->Inverter.RendementType->Output[1] = 97;

  const std::string Zero = "Input1:0 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 Input5:0 "
                           "Output5:0 ";
  // Latitude and longitude 0 are written: the readers start elsewhere.
  const std::string Expected =
      "[PV]\r\n" + Head(10, 20) + "s_L1:False s_L2:False s_L3:False s_N:False Phase:0 Scaling:1000 Profile:'" +
      kEmpty +
      "' Longitude:0 Latitude:0 Panel1Pnom:3 Panel1Orientation:180 Panel1Slope:0 Panel2Orientation:0 "
      "Panel2Slope:30 Panel3Orientation:0 Panel3Slope:0 \r\n#Inverter Snom:4 EfficiencyType:'eff' Uoff:1.1 \r\n"
      "#QControl Sort:1 CosRef:0.95 NoPNoQ:False Input1:0 Output1:0 Input2:0 Output2:0.1 Input3:0 Output3:0 "
      "Input4:0 Output4:0 Input5:0 Output5:0 \r\n#P(U)Control " +
      Zero + "\r\n#EfficiencyType Input1:0 Output1:97 Input2:0 Output2:0 Input3:0 Output3:0 Input4:0 Output4:0 "
             "Input5:0 Output5:0 \r\n" +
      Presentation() + "[]\r\n\r\n";
  for (const TKwTarget* T : kTargets) EXPECT_EQ(Elements(*T, *Net, PV), Expected) << TagOf(T->Version);
  // The crossing of the two keys is kept.
  P->Breedtegraad = 52;
  P->Lengtegraad = 5;
  EXPECT_TRUE(Has(Elements(TargetOf(D812), *Net, PV), "Longitude:52 Latitude:5 "));
  // Under a Q curve a cos phi of 0 is kept, and so is an empty efficiency name.
  P->Inverter.Qregeling.Cosref = 0;
  P->Inverter.RendementType.reset();
  const std::string Text = Elements(TargetOf(D812), *Net, PV);
  EXPECT_TRUE(Has(Text, "#Inverter Snom:4 EfficiencyType:'' Uoff:1.1 \r\n#QControl Sort:1 CosRef:0 NoPNoQ:False "));
}

// ---- Whole files ----

// One object of every element and secondary kind the Dorv targets write,
// each with some values set, as a whole file.
TEST_F(DorvElementWriter, EveryKindPerTargetEqualsItsFixture) {
  TKnooppunt* K = AddNode(10);
  K->Naam = "n";
  TNetvoeding* S = AddElement<TNetvoeding>(K, 21);
  S->Naam = "grid";
  S->s_L1 = S->s_L2 = S->s_L3 = S->s_N = true;
  S->Uref = 1;
  S->Sk2nom = 300;
  TSynGen* G = AddElement<TSynGen>(K, 22);
  G->Regeling = sgrQ;
  G->Pref = 2;
  G->Cosref = 0.95;
  G->Uref = 1;
  G->SynGenType = std::make_unique<TSynGenType>();
  G->SynGenType->Naam = "SG 2.5";
  G->SynGenType->Unom = 10;
  G->SynGenType->Snom = 2.5;
  G->SynGenType->Cosnom = 0.8;
  G->SynGenType->Rg = 0.01;
  G->SynGenType->Xd2sat = 0.15;
  TAsynGen* AG = AddElement<TAsynGen>(K, 23);
  AG->Pref = 0.3;
  AG->AsynGenType = std::make_unique<TAsynGenType>();
  AG->AsynGenType->Naam = "AG";
  AG->AsynGenType->Unom = 0.4;
  AG->AsynGenType->Pnom = 0.3;
  AG->AsynGenType->R_X = 0.1;
  AG->AsynGenType->IaInom = 5;
  AG->AsynGenType->Polen = 4;
  AG->AsynGenType->Toerental = 1500;
  AG->AsynGenType->KippKoppel = 2.5;
  AG->AsynGenType->Cosnom = 0.85;
  AG->AsynGenType->p2 = 0.75;
  AG->AsynGenType->cos2 = 0.8;
  TAsynMot* AM = AddElement<TAsynMot>(K, 24);
  AM->Fase = 1;
  AM->Pmech = 0.011;
  AM->IaInom = 6;
  AM->AsynMotType = std::make_unique<TAsynMotType>();
  AM->AsynMotType->Naam = "AM";
  AM->AsynMotType->Unom = 0.4;
  AM->AsynMotType->Pmnom = 0.011;
  AM->AsynMotType->Cosnom = 0.86;
  AM->AsynMotType->Rendement = 90;
  AM->AsynMotType->n5 = 88;
  TBelasting* L = AddElement<TBelasting>(K, 25);
  L->Naam = "load";
  L->Pa = L->Pb = L->Pc = 0.01;
  L->Qa = 0.002;
  L->GedragSoort = bgS;
  L->HarmonischenType = std::make_unique<THarmonischenType>();
  L->HarmonischenType->Naam = "LED";
  L->HarmonischenType->Percentages[3] = 20;
  L->HarmonischenType->Hoeken[3] = 180;
  TCondensator* C = AddElement<TCondensator>(K, 26);
  C->Q = 0.1;
  TNultrafo* Z = AddElement<TNultrafo>(K, 27);
  Z->NulTrafoType = std::make_unique<TNulTrafoType>();
  Z->NulTrafoType->Naam = "ZN";
  Z->NulTrafoType->R0 = 1;
  Z->NulTrafoType->X0 = 10;
  TMeetveld* M = AddSecondary<TMeetveld>(K, 41);
  M->Naam = "m";
  M->StroomMeetTrafo[1].Aanwezig = true;
  M->Metingenbestanden = {{"m.csv", "I1"}};
  TAccu* B = AddElement<TAccu>(K, 28);
  B->Capaciteit = 0.02;
  B->SoC = 50;
  B->Inverter.Snom = 0.01;
  B->Inverter.Qregeling.Cosref = 1;
  B->Inverter.PUregeling.Aanwezig = true;
  B->Inverter.PUregeling.Curve.Input[1] = 1.05;
  B->Inverter.PUregeling.Curve.Output[1] = -1;
  B->Inverter.PIregeling.Aanwezig = true;
  B->Inverter.PIregeling.Curve.Input[2] = 0.5;
  B->Inverter.PIregeling.Meetvelden[1] = M;
  TPV* P = AddElement<TPV>(K, 29);
  P->Schaling = 1;
  P->Breedtegraad = 52;
  P->Lengtegraad = 5;
  P->Paneel[1].Pnom = 0.005;
  P->Paneel[1].Orientatie = 180;
  P->Paneel[1].Helling = 35;
  P->Inverter.Snom = 0.005;
  P->Inverter.Qregeling.Cosref = 1;
  TSmeltVeiligheid* Fuse = AddSecondary<TSmeltVeiligheid>(K, 42);
  Fuse->SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  Fuse->SmeltveiligheidType->Naam = "100 gG";
  Fuse->SmeltveiligheidType->Inom = 100;
  TVermogenSchakelaar* CB = AddSecondary<TVermogenSchakelaar>(K, 43);
  CB->Stroom1.Aanwezig = true;
  CB->Stroom1.Type_ = std::make_unique<TStroomType>();
  CB->Stroom1.Type_->Naam = "I>";
  CB->Stroom1.Type_->InstellingSoort = 1;
  CB->Stroom1.Type_->Igroot = 0.4;
  CB->Stroom1.Type_->Tgroot = 0.5;
  TLastSchakelaar* LS = AddSecondary<TLastSchakelaar>(K, 44);
  LS->Zijde = 1;
  LS->LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  LS->LastSchakelaarType->Naam = "LS 630";
  LS->LastSchakelaarType->Ikthermisch = 20;
  LS->LastSchakelaarType->Tthermisch = 1;
  CheckedCast<TElementPresentatie>(L->Presentaties.front().get())->Stijl = 1;

  for (const TKwTarget* T : {&TargetOf(D87), &TargetOf(D89), &TargetOf(D812)}) {
    std::string Out;
    ComposeKeywordNetwerk(*Net, false, *T, 1, Out);
    std::string Expected;
    EXPECT_TRUE(ReadWholeFile(testing::FixturePath("dorv/write/every_kind_" + std::string(TagOf(T->Version)) + ".dnf"),
                              Expected));
    EXPECT_EQ(Out, Expected) << TagOf(T->Version) << ": " << testing::FirstDifference(Out, Expected);
  }
}

// Through the save entries: the file is the composed text, and a battery
// without capacity leaves no text a reader would refuse.
TEST_F(DorvElementWriter, SavedThroughTheEntries) {
  TKnooppunt* K = AddNode(10);
  TAccu* B = AddElement<TAccu>(K, 20);
  B->Inverter.Snom = 2;
  AddElement<TSynGen>(K, 21)->Regeling = sgrQ;
  const std::string Out = ::testing::TempDir() + "/dorv_elements_saved.dnf";
  const struct {
    const TKwTarget* Target;
    std::function<bool()> Save;
  } Entries[] = {
      {&TargetOf(D87), [&] { return SaveToVersion(*Net, Out, 87, false); }},
      {&TargetOf(D88), [&] { return SaveToVersion(*Net, Out, 88, false); }},
      {&TargetOf(D89), [&] { return saveD8X::SaveNetwerk(*Net, Out, "D8.9", false); }},
      {&TargetOf(D811), [&] { return saveD8X::SaveNetwerk(*Net, Out, "D8.11", false); }},
      {&TargetOf(D812), [&] { return saveD8X::SaveNetwerk(*Net, Out, "D8.12", false); }},
  };
  for (const auto& E : Entries) {
    ASSERT_TRUE(E.Save()) << TagOf(E.Target->Version);
    std::string Text;
    ASSERT_TRUE(ReadWholeFile(Out, Text));
    std::string Composed;
    ComposeKeywordNetwerk(*Net, false, *E.Target, 1, Composed);
    EXPECT_EQ(Text, Composed) << TagOf(E.Target->Version);
    EXPECT_TRUE(Has(Text, "[BATTERY]\r\n") && Has(Text, "ControlSort:'Q' ")) << TagOf(E.Target->Version);
    for (const char* Bad : {"Crate", "inf", "nan", "INF", "NAN"}) EXPECT_FALSE(Has(Text, Bad)) << TagOf(E.Target->Version) << Bad;
  }
  std::remove(Out.c_str());
  std::remove(KwBackupName(Out, TargetOf(D812)).c_str());
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
