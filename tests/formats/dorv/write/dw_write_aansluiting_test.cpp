// The Dorv home connections ([HOME] and along cables): the connection keys
// and records with their target differences, the "$" form of the personal
// texts, the keys written always because the readers would not give their
// value back, the refused references, and homes with drawings in whole files
// against hand-checked fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/dorv/write/dwsections.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "dwwritetest.h"
#include "model/aansluiting.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;
using namespace testing::dwwrite;

// The cable type of a new connection: D8.7 and D8.8 spell "TR" as "Tr".
std::string FreshCableType(const TKwTarget& Target) {
  const bool Tr = &Target == &TargetOf(D87) || &Target == &TargetOf(D88);
  return std::string("#ConnectionCableType Price:0 ") + (Tr ? "Tr" : "TR") + ":20 Frequency:50 \r\n";
}

// ---- The connection keys ----

TEST_F(DorvConnectionWriter, FreshConnectionPerTarget) {
  const TAansluiting* A = AddHome(20);
  const std::string D8X =
      "#X s_PE:True k_L1:1 k_L2:2 k_L3:3 Length:0 s_PEh_PEh:True s_Hh:True Phases:4 Sort:'Combi' "
      "Address:'$' PostalCode:'$' City:'$' \r\n";
  const std::string D87Text =
      "#X s_PE:True k1:1 k2:2 k3:3 Length:0 s_PEh_PEh:True s_Hh:True Phases:4 Sort:0 "
      "Address:'$' PostalCode:'$' City:'$' \r\n";
  for (const TKwTarget* T : kTargets)
    EXPECT_EQ(Parts(*T, *A), (T == &TargetOf(D87) ? D87Text : D8X) + FreshCableType(*T)) << TagOf(T->Version);

  // In [HOME] the name is in the "$" form, written always, and the
  // "#General " line has no "Profile".
  const std::string Section = Home(TargetOf(D812));
  EXPECT_EQ(Section.substr(0, 8), "[HOME]\r\n");
  EXPECT_EQ(Record(Section, "#General "),
            "#General Node:" + Ref(10) + " GUID:" + Ref(20) +
                " CreationTime:45292.25 Name:'$' s_L1:True s_L2:True s_L3:True s_N:True s_PE:True k_L1:1 k_L2:2 "
                "k_L3:3 Length:0 s_PEh_PEh:True s_Hh:True Phases:4 Sort:'Combi' Address:'$' PostalCode:'$' "
                "City:'$' ");
  EXPECT_TRUE(Has(Section, "\r\n" + FreshCableType(TargetOf(D812)) + "#Presentation Sheet:" + Ref(5))) << Section;
  EXPECT_TRUE(Section.ends_with("[]\r\n\r\n")) << Section;
}

TEST_F(DorvConnectionWriter, ConnectionKeysAndKNumbersZero) {
  TAansluiting* A = AddHome(20);
  A->k[2] = 0;
  A->Lengte = 12.5;
  A->Kabeltype->Naam = "4x10";
  A->Aardingsconfiguratie = "TN-C-S";
  A->s_Nh_PEh = true;
  A->s_PEh_a = true;
  A->Ra = 3;
  A->s_PEh_PEh = false;
  A->s_h1_h3 = true;
  A->s_h2_h4 = true;
  A->Fasen = 1;
  A->Soort = asWind;
  A->Aansluitwaarde = "3x25A";
  A->Iaardlek = 0.03;
  A->Risico = true;
  A->GX = 1;
  A->GY = -2;
  A->GeoSerie.push_back(std::make_unique<TGeoPunt>());
  A->GeoSerie.back()->X = 7;
  const std::string Out = Parts(TargetOf(D89), *A);
  EXPECT_EQ(Record(Out, "#X "),
            "#X s_PE:True k_L1:1 k_L2:0 k_L3:3 Length:12.5 CableType:'4x10' EarthingConfiguration:'TN-C-S' "
            "s_Nh_PEh:True s_PEh_PEh:False s_PEh_e:True Re:3 s_Hh:True s_h1_h3:True s_h2_h4:True Phases:1 "
            "Sort:'Wind' ConnectionValue:'3x25A' Iearthleak:0.03 Risk:True GX:1 GY:-2 Address:'$' PostalCode:'$' "
            "City:'$' ");
  EXPECT_TRUE(Has(Out, "\r\n#ConnectionGeo Coordinates:'{(7 0) }' \r\n")) << Out;
  EXPECT_TRUE(Has(Parts(TargetOf(D87), *A), " k1:1 k2:0 k3:3 ")) << Parts(TargetOf(D87), *A);
  EXPECT_TRUE(Has(Parts(TargetOf(D87), *A), " Sort:6 "));
  // A kind without a word writes no key.
  A->Soort = static_cast<TAansluitingSoort>(9);
  EXPECT_FALSE(Has(Record(Parts(TargetOf(D812), *A), "#X "), "Sort"));
}

