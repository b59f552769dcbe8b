// The calculation side of the model: calculation kinds and their variants,
// the calculation case of a network, the calculation settings record with the
// routine that sets its defaults, and the fault kinds with the code tables that
// files use for both. Include "model/data.h", not this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// Calculation kind. Files name it by the codes of BerekeningToCode.
enum TBerekening : uint8_t {
  bGeen = 0,
  bLF = 1,
  bMLF = 2,
  bALF = 3,
  bIEC = 4,
  bFA = 5,
  bKST = 6,
  bB = 7,
  bVsf = 8,
  bVsim = 9,
  bVSel = 10,
  bHlf = 11,
  bHsw = 12,
  bHtf = 13,
  bDyn = 14,
  bStab = 15,
  bIEC363 = 16,
  bArc = 17,
  bSD = 18,
  bBA = 19,
  bBValtur = 20,
  bBOmbrel = 21,
  bSA = 22,
  bOm = 23,
  bNO = 24,
  bLS = 25,
  bDorv = 26,
  bKRT = 27,
  bSV = 28,
  b9LF = 29,
  b9H = 30,
  bFl = 31,
  bAlles = 32,
  bMacro = 33,
  bZandu = 34,
  bKwirl = 35,
  bGC = 36,
  bSS = 37,
  bMon = 38,
  bNT = 39,
  bPGM = 40,
  bFD = 41,
  bSC = 42,
  bASel = 43,
  bRC = 44,
  bQLF = 45,
  bQFA = 46,
  bQ9LF = 47,
  bQSV = 48,
};

// Which calculation results an object or the network holds.
using TBerekeningSet = TEnumSet<TBerekening>;

// The variant of a calculation.
enum TSubBerekening : uint8_t {
  sbGeen = 0,
  sbLF = 1,
  sbLFms = 2,
  sbLFn1 = 3,
  sbLFn2 = 4,
  sbLFp = 5,
  sbLFdd = 6,
  sbLFg = 7,
  sbIECFFFmax = 8,
  sbIECFEmax = 9,
  sbIECFFmax = 10,
  sbIECFFEmax = 11,
  sbIECFFFmin = 12,
  sbIECFEmin = 13,
  sbIECFFmin = 14,
  sbIECFFEmin = 15,
  sbSVa = 16,
  sbSVs = 17,
  sbSVas = 18,
  sbKwirl1 = 19,
  sbKwirl2 = 20,
  sbKwirl3 = 21,
  sbBElf = 22,
  sbBEa = 23,
  sbLS = 24,
  sbLSprofiel = 25,
};

enum TBerekeningSituatie : uint8_t {
  bsNormaal = 0,
  bsStoring = 1,
  bsNormaalWinter = 2,
  bsStoringWinter = 3,
};

enum TCableLay : uint8_t {
  clBurriedNoDrying = 0,
  clBurriedAvoidDrying = 1,
};

enum TVlamboogNorm : uint8_t {
  vbnIEEE1584_2002 = 0,
  vbnISSA = 1,
  vbnIEEE1584_2018 = 2,
};

enum TDorvNetbelastingPiekmomenten : uint8_t {
  dnpNetwerkbreed = 0,
  dnpOokPerMSR = 1,
  dnpOokPerRichting = 2,
};

enum TPreprocessorMethode : uint8_t {
  ppGeen = 0,
  ppVorige_week = 1,
  ppVorige_dag = 2,
  ppVorige_tijdstip = 3,
  ppGemiddelde = 4,
  ppReferentieprofiel = 5,
};

// Fault kind: the letters a, b and c name the conductors involved, 0 the earth,
// a leading O an open conductor. Files name it by the texts of FaultSoortToText.
enum TFaultSoort : uint8_t {
  fGeen = 0,
  a0 = 1,
  b0 = 2,
  c0 = 3,
  ab = 4,
  ac = 5,
  bc = 6,
  ab0 = 7,
  ac0 = 8,
  bc0 = 9,
  abc = 10,
  abc0 = 11,
  a0b0c0 = 12,
  Oa = 13,
  Ob = 14,
  Oc = 15,
  Oab = 16,
  Oac = 17,
  Obc = 18,
  Oabc = 19,
};

