// Defaults of the calculation settings, and the codes of the calculation
// kinds and the texts of the fault kinds that files hold.
#include "model/calc.h"

#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

#include "model/product_defaults.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fills a settings record with start values, and turns fault kinds and calculation kinds into the
// strings held in files and back. The fill assigns field by field without clearing the record
// first, so a field it does not assign, such as SA_Omschakeltijdmax, keeps what it held. Fault
// kinds have one source for both directions, the switch in FaultSoortWord. Calculation kinds have
// two, the switch in BerekeningCode for writing and the table kCodeKinds for reading, which must
// be kept in step by hand. Some calculation kinds share a code, so writing and reading back can
// give another kind.
void InitCalculationOptions(TCalculationOptions& o) {
  // General and limits.
  o.Sbase = productdata::kSbase;
  o.Frequentie = 50.0;
  // Comes from productdata, as Sbase does, so a different value for one product belongs there and
  // not here.
  o.GeleiderTemperatuurToepassen = productdata::kGeleiderTemperatuurToepassen;
  o.GeleiderTemperatuur_GPLK = 30;
  o.GeleiderTemperatuur_NonGPLK = 40;
  o.GeleiderTemperatuur_Verbinding = 40;
  o.LinkImpedantie = 2;
  o.Dorv_WarmteWeerstand = 1.0;
  o.Umin_HS = 0.98;
  o.Umax_HS = 1.08;
  o.Umin_TS = 0.95;
  o.Umax_TS = 1.05;
  // Both entries of each MS pair start equal, so whichever of the two is used gives the same limit
  // until one is changed.
  o.Umin_MS = {0.95, 0.95};
  o.Umax_MS = {1.05, 1.05};
  o.dUmax_MS = {0, 0};
  o.Uminmax_MS_selected = 1;
  o.Umin_LS = 0.9;
  o.Umax_LS = 1.06;
  o.Bmax_GPLK = 100;
  o.Bmax_NonGPLK = 100;
  o.Bmax_Verbindingen = 100;
  o.Bmax_Trafos = 100;
  o.Bmax_Machines = 105;
  // The winter limits are separate fields that start equal to the five above; a new default for
  // the whole year has to be set in both groups.
  o.Bmax_winter_GPLK = 100;
  o.Bmax_winter_NonGPLK = 100;
  o.Bmax_winter_Verbindingen = 100;
  o.Bmax_winter_Trafos = 100;
  o.Bmax_winter_Machines = 105;
  o.Uminmin_HS = 0.9;
  o.Umaxmax_HS = 1.1;
  o.Uminmin_TS = 0.9;
  o.Umaxmax_TS = 1.1;
  o.Uminmin_MS = {0.9, 0.9};
  o.Umaxmax_MS = {1.1, 1.1};
  o.dUmaxmax_MS = {0, 0};
  o.Uminminmaxmax_MS_selected = 1;
  // The LS pair does not widen: 0.9 and 1.06 repeat Umin_LS and Umax_LS, while the HS, TS and MS
  // limits move outwards here, for example from 0.95 and 1.05 to 0.9 and 1.1 for TS.
  o.Uminmin_LS = 0.9;
  o.Umaxmax_LS = 1.06;
  o.Bmaxmax_GPLK = 120;
  o.Bmaxmax_NonGPLK = 120;
  o.Bmaxmax_Verbindingen = 120;
  o.Bmaxmax_Trafos = 120;
  o.Bmaxmax_Machines = 120;
  o.Bmaxmax_winter_GPLK = 120;
  o.Bmaxmax_winter_NonGPLK = 120;
  o.Bmaxmax_winter_Verbindingen = 120;
  o.Bmaxmax_winter_Trafos = 120;
  o.Bmaxmax_winter_Machines = 120;

  // Day-part presets.
  o.PresetNamen = {"Nacht", "Ochtend", "Middag", "Avond", "", "", ""};
  // Row n goes with name n of PresetNamen, so names and rows must be reordered together. The last
  // three rows belong to the empty names and hold 100 throughout.
  o.PresetPercentages = {{{100, 25, 0, 100, 0},
                          {50, 75, 50, 50, 0},
                          {0, 50, 100, 50, -50},
                          {0, 100, 0, 0, 50},
                          {100, 100, 100, 100, 100},
                          {100, 100, 100, 100, 100},
                          {100, 100, 100, 100, 100}}};
  // Assigning an empty initializer resets the field to its default state, so values from an
  // earlier use of the record do not survive; NA_FoutsoortAandeel is reset the same way.
  o.PresetTraforegelingtaktiek = {};

  // Load flow.
  o.LF_DebugNiveau = 0;
  o.LF_MaxNRiter = 15;
  o.LF_GSiter = 2;
  o.LF_Nauwkeurigheid = 0.00001;
  o.LF_DivergentieFactor = 100;
  o.LF_EilandX = 0.5;
  o.LF_GeenGenQCheck = false;
  o.LF_AlleenP = false;
  o.LF_ElimineerLinks = false;
  o.LF_ContinuTrapstanden = false;

  // Costs: the four entries of each array alike.
  o.KST_TB_HS.fill(1000);
  o.KST_TB_TS.fill(850);
  o.KST_TB_MS.fill(750);
  o.KST_TB_LS.fill(500);
  o.KST_VerliesFactor_HS.fill(0.35);
  o.KST_VerliesFactor_TS.fill(0.3);
  o.KST_VerliesFactor_MS.fill(0.25);
  o.KST_VerliesFactor_LS.fill(0.2);
  o.KST_kWh_HS.fill(0.1);
  o.KST_kWh_TS.fill(0.1);
  o.KST_kWh_MS.fill(0.1);
  o.KST_kWh_LS.fill(0.1);

  // Reliability.
  o.B_Tsignaleren_kort = 0;
  o.B_Tsignaleren_lang = 5;
  o.B_Tstoringsploeg = 30;
  o.B_Tlokaliseren_kort = 0;
  o.B_Tlokaliseren_lang = 30;
  o.B_Lokaliseren = 0;
  o.B_TlokaliserenSequ_lang = 100;
  o.B_TlokaliserenSequStations = 10;
  o.B_TlokaliserenBinair_lang = 60;
  o.B_TlokaliserenBinairStations = 10;
  o.B_Tisoleren_kort = 5;
  o.B_Tisoleren_lang = 15;
  o.B_Tverschakelen_kort = 5;
  o.B_Tverschakelen_lang = 15;
  o.B_Tnoodstroom = 120;
  o.B_NoodstroomMaxS = 250;
  o.B_NoodstroomMaxV = 1.0;
  o.B_Snel = false;
  o.B_Faalfrequentie_GPLK = 0;
  o.B_Faalfrequentie_NonGPLK = 0;
  o.B_Faalfrequentie_Mof = 0;

  // Protection, IEC 61363 and arc flash.
  o.V_Kabeliteraties = 0;
  o.V_NabijKnooppunten = false;
  o.V_Foutweerstanden = 0;
  o.V_Foutweerstand = 0;
  o.V_Staffeltijd = 0;
  o.V_ElementBeveiligingen = false;
  o.IEC61363_t1 = 1;
  o.IEC61363_t2 = 2;
  o.IEC61363_t3 = 3;
  o.IEC61363_t4 = 4;
  o.IEC61363_t5 = 5;
  o.IEC61363_InitType = 0;
  o.IEC61363_ForceerIkd = true;
  o.IEC61363_GebruikIKd = true;
  o.IEC61363_TerugvoedingOmvormers = true;
  o.IEC61363_WarningsOn = true;
  o.Vlamboog_Norm = vbnIEEE1584_2018;
  o.Vlamboog_TeHoog = 4;
  o.Vlamboog_VeelTeHoog = 9;

  // Network analysis, protection analysis, fault analysis, protection settings.
  o.NA_Kabeliteraties = 0;
  o.NA_NabijKnooppunten = false;
  o.NA_FoutsoortAandeel = {};
  o.BA_NulOhm = true;
  o.BA_ExtraFout = true;
  o.BA_ExtraFoutweerstand = 1.0;
  o.BA_ExtraNonKabelFout = true;
  o.BA_ExtraNonKabelFoutweerstand = 3.0;
  o.BA_WeigerNivo = 0;
  o.BA_Max_Tijd_Knooppunt_w0 = 0;
  o.BA_Max_Tijd_Tak_w0 = 0;
  o.BA_Max_Tijd_w1 = 0;
  o.BA_Max_Tijd_w2 = 0;
  o.BA_Rapporteren = 255;
  o.SA_Omschakelingen = 3;
  o.SA_OmschakelGrenzen = bsNormaal;
  // SA_Omschakeltijdmax has no default.
  o.SA_NegeerOverbelasting = false;
  o.SA_NegeerOnderspanning = false;
  o.SA_NegeerOverspanning = false;
  o.SA_NegeerNetdeelgrensSchakelen = false;
  o.SA_GeenEilandKnooppunten = false;
  o.SA_Beoordelingsprioriteit = 0;
  o.SA_Interesses = 24;
  o.BC_p = 2;
  o.BC_Staffeltijd = 0.3;
  o.BC_InstelformulierenMap = "C:\\instelformulieren";  // blank setting forms
  // Both folders are stored without a closing backslash, so code that appends a file name has to
  // supply the separator.
  o.BC_InstelformulierenUitvoerMap = "C:\\temp\\instelformulieren";

  // Cyclic rating, low-voltage network load, repeated load flow.
  o.Cyclus_Cable_Lay = clBurriedAvoidDrying;
  o.Cyclus_Cable_OndergrondseOmgevingstemperatuur = 15;
  o.Cyclus_Cable_MaximaleBuitenmantelTemperatuur = 45;
  o.Cyclus_Cable_GelijkbelasteCircuits = false;
  o.Cyclus_Cable_Warmtediffusiviteit = 5e-7;
  o.Cyclus_Trafo_VasteLuchttemperatuur = false;
  o.Cyclus_Trafo_MinimaleLuchttemperatuur = -5;
  o.Cyclus_Trafo_MaximaleLuchttemperatuur = 30;
  // The dates are day counts from 30 December 1899. The one below is 181 higher, which is 31 + 28
  // + 31 + 30 + 31 + 30, the days of January to June 2026.
  o.Cyclus_Trafo_MinimaleLuchttemperatuurDatum = 46023;  // 1 January 2026
  o.Cyclus_Trafo_MaximaleLuchttemperatuurDatum = 46204;  // 1 July 2026
  o.Cyclus_Trafo_DeLuchttemperatuur = 20;
  o.Cyclus_Trafo_MaximaleHotspotTemperatuur = 120;
  o.Cyclus_Trafo_MaximaleTopOlieTemperatuur = 105;
  o.LS_PrijsKWhVerlies = 0.1;
  o.LS_PrijsKWVerlies = 0;
  o.LS_BedrijfstijdBelastingVerlies = 3000;
  o.LS_BedrijfstijdOpwekkingVerlies = 300;
  // These two limits are absolute figures, while Umin_LS and Umax_LS are factors around 1, so a
  // value cannot be copied from one pair to the other without scaling.
  o.LS_Umin = 207;
  o.LS_Umax = 253;
  o.LS_Bmax_Kabels = 100;
  o.LS_Bmax_Trafos = 100;
  o.LS_PmaxBijNetbewustLaden = 3.5;
  o.LF9_AantalLoadflows = 200;
  o.LF9_MaxwaardePercentiel = 95;
  o.LF9_GMZonderAfkappingen = false;
  o.LS_DefaultNetbewustLaden = false;
  o.LS_DefaultInvertersNietUitschakelen = false;
  o.LS_DefaultPiekmomenten = dnpNetwerkbreed;

  // Touch voltage, short circuit, voltage quality, mesh opening.
  o.AV_GeleiderTemperatuurDikkekabel = 30;
  o.AV_GeleiderTemperatuurDunnekabel = 30;
  o.AV_Foutfase = 1;
  o.AV_Boogweerstand = 0;
  o.AV_Schoeiselweerstand = 0;
  o.AV_Aanraakwijze = 22;
  o.AV_UaRmCurve = 5;
  o.AV_ItgCurve = "66 V, 5 s";
  o.AV_ItgRisicoCurve = "25 V, 5 s";
  o.Kortsluiting_GeleiderTemperatuurDikkekabel = 20;
  o.Kortsluiting_GeleiderTemperatuurDunnekabel = 20;
  o.Kortsluiting_KabelResolutie = 0;
  o.Kortsluiting_MaxFoutTijd = 5;
  o.Kortsluiting_AlleenLSNetveiligheid = false;
  // The SV arrays run in parallel: one position across them makes up one set. Only the first set
  // has nonzero figures, 3.5 and 0.472 in the asym fields and 11 and 0.283 in the sym fields.
  o.SV_SetNaam = {"", "", ""};
  o.SV_Faseasym = {true, true, true};
  o.SV_Pasym = {3.5, 0, 0};
  o.SV_Qasym = {0, 0, 0};
  o.SV_MaxDipasym = {0, 0, 0};
  o.SV_MaxImpedantieasym = {0.472, 0, 0};
  o.SV_Psym = {11, 0, 0};
  o.SV_Qsym = {0, 0, 0};
  o.SV_MaxDipsym = {0, 0, 0};
  o.SV_MaxImpedantiesym = {0.283, 0, 0};
  o.Ontmazen_KnippenVoorTrekken = false;
}