TEST_F(DorvConnectionWriter, HexadecimalPersonalTexts) {
  TAansluiting* A = AddHome(20);
  const struct {
    std::string Text, Written;
  } Cases[] = {{"AB", "'$4142'"},     {"", "'$'"},           {"a'b", "'$612762'"}, {"\xC3\xA9", "'$E9'"},
               {"\xE2\x82\xAC", "'$80'"}, {"\xC5\xA0", "'$8A'"}, {"Dorpsstraat 1", "'$446F7270737374726161742031'"}};
  for (const auto& C : Cases) {
    A->Naam = C.Text;
    A->Adres = C.Text;
    A->Postcode = C.Text;
    A->Woonplaats = C.Text;
    const std::string Line = Record(Home(TargetOf(D88)), "#General ");
    EXPECT_TRUE(Has(Line, " Name:" + C.Written + " ")) << Line;
    EXPECT_TRUE(Has(Line, " Address:" + C.Written + " PostalCode:" + C.Written + " City:" + C.Written + " "))
        << Line;
  }
  // Characters outside Windows-1252 keep the text plain, quoted like any
  // other name.
  A->Naam = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // Łódź
  A->Adres = "\xC5\x81'x";
  const std::string Line = Record(Home(TargetOf(D812)), "#General ");
  EXPECT_TRUE(Has(Line, " Name:'\xC5\x81\xC3\xB3\x64\xC5\xBA' ")) << Line;
  EXPECT_TRUE(Has(Line, " Address:'\xC5\x81_x' ")) << Line;
}

TEST_F(DorvConnectionWriter, ProtectionTypes) {
  TAansluiting* A = AddHome(20);
  EXPECT_FALSE(Has(Parts(TargetOf(D812), *A), "Protection"));
  auto F = std::make_unique<TSmeltveiligheidType>();
  F->Inom = 35;
  A->Beveiligingtype = std::move(F);
  std::string Out = Parts(TargetOf(D812), *A);
  EXPECT_TRUE(Has(Out, " s_Hh:True ProtectionType:'' Phases:4 ")) << Out;
  EXPECT_TRUE(Out.ends_with(FreshCableType(TargetOf(D812)) + "#FuseType Inom:35 \r\n")) << Out;
  auto C = std::make_unique<TStroomType>();
  C->Naam = "relay";
  C->Inom = 5;
  A->Beveiligingtype = std::move(C);
  Out = Parts(TargetOf(D87), *A);
  EXPECT_TRUE(Has(Out, " ProtectionType:'relay' ")) << Out;
  EXPECT_TRUE(Out.ends_with(FreshCableType(TargetOf(D87)) + "#CurrentType Inom:5 \r\n")) << Out;
}

// ---- Load, GM, lighting, heat pump, generation ----