using TFaultSoortSet = TEnumSet<TFaultSoort>;

// A calculation case of a network ("[CASE]" section).
struct TCalcCase : TObject {
  std::string Naam;
  TDateTime Datum = 0;
  TBerekening Berekening = bGeen;
  TStringList Strings;  // the case's content lines
};

// Calculation settings. Voltage levels from highest to lowest: HS, TS, MS, LS.
// Members start zeroed; InitCalculationOptions sets the defaults.
struct TCalculationOptions {
  // General and limits.
  double Sbase = 0;
  double Frequentie = 0;
  bool GeleiderTemperatuurToepassen = false;
  int32_t GeleiderTemperatuur_GPLK = 0;
  int32_t GeleiderTemperatuur_NonGPLK = 0;
  int32_t GeleiderTemperatuur_Verbinding = 0;
  int32_t LinkImpedantie = 0;
  double Dorv_WarmteWeerstand = 0;
  double Umin_HS = 0;
  double Umax_HS = 0;
  double Umin_TS = 0;
  double Umax_TS = 0;
  std::array<double, 2> Umin_MS{};
  std::array<double, 2> Umax_MS{};
  std::array<double, 2> dUmax_MS{};
  int8_t Uminmax_MS_selected = 0;  // which of the two MS limit sets applies
  double Umin_LS = 0;
  double Umax_LS = 0;
  double Bmax_GPLK = 0;
  double Bmax_NonGPLK = 0;
  double Bmax_Verbindingen = 0;
  double Bmax_Trafos = 0;
  double Bmax_Machines = 0;
  double Bmax_winter_GPLK = 0;
  double Bmax_winter_NonGPLK = 0;
  double Bmax_winter_Verbindingen = 0;
  double Bmax_winter_Trafos = 0;
  double Bmax_winter_Machines = 0;
  double Uminmin_HS = 0;
  double Umaxmax_HS = 0;
  double Uminmin_TS = 0;
  double Umaxmax_TS = 0;
  std::array<double, 2> Uminmin_MS{};
  std::array<double, 2> Umaxmax_MS{};
  std::array<double, 2> dUmaxmax_MS{};
  int8_t Uminminmaxmax_MS_selected = 0;
  double Uminmin_LS = 0;
  double Umaxmax_LS = 0;
  double Bmaxmax_GPLK = 0;
  double Bmaxmax_NonGPLK = 0;
  double Bmaxmax_Verbindingen = 0;
  double Bmaxmax_Trafos = 0;
  double Bmaxmax_Machines = 0;
  double Bmaxmax_winter_GPLK = 0;
  double Bmaxmax_winter_NonGPLK = 0;
  double Bmaxmax_winter_Verbindingen = 0;
  double Bmaxmax_winter_Trafos = 0;
  double Bmaxmax_winter_Machines = 0;

  // Day-part presets.
  std::array<std::string, 7> PresetNamen;
  std::array<std::array<int32_t, 5>, 7> PresetPercentages{};
  std::array<int32_t, 7> PresetTraforegelingtaktiek{};

  // Load flow.
  int32_t LF_DebugNiveau = 0;
  int32_t LF_MaxNRiter = 0;
  int32_t LF_GSiter = 0;
  double LF_Nauwkeurigheid = 0;
  int32_t LF_DivergentieFactor = 0;
  double LF_EilandX = 0;
  bool LF_GeenGenQCheck = false;
  bool LF_AlleenP = false;
  bool LF_ElimineerLinks = false;
  bool LF_ContinuTrapstanden = false;

  // Costs.
  std::array<double, 4> KST_TB_HS{};
  std::array<double, 4> KST_TB_TS{};
  std::array<double, 4> KST_TB_MS{};
  std::array<double, 4> KST_TB_LS{};
  std::array<double, 4> KST_VerliesFactor_HS{};
  std::array<double, 4> KST_VerliesFactor_TS{};
  std::array<double, 4> KST_VerliesFactor_MS{};
  std::array<double, 4> KST_VerliesFactor_LS{};
  std::array<double, 4> KST_kWh_HS{};
  std::array<double, 4> KST_kWh_TS{};
  std::array<double, 4> KST_kWh_MS{};
  std::array<double, 4> KST_kWh_LS{};