namespace {

// The text of each fault kind; a byte that is no kind has the empty text.
const char* FaultSoortWord(TFaultSoort soort) {
  // There is no default case, so a compiler that checks switches over enums can report a kind that
  // was left out. The texts must differ from each other, because TextToFaultSoort returns the
  // first kind whose text matches.
  switch (soort) {
    case fGeen: return "";
    case a0: return "a-0";
    case b0: return "b-0";
    case c0: return "c-0";
    case ab: return "a-b";
    case ac: return "a-c";
    case bc: return "b-c";
    case ab0: return "a-b-0";
    case ac0: return "a-c-0";
    case bc0: return "b-c-0";
    case abc: return "a-b-c";
    case abc0: return "a-b-c-0";
    // The zero follows each phase here, which keeps this text apart from "a-b-c-0" of abc0.
    case a0b0c0: return "a0-b0-c0";
    case Oa: return "Oa";
    case Ob: return "Ob";
    case Oc: return "Oc";
    case Oab: return "Oab";
    case Oac: return "Oac";
    case Obc: return "Obc";
    case Oabc: return "Oabc";
  }
  return "";
}

// The code written for each calculation kind; nullptr for a kind without a
// code and for a byte that is no kind.
const char* BerekeningCode(TBerekening berekening) {
  switch (berekening) {
    // Shares "NO" with bNO, so a written bGeen is read back as bNO.
    case bGeen: return "NO";
    case bLF: return "LF";
    case bMLF: return "NB";
    case bALF: return "ALF";
    case bIEC: return "IEC";
    // The code does not follow the enumerator's name: "FA" is the code of bSA further down, so
    // exchanging the two would make existing files read as the other calculation.
    case bFA: return "SEQU";
    case bKST: return "CST";
    case bB: return "REL";
    case bVsf: return "PROTSF";
    case bVsim: return "PROTSIM";
    case bVSel: return "PROTSEL";
    // Shares "HLF" with b9H and is read back as b9H.
    case bHlf: return "HLF";
    case bHsw: return "HSWEEP";
    case bHtf: return "HTF";
    case bDyn: return "DYN";
    case bStab: return "STAB";
    case bIEC363: return "IEC363";
    case bArc: return "ARC";
    case bSD: return "VD";
    case bBA: return "PA";
    case bBValtur: return "VALTUR";
    case bBOmbrel: return "OMBREL";
    case bSA: return "FA";
    case bNO: return "NO";
    case bLS: return "NET";
    case bDorv: return "DORV";
    case bKRT: return "SC";
    case bSV: return "VQ";
    // Shares "LF" with bLF; which of the kinds is read back depends on productdata::kCodeLF.
    case b9LF: return "LF";
    case b9H: return "HLF";
    case bFl: return "FL";
    case bMacro: return "M";
    case bZandu: return "FL";
    case bKwirl: return "PM";
    case bGC: return "GC";
    case bSS: return "FS";
    case bMon: return "MON";
    // Giving one of these kinds a code takes a row in kCodeKinds as well; with the case alone, the
    // code would be written but read back as bGeen.
    case bOm:
    case bAlles:
    case bNT:
    case bPGM:
    case bFD:
    case bSC:
    case bASel:
    case bRC:
    case bQLF:
    case bQFA:
    case bQ9LF:
    case bQSV: return nullptr;
  }
  return nullptr;
}

// Kind read for each code. A code that two kinds write reads as one of them:
// "NO" as bNO, "HLF" as b9H; "LF" and "FL" as the product says.
constexpr std::pair<const char*, TBerekening> kCodeKinds[] = {
    {"NO", bNO},         {"LF", productdata::kCodeLF}, {"NB", bMLF},       {"ALF", bALF},
    {"IEC", bIEC},       {"SEQU", bFA},                {"CST", bKST},      {"REL", bB},
    {"PROTSF", bVsf},    {"PROTSIM", bVsim},           {"PROTSEL", bVSel}, {"HLF", b9H},
    {"HSWEEP", bHsw},    {"HTF", bHtf},                {"DYN", bDyn},      {"STAB", bStab},
    {"IEC363", bIEC363}, {"ARC", bArc},                {"VD", bSD},        {"PA", bBA},
    {"VALTUR", bBValtur}, {"OMBREL", bBOmbrel},        {"FA", bSA},        {"NET", bLS},
    {"DORV", bDorv},     {"SC", bKRT},                 {"VQ", bSV},        {"FL", productdata::kCodeFL},
    {"M", bMacro},       {"PM", bKwirl},               {"GC", bGC},        {"FS", bSS},
    {"MON", bMon},
};

}  // namespace