TEST_F(DorvConnectionWriter, LoadAndGenerationFollowThePhases) {
  TAansluiting* A = AddHome(20);
  A->Patroon = AddPatroon(30);
  A->Belasting.Aanwezig = true;
  A->Belasting.P1 = 1;
  A->Belasting.Pa = 3;
  A->Belasting.Qbc = 4;
  A->Opwekking.Aanwezig = true;
  A->Opwekking.GedragSoort = bgS;
  A->Opwekking.Q1 = 2;
  A->Opwekking.Patroon = nullptr;
  A->Opwekking.InschakelFrequentie = 5;
  const std::string P = " Profile:" + Ref(30) + " ";
  const struct {
    int8_t Fasen;
    const TKwTarget* Target;
    std::string Load, Generation;
  } Cases[] = {
      {3, &TargetOf(D812), "#Load P1:1 BehaviourSort:'I'" + P,
       "#Generation Q1:2 BehaviourSort:'S' Profile:" + kEmptyRef + " SwitchOnFrequency:5 "},
      {0, &TargetOf(D88), "#Load P1:1 BehaviourSort:'I'" + P,
       "#Generation Q1:2 BehaviourSort:'S' Profile:" + kEmptyRef + " SwitchOnFrequency:5 "},
      {4, &TargetOf(D89), "#Load Pa:3 Qbc:4 BehaviourSort:'I'" + P,
       "#Generation BehaviourSort:'S' Profile:" + kEmptyRef + " SwitchOnFrequency:5 "},
      {-1, &TargetOf(D87), "#Load Pa:3 Qbc:4" + P, "#Generation BehaviourSort:1 Profile:" + kEmptyRef +
                                                    " SwitchOnFrequency:5 "},
  };
  for (const auto& C : Cases) {
    A->Fasen = C.Fasen;
    const std::string Out = Parts(*C.Target, *A);
    EXPECT_EQ(Record(Out, "#Load "), C.Load) << int(C.Fasen);
    EXPECT_EQ(Record(Out, "#Generation "), C.Generation) << int(C.Fasen);
    EXPECT_LT(Out.find("#Load "), Out.find("#Generation "));
  }
}

TEST_F(DorvConnectionWriter, GMEntriesNameTheNumberOfTheirType) {
  TAansluiting* A = AddHome(20);
  AddGMType();
  TGMType* G = AddGMType();
  for (int I = 0; I < 3; ++I) {
    auto Item = std::make_unique<TGM>();
    Item->GMtype = G;
    Item->CosPhi = 0.9;
    Item->P = I;
    Item->KleinApparaatFasen = 1;
    Item->Afregelen = true;
    A->GMs.push_back(std::move(Item));
  }
  const struct {
    const TKwTarget* Target;
    std::string Tail;
  } Cases[] = {{&TargetOf(D87), ""},
               {&TargetOf(D88), "Phases:1 DownTuning:True "},
               {&TargetOf(D811), "SmallAppliancePhases:1 DownTuning:True "}};
  for (const auto& C : Cases) {
    const std::string Out = Parts(*C.Target, *A);
    EXPECT_TRUE(Out.ends_with(FreshCableType(*C.Target) + "#GM GMTypeNumber:2 Cos:0.9 " + C.Tail +
                              "\r\n#GM GMTypeNumber:2 P:1 Cos:0.9 " + C.Tail + "\r\n#GM GMTypeNumber:2 P:2 Cos:0.9 " +
                              C.Tail + "\r\n"))
        << Out;
  }
  // A GM type missing or not in the network's list fails the conversion,
  // naming the connection.
  TGMType Stray;
  Stray.Nr = 2;
  for (TGMType* Bad : {static_cast<TGMType*>(nullptr), &Stray}) {
    CheckedCast<TGM>(A->GMs.back().get())->GMtype = Bad;
    try {
      Parts(TargetOf(D812), *A);
      ADD_FAILURE();
    } catch (const EConvertError& E) {
      EXPECT_TRUE(Has(E.what(), GuidText(20))) << E.what();
    }
  }
}