  // Reliability.
  double B_Tsignaleren_kort = 0;
  double B_Tsignaleren_lang = 0;
  double B_Tstoringsploeg = 0;
  double B_Tlokaliseren_kort = 0;
  double B_Tlokaliseren_lang = 0;
  int32_t B_Lokaliseren = 0;
  double B_TlokaliserenSequ_lang = 0;
  int32_t B_TlokaliserenSequStations = 0;
  double B_TlokaliserenBinair_lang = 0;
  int32_t B_TlokaliserenBinairStations = 0;
  double B_Tisoleren_kort = 0;
  double B_Tisoleren_lang = 0;
  double B_Tverschakelen_kort = 0;
  double B_Tverschakelen_lang = 0;
  double B_Tnoodstroom = 0;
  double B_NoodstroomMaxS = 0;
  double B_NoodstroomMaxV = 0;
  bool B_Snel = false;
  double B_Faalfrequentie_GPLK = 0;
  double B_Faalfrequentie_NonGPLK = 0;
  double B_Faalfrequentie_Mof = 0;

  // Protection, IEC 61363 and arc flash.
  int32_t V_Kabeliteraties = 0;
  bool V_NabijKnooppunten = false;
  int32_t V_Foutweerstanden = 0;
  double V_Foutweerstand = 0;
  double V_Staffeltijd = 0;
  bool V_ElementBeveiligingen = false;
  double IEC61363_t1 = 0;
  double IEC61363_t2 = 0;
  double IEC61363_t3 = 0;
  double IEC61363_t4 = 0;
  double IEC61363_t5 = 0;
  int32_t IEC61363_InitType = 0;
  bool IEC61363_ForceerIkd = false;
  bool IEC61363_GebruikIKd = false;
  bool IEC61363_TerugvoedingOmvormers = false;
  bool IEC61363_WarningsOn = false;
  TVlamboogNorm Vlamboog_Norm = vbnIEEE1584_2002;
  uint8_t Vlamboog_TeHoog = 0;
  uint8_t Vlamboog_VeelTeHoog = 0;

  // Network analysis, protection analysis, fault analysis, protection settings.
  int32_t NA_Kabeliteraties = 0;
  bool NA_NabijKnooppunten = false;
  std::array<int32_t, 11> NA_FoutsoortAandeel{};
  bool BA_NulOhm = false;
  bool BA_ExtraFout = false;
  double BA_ExtraFoutweerstand = 0;
  bool BA_ExtraNonKabelFout = false;
  double BA_ExtraNonKabelFoutweerstand = 0;
  int32_t BA_WeigerNivo = 0;
  double BA_Max_Tijd_Knooppunt_w0 = 0;
  double BA_Max_Tijd_Tak_w0 = 0;
  double BA_Max_Tijd_w1 = 0;
  double BA_Max_Tijd_w2 = 0;
  int32_t BA_Rapporteren = 0;
  int32_t SA_Omschakelingen = 0;
  TBerekeningSituatie SA_OmschakelGrenzen = bsNormaal;
  int32_t SA_Omschakeltijdmax = 0;
  bool SA_NegeerOverbelasting = false;
  bool SA_NegeerOnderspanning = false;
  bool SA_NegeerOverspanning = false;
  bool SA_NegeerNetdeelgrensSchakelen = false;
  bool SA_GeenEilandKnooppunten = false;
  int32_t SA_Beoordelingsprioriteit = 0;
  int32_t SA_Interesses = 0;
  int32_t BC_p = 0;
  double BC_Staffeltijd = 0;
  std::string BC_InstelformulierenMap;
  std::string BC_InstelformulierenUitvoerMap;