// Replaces the text in every case, so fGeen empties it. BerekeningToCode differs: it can leave the
// text alone.
void FaultSoortToText(std::string& text, TFaultSoort soort) { text = FaultSoortWord(soort); }

// Finds the kind by trying the writer's own texts, so a case added to FaultSoortWord can be read
// without a second table. "a-b-0" gives ab0, while "b-a" is no kind's text and gives fGeen.
TFaultSoort TextToFaultSoort(std::string_view text) {
  // Every byte is tried, so a kind is read by the text its case writes.
  // fGeen's empty text needs no match of its own: no match gives fGeen too.
  for (int i = 1; i <= std::numeric_limits<uint8_t>::max(); ++i) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    const auto soort = static_cast<TFaultSoort>(i);
    const std::string_view word = FaultSoortWord(soort);
    // Without the test for an empty word, an empty text would match the first value that has no
    // text, and a byte that is no kind could be returned.
    if (!word.empty() && SameTextAscii(text, word)) return soort;
  }
  // Empty and unknown texts end here alike, so a caller that must tell them apart has to look at
  // the text itself.
  return fGeen;
}

// For a kind without a code the text keeps its old content. A caller that reuses one string must
// clear it first, or the previous kind's code is still there.
void BerekeningToCode(std::string& text, TBerekening berekening) {
  if (const char* code = BerekeningCode(berekening)) text = code;
}

TBerekening CodeToBerekening(std::string_view code) {
  // Only the input is folded, so "lf" finds "LF"; a row of kCodeKinds with a lower-case letter
  // would never match.
  const std::string upper = AsciiUpperCase(code);
  for (const auto& [c, kind] : kCodeKinds) {
    // Comparing a std::string with a const char* compares the characters, not the addresses. The
    // first matching row wins, so a second row with the same code would have no effect.
    if (upper == c) return kind;
  }
  // Reached only when no row matched; the code "NO" does not come here, as it has its own row and
  // gives bNO.
  return bGeen;
}

}  // namespace norvath::inline NORVATH_PRODUCT