TEST_F(DorvConnectionWriter, PublicLightingAndHeatPump) {
  TAansluiting* A = AddHome(20);
  A->OV.Aanwezig = true;
  A->Warmtepomp.Aanwezig = true;
  A->Warmtepomp.Patroon = AddPatroon(31);
  const std::string HP = "#Heatpump Sort:'Ground' HouseType:'Unknown' HouseArea:125 Cosnom:0.9 Profile:" +
                         Ref(31) + " \r\n";
  EXPECT_TRUE(Parts(TargetOf(D812), *A).ends_with(FreshCableType(TargetOf(D812)) + "#PL \r\n#PLType \r\n" + HP));
  A->OV.Aantal = 2;
  A->OV.Fasen = 4;
  A->OV.OVtype->Naam = "SOX";
  A->OV.OVtype->Cosnom = 0.5;
  A->Warmtepomp.Aantal = 1.5;
  A->Warmtepomp.Woningtype = wtAppartement;
  A->Warmtepomp.Woonoppervlakte = 0;
  A->Warmtepomp.Bouwjaar = 1990;
  const std::string Out = Parts(TargetOf(D89), *A);
  EXPECT_TRUE(Has(Out, "\r\n#PL NumberOf:2 Phases:4 PLType:'SOX' \r\n#PLType CosNom:0.5 \r\n")) << Out;
  EXPECT_EQ(Record(Out, "#Heatpump "), "#Heatpump NumberOf:1.5 Sort:'Ground' HouseType:'Apartment' HouseArea:0 "
                                       "HouseYear:1990 Cosnom:0.9 Profile:" + Ref(31) + " ");
  EXPECT_EQ(Record(Parts(TargetOf(D88), *A), "#Heatpump "),
            "#Heatpump NumberOf:1.5 Sort:'Ground' HouseType:'Apartment' HouseArea:0 Cosnom:0.9 Profile:" +
                Ref(31) + " ");
  EXPECT_EQ(Record(Parts(TargetOf(D87), *A), "#Heatpump "),
            "#Heatpump NumberOf:1.5 Sort:1 HouseType:5 HouseArea:0 Cosnom:0.9 Profile:" + Ref(31) + " ");
  A->Warmtepomp.Soort = wps1kW;
  A->Warmtepomp.Woningtype = static_cast<TWoningtype>(8);
  A->Warmtepomp.Patroon = nullptr;
  EXPECT_EQ(Record(Parts(TargetOf(D812), *A), "#Heatpump "),
            "#Heatpump NumberOf:1.5 Sort:'1 kW' HouseArea:0 HouseYear:1990 Cosnom:0.9 Profile:" + kEmptyRef + " ");
}

// ---- PV, wind turbine, battery, energy management ----

TEST_F(DorvConnectionWriter, PVAndWindTurbineWithAQReferenceOfZero) {
  TAansluiting* A = AddHome(20);
  A->PV.Aanwezig = true;
  A->PV.Inverter.Qregeling.Cosref = 0;
  A->PV.Inverter.Fasen = 3;
  A->Windmolen.Aanwezig = true;
  A->Windmolen.Inverter.Qregeling.Cosref = 0;
  A->Windmolen.Inverter.Fasen = 3;
  A->Windmolen.Inverter.RendementType.reset();
  const std::string Out = Parts(TargetOf(D812), *A);
  const std::string PV = Record(Out, "#PV ");
  EXPECT_TRUE(PV.starts_with("#PV Scaling:1000 Profile:")) << PV;
  EXPECT_TRUE(Has(PV, " Panel1Pnom:0 Panel1Orientation:180 Panel1Slope:30 Panel2Pnom:0 ")) << PV;
  EXPECT_TRUE(Has(PV, " Panel3Slope:30 ")) << PV;
  EXPECT_TRUE(Has(PV, " Phases:3 ")) << PV;
  EXPECT_TRUE(Has(PV, " PControlInput1:0.9 PControlOutput1:1 PControlInput2:1.1 PControlOutput2:1 "
                      "PControlInput3:0 PControlOutput3:0 PControlInput4:0 PControlOutput4:0 PControlInput5:0 "
                      "PControlOutput5:0 QControlNoPnoQ:True QControlInput1:1 QControlOutput1:0 ")) << PV;
  EXPECT_TRUE(PV.ends_with(" QControlOutput5:0 Intersection:1.5 Length:0 ")) << PV;
  const std::string Wind = Record(Out, "#WindTurbine ");
  EXPECT_TRUE(Wind.starts_with("#WindTurbine WindSpeed:11 Profile:")) << Wind;
  EXPECT_TRUE(Has(Wind, " EfficiencyType:'' Phases:3 QControlCosRef:0 QControlNoPnoQ:True QControlInput1:1 "))
      << Wind;
  EXPECT_EQ(Record(Out, "#WindTurbineInverterEfficiencyType "),
            "#WindTurbineInverterEfficiencyType Input1:0 Output1:0 Input2:0 Output2:0 Input3:0 Output3:0 "
            "Input4:0 Output4:0 Input5:0 Output5:0 ");
  EXPECT_LT(Out.find("#PVInverterEfficiencyType "), Out.find("#WindTurbine "));
  EXPECT_TRUE(Out.ends_with("Output5:0 \r\n"));
}