  // Cyclic rating, low-voltage network load, repeated load flow.
  TCableLay Cyclus_Cable_Lay = clBurriedNoDrying;
  double Cyclus_Cable_OndergrondseOmgevingstemperatuur = 0;
  double Cyclus_Cable_MaximaleBuitenmantelTemperatuur = 0;
  bool Cyclus_Cable_GelijkbelasteCircuits = false;
  double Cyclus_Cable_Warmtediffusiviteit = 0;
  bool Cyclus_Trafo_VasteLuchttemperatuur = false;
  double Cyclus_Trafo_MinimaleLuchttemperatuur = 0;
  double Cyclus_Trafo_MaximaleLuchttemperatuur = 0;
  int32_t Cyclus_Trafo_MinimaleLuchttemperatuurDatum = 0;  // day number
  int32_t Cyclus_Trafo_MaximaleLuchttemperatuurDatum = 0;  // day number
  double Cyclus_Trafo_DeLuchttemperatuur = 0;
  double Cyclus_Trafo_MaximaleHotspotTemperatuur = 0;
  double Cyclus_Trafo_MaximaleTopOlieTemperatuur = 0;
  double LS_PrijsKWhVerlies = 0;
  double LS_PrijsKWVerlies = 0;
  double LS_BedrijfstijdBelastingVerlies = 0;
  double LS_BedrijfstijdOpwekkingVerlies = 0;
  double LS_Umin = 0;
  double LS_Umax = 0;
  double LS_Bmax_Kabels = 0;
  double LS_Bmax_Trafos = 0;
  double LS_PmaxBijNetbewustLaden = 0;
  int32_t LF9_AantalLoadflows = 0;
  int32_t LF9_MaxwaardePercentiel = 0;
  bool LF9_GMZonderAfkappingen = false;
  bool LS_DefaultNetbewustLaden = false;
  bool LS_DefaultInvertersNietUitschakelen = false;
  TDorvNetbelastingPiekmomenten LS_DefaultPiekmomenten = dnpNetwerkbreed;

  // Touch voltage, short circuit, voltage quality (three sets), mesh opening.
  int32_t AV_GeleiderTemperatuurDikkekabel = 0;
  int32_t AV_GeleiderTemperatuurDunnekabel = 0;
  uint8_t AV_Foutfase = 0;
  double AV_Boogweerstand = 0;
  double AV_Schoeiselweerstand = 0;
  int32_t AV_Aanraakwijze = 0;
  int32_t AV_UaRmCurve = 0;
  std::string AV_ItgCurve;
  std::string AV_ItgRisicoCurve;
  int32_t Kortsluiting_GeleiderTemperatuurDikkekabel = 0;
  int32_t Kortsluiting_GeleiderTemperatuurDunnekabel = 0;
  int32_t Kortsluiting_KabelResolutie = 0;
  double Kortsluiting_MaxFoutTijd = 0;
  bool Kortsluiting_AlleenLSNetveiligheid = false;
  std::array<std::string, 3> SV_SetNaam;
  std::array<bool, 3> SV_Faseasym{};
  std::array<double, 3> SV_Pasym{};
  std::array<double, 3> SV_Qasym{};
  std::array<double, 3> SV_MaxDipasym{};
  std::array<double, 3> SV_MaxImpedantieasym{};
  std::array<double, 3> SV_Psym{};
  std::array<double, 3> SV_Qsym{};
  std::array<double, 3> SV_MaxDipsym{};
  std::array<double, 3> SV_MaxImpedantiesym{};
  bool Ontmazen_KnippenVoorTrekken = false;
};

// Sets every default of the calculation settings; fields without a default
// keep their value (callers pass a zeroed record).
void InitCalculationOptions(TCalculationOptions& options);

// The text of a fault kind; fGeen gives the empty text.
void FaultSoortToText(std::string& text, TFaultSoort soort);
// The fault kind whose text equals the given one, ignoring case; the text is
// not trimmed. No match gives fGeen.
TFaultSoort TextToFaultSoort(std::string_view text);

// Sets text to the code of the calculation kind; a kind without a code leaves
// text unchanged.
void BerekeningToCode(std::string& text, TBerekening berekening);
// The calculation kind of a code, ignoring ASCII case; a code shared by two
// kinds reads as one of them. An unknown or empty code gives bGeen.
TBerekening CodeToBerekening(std::string_view code);

}  // namespace norvath::inline NORVATH_PRODUCT