TEST_F(DorvConnectionWriter, BatteryRateAndEnergyManagement) {
  TAansluiting* A = AddHome(20);
  A->Accu.Aanwezig = true;
  A->Accu.Capaciteit = 10;
  A->Accu.Inverter.Snom = 5;
  A->Accu.Patroon = AddPatroon(32);
  std::string Out = Parts(TargetOf(D811), *A);
  EXPECT_EQ(Record(Out, "#Battery "), "#Battery StateOfCharge:50 Profile:" + Ref(32) +
                                          " Capacity:10 Crate:0.5 InverterSnom:5 ChargeEfficiencyType:'" +
                                          A->Accu.Inverter.OplaadRendementType->Naam +
                                          "' DischargeEfficiencyType:'" +
                                          A->Accu.Inverter.OntlaadRendementType->Naam + "' InverterCosRef:1 ");
  EXPECT_LT(Out.find("#BatteryChargeEfficiency "), Out.find("#BatteryDischargeEfficiency "));
  // A capacity of 0 has no rate; nothing not finite reaches the file.
  A->Accu.Capaciteit = 0;
  for (const TKwTarget* T : kTargets) {
    Out = Parts(*T, *A);
    EXPECT_FALSE(Has(Out, "Crate") || Has(Out, "inf") || Has(Out, "nan")) << Out;
  }

  // Only energy management present.
  A->Accu.Aanwezig = false;
  A->HEMS.Aanwezig = true;
  const struct {
    THemsRegime Regime;
    double P2;
    const TKwTarget* Target;
    std::string Record;
  } Cases[] = {
      {hrEigenStroomEerst, 0, &TargetOf(D812), "#HEMS Regime:'OwnFirst' Parameter1:60 Parameter2:0 Parameter3:0 "},
      {hrAverechts, 2, &TargetOf(D88), "#HEMS Regime:'Counterproductive' Parameter1:60 Parameter2:2 Parameter3:0 "},
      {static_cast<THemsRegime>(9), 0, &TargetOf(D89), "#HEMS Parameter1:60 Parameter2:0 Parameter3:0 "},
      {hrEigenStroomEerst, 0, &TargetOf(D87), "#HEMS Parameter1:60 "},
      {hrTimeaZomer, 2, &TargetOf(D87), "#HEMS Regime:6 Parameter1:60 Parameter2:2 "},
      {hrAverechts, 0, &TargetOf(D87), "#HEMS Parameter1:60 "},
  };
  for (const auto& C : Cases) {
    A->HEMS.Regime = C.Regime;
    A->HEMS.Parameter[2] = C.P2;
    Out = Parts(*C.Target, *A);
    EXPECT_TRUE(Out.ends_with(FreshCableType(*C.Target) + C.Record + "\r\n")) << Out;
  }
}

// ---- Along a cable ----

TEST_F(DorvConnectionWriter, ConnectionGroupsAlongACable) {
  Net->KnoopLijst.push_back(std::make_unique<TKnooppunt>());
  TKnooppunt* Second = Net->KnoopLijst.back().get();
  Second->GUID = Guid(11);
  Second->Presentaties.push_back(testing::NewDrawnPresentation<TKnooppuntPresentatie>(Sheet));
  auto K = std::make_unique<TKabel>();
  K->GUID = Guid(40);
  K->Naam = "c";
  K->FirstKnoop = Node;
  K->SecKnoop = Second;
  auto P = testing::NewDrawnPresentation<TTakPresentatie>(Sheet);
  P->FirstKnooppuntPresentatie = CheckedCast<TKnooppuntPresentatie>(Node->Presentaties.front().get());
  P->SecKnooppuntPresentatie = CheckedCast<TKnooppuntPresentatie>(Second->Presentaties.front().get());
  K->Presentaties.push_back(std::move(P));
  TKabel* Cable = K.get();
  Net->TakLijst.push_back(std::move(K));
  for (int16_t I = 1; I <= 2; ++I) {
    TOwned<TKabelAansluiting> G = CreateKabelAansluiting(Cable);
    G->EersteAfstand = I;
    G->TussenAfstand = 2;
    G->ResterendeAfstand = 3;
    G->Aantal = 4;
    G->Aansluiting->Naam = I == 1 ? "" : "a'b";
    G->Aansluiting->Adres = "A";
    Cable->Aansluitingen.push_back(std::move(G));
  }
  const std::string Line =
      "s_PE:True k_L1:1 k_L2:2 k_L3:3 Length:0 s_PEh_PEh:True s_Hh:True Phases:4 Sort:'Combi' Address:'$41' "
      "PostalCode:'$' City:'$' \r\n" +
      FreshCableType(TargetOf(D88));
  const std::string Switches = " s_L1:True s_L2:True s_L3:True s_N:True ";
  const std::string Out = Cables(TargetOf(D88));
  EXPECT_TRUE(Has(Out, "#CableConnections FirstDistance:1 BetweenDistance:2 RemainingDistance:3 NumberOf:4 \r\n"
                       "#CableConnection Name:''" + Switches + Line +
                       "#CableConnections FirstDistance:2 BetweenDistance:2 RemainingDistance:3 NumberOf:4 \r\n"
                       "#CableConnection Name:'a_b'" + Switches + Line + "#Presentation "))
      << Out;
  EXPECT_TRUE(Has(Cables(TargetOf(D87)), "#CableConnections FirstDistance:1 BetweenDistance:2 NumberOf:4 \r\n"));
  // A group without its home connection fails the conversion, naming the
  // cable.
  Cable->Aansluitingen.back()->Aansluiting.reset();
  try {
    Cables(TargetOf(D812));
    ADD_FAILURE();
  } catch (const EConvertError& E) {
    EXPECT_TRUE(Has(E.what(), GuidText(40))) << E.what();
  }
}

// ---- Whole files ----

TEST_F(DorvDrawingWriter, HomesAndDrawingsThroughTheSaveEntries) {
  TAansluiting* A = AddHome(20);
  A->Naam = "AB";
  A->Belasting.Aanwezig = true;
  A->Patroon = AddPatroon(30);
  A->Belasting.Pa = 1;
  // The GM entry names the second GM type, whose stale number the save
  // renumbers before the connection is composed.
  AddGMType();
  TGMType* G = AddGMType();
  G->Naam = "g";
  G->DefaultCosPhi = 0.95;
  G->Nr = 7;
  auto Item = std::make_unique<TGM>();
  Item->GMtype = G;
  Item->CosPhi = 0.9;
  A->GMs.push_back(std::move(Item));
  Draw<TTekstPresentatie>(Add(Net->TekstLijst, 60))->X = 5;
  Draw<TKaderPresentatie>(Add(Net->KaderLijst, 61))->AfbeeldingGrootte = 100;
  Draw<TLegendaPresentatie>(Add(Net->LegendaLijst, 62))->X2 = 50;
  const fs::path Dir = fs::path(::testing::TempDir()) / "dorv_homes";
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const std::string Out = (Dir / "out.dnf").string();
  for (const std::string Tag : {"D8.7", "D8.12"}) {
    if (Tag == "D8.7")
      ASSERT_TRUE(SaveToVersion(*Net, Out, 87, false));
    else
      ASSERT_TRUE(saveD8X::SaveNetwerk(*Net, Out, Tag, false));
    std::string Bytes;
    ASSERT_TRUE(ReadWholeFile(Out, Bytes));
    EXPECT_EQ(Bytes, Fixture("homes_and_drawings_" + Tag + ".dnf")) << Tag;
  }
  fs::remove_all(Dir);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
