// The customer connections of the Dorv keyword readers: one reader of the
// connection keys and records serves [HOME], where each "#General" starts a
// connection that is an element of its node, and the connections along a
// cable, where "#CableConnections" starts a group with its dummy node and
// "#CableConnection" reads the connection's keys. What differs between the
// two is the record that starts the connection, the decoding of "Name", the
// finish and the registration; the library lookups take the connection's
// node, which along a cable is the group's dummy node.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "check/check.h"
#include "dorv/entry/dorvresolve.h"
#include "formats/common/kwelement.h"
#include "formats/dorv/read/kwaansluiting.h"
#include "formats/dorv/read/kwsections.h"
#include "formats/dorv/read/kwtypes.h"
#include "model/aansluiting.h"
#include "model/dorvzoek.h"
#include "platform/dorvutils.h"
#include "platform/text.h"
#include "typelib/alias.h"
#include "typelib/dorvtypen.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// The protection name of the latest record that read "ProtectionType", which
// "#FuseType" and "#CurrentType" give the type they fill. It is kept for the
// whole section: a type record before its connection's own record takes the
// name of the connection read before.
std::string& KeptProtectionName(TKwReader& R) {
  if (R.GeneralTexts.size() <= kConnectionProtectionNameText) R.GeneralTexts.resize(kConnectionProtectionNameText + 1);
  return R.GeneralTexts[kConnectionProtectionNameText];
}

// ---- Word keys: compared ignoring ASCII case; another word or no key keeps
// the field, without a message. 8.7 writes the enumeration's number instead:
// its low byte is stored as it comes, without a range test, and a missing
// key stores 0 ----

template <class TEnum>
struct TWord {
  std::string_view Word;
  TEnum Value;
};

template <class TEnum, size_t N>
void ReadWord(TRec& r, std::string_view Key, const TWord<TEnum> (&Words)[N], TEnum& Field) {
  const std::string text = DU::ReturnString(r.F(), Key);
  for (const auto& w : Words) {
    if (SameTextAscii(text, w.Word)) {
      Field = w.Value;
      return;
    }
  }
}

// The word of Words from 8.8 on, the number's low byte in 8.7 (a value that
// is no integer is a bad value).
template <class TEnum, size_t N>
void ReadWordOrNumber(TRec& r, std::string_view Key, const TWord<TEnum> (&Words)[N], TEnum& Field) {
  if (r.R.AtLeast(D88))
    ReadWord(r, Key, Words, Field);
  else
    Field = static_cast<TEnum>(ReturnLowByte(r.F(), Key, r.Bad));
}

constexpr TWord<TAansluitingSoort> kSoortWords[] = {{"combi", asCombi}, {"smallcustomer", asKV},
                                                    {"largecustomer", asGV}, {"light", asOV},
                                                    {"charge", asLP},       {"pv", asPV},
                                                    {"wind", asWind}};
// "1 kw" with its blank.
constexpr TWord<TWarmtepompsoort> kWarmtepompWords[] = {{"1 kw", wps1kW}, {"ground", wpsGrond}, {"air", wpsLucht}};
constexpr TWord<TWoningtype> kWoningtypeWords[] = {{"unknown", wtOnbekend},       {"terraced", wtTussenWoning},
                                                   {"corner", wtHoekWoning},      {"semidetached", wtTweeOnderEenKapWoning},
                                                   {"detached", wtVrijstaandeWoning}, {"apartment", wtAppartement}};
constexpr TWord<THemsRegime> kRegimeWords[] = {
    {"ownfirst", hrEigenStroomEerst},          {"returnfirst", hrEerstTerugleveren},
    {"returnlater", hrLaterTerugleveren},      {"emptyinthemorning", hrDesMorgensLeeg},
    {"chargeovernight", hrDesNachtsOpladen},   {"timeawinter", hrTimeaWinter},
    {"timeasummer", hrTimeaZomer},             {"counterproductive", hrAverechts}};

// The phases of the small appliances of a GM item: "Phases" in 8.8 (8.7
// has no key).
constexpr TVersionKey kGMPhasesKey{"SmallAppliancePhases", "Phases", D89};
// The conductor numbers of the connection: "k1" to "k3" in 8.7.
constexpr TVersionKey kKKeys[] = {{"k_L1", "k1", D88}, {"k_L2", "k2", D88}, {"k_L3", "k3", D88}};

// ---- The connection's own keys, from "s_PE" to "City" ----

void ReadConnectionKeys(TRec& r, TAansluiting& A) {
  r.Bool("s_PE", A.s_PE);
  for (int32_t i = 1; i <= 3; ++i) r.Short(r.R.Key(kKKeys[i - 1]), A.k[i]);
  r.Dbl("Length", A.Lengte);
  ReadTypeNameByVoltage<TKabeltype>(
      r, "CableType", A.Kabeltype.get(), A,
      [](std::string_view Naam, double Unom) { return FindKabeltypeForUnom(Naam, Unom, false); }, CopyKabeltype);
  r.Text("EarthingConfiguration", A.Aardingsconfiguratie);
  r.Bool("s_Nh_PEh", A.s_Nh_PEh);
  r.Bool("s_PEh_PEh", A.s_PEh_PEh);
  r.Bool("s_PEh_e", A.s_PEh_a);
  r.Dbl("Re", A.Ra);
  r.Bool("s_Hh", A.s_Hh);
  r.Bool("s_h1_h3", A.s_h1_h3);
  r.Bool("s_h2_h4", A.s_h2_h4);
  std::string& protection = KeptProtectionName(r.R);
  protection = DU::ReturnString(r.F(), "ProtectionType");
  OfferProtectionType(protection, A.Knooppunt, A.Beveiligingtype);
  r.Short("Phases", A.Fasen);
  ReadWordOrNumber(r, "Sort", kSoortWords, A.Soort);
  r.Text("ConnectionValue", A.Aansluitwaarde);
  r.Dbl("Iearthleak", A.Iaardlek);
  r.Bool("Risk", A.Risico);
  r.Dbl("GX", A.GX);
  r.Dbl("GY", A.GY);
  // Always assigned: a missing key gives the empty text.
  A.Adres = DollarHexToText(DU::ReturnString(r.F(), "Address"));
  A.Postcode = DollarHexToText(DU::ReturnString(r.F(), "PostalCode"));
  A.Woonplaats = DollarHexToText(DU::ReturnString(r.F(), "City"));
}

// ---- The records behind the meter ----

// "#Load" and "#Generation": present from the record on; a single-phase
// connection (Fasen 0 to 3 at that moment) reads "P1" and "Q1", any other
// the per-phase and phase-to-phase powers, never both.
template <class TPart>
void ReadPowerRecord(TRec& r, const TAansluiting& A, TPart& P, TPatroon*& Patroon) {
  P.Aanwezig = true;
  if (A.Fasen >= 0 && A.Fasen <= 3) {
    r.Dbl("P1", P.P1);
    r.Dbl("Q1", P.Q1);
  } else {
    ReadPhasePowers(r, P);
  }
  if (r.R.AtLeast(D88))
    ReadBehaviourSort(r, P.GedragSoort);
  else
    P.GedragSoort = static_cast<TBelastingGedragSoort>(ReturnLowByte(r.F(), "BehaviourSort", r.Bad));
  r.RefOrKeep(r.R.Key(kDorvProfileKey), Patroon);
  r.Dbl("SwitchOnFrequency", P.InschakelFrequentie);
}

// "#GM": one more item, of the GM type with that number read so far (none
// for 0 or a number no type has, which the connection's check rejects; in
// 8.6 the type accepted under that number). 8.6 and 8.7 start the cos phi at
// the type's default and know neither the phases nor the two flags: their
// small appliances are on four phases. 8.6 has no "Cos".
void ReadGMRecord(TRec& r, TAansluiting& A) {
  auto gm = std::make_unique<TGM>();
  gm->CosPhi = 1;
  const int32_t nr = DU::ReturnInt(r.F(), "GMTypeNumber", r.Bad);
  gm->GMtype = r.R.Indexen ? GMTypeByNumber(*r.R.Indexen, nr) : FindGMTypeByNr(r.R.Netwerk, nr);
  r.Dbl("P", gm->P);
  const bool own = r.R.AtLeast(D88);
  if (!own && gm->GMtype != nullptr) gm->CosPhi = gm->GMtype->DefaultCosPhi;
  if (r.R.AtLeast(D87)) r.Dbl("Cos", gm->CosPhi);
  if (own) {
    r.Short(r.R.Key(kGMPhasesKey), gm->KleinApparaatFasen);
    r.Bool("NetawareCharging", gm->NetbewustLaden);
    r.Bool("DownTuning", gm->Afregelen);
  } else {
    gm->KleinApparaatFasen = 4;
  }
  A.GMs.push_back(std::move(gm));
}

void ReadHeatpumpRecord(TRec& r, TAansluitingWarmtepomp& W) {
  W.Aanwezig = true;
  r.Dbl("NumberOf", W.Aantal);
  ReadWordOrNumber(r, "Sort", kWarmtepompWords, W.Soort);
  ReadWordOrNumber(r, "HouseType", kWoningtypeWords, W.Woningtype);
  r.Dbl("HouseArea", W.Woonoppervlakte);
  if (r.R.AtLeast(D89)) r.Int("HouseYear", W.Bouwjaar);
  r.Dbl("Cosnom", W.Cosnom);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), W.Patroon);
}

// An efficiency type named by Key, offered to the library.
void ReadEfficiencyTypeName(TRec& r, std::string_view Key, const TOwned<TRendementType>& Type) {
  ReadTypeNameByName<TRendementType>(r, Key, Type.get(), FindRendementType, CopyRendementType);
}

// The inverter keys PV and wind turbine share, "InverterSnom" to "Uout".
template <class TInverter>
void ReadInverterHead(TRec& r, TInverter& I) {
  r.Dbl("InverterSnom", I.Snom);
  ReadEfficiencyTypeName(r, "EfficiencyType", I.RendementType);
  r.Short("Phases", I.Fasen);
  r.Dbl("Uout", I.Uuit);
}

void ReadQControl(TRec& r, TAansluitingQregeling& Q) {
  r.Short("QControlSort", Q.Soort);
  r.Dbl("QControlCosref", Q.Cosref);
  r.Bool("QControlNoPnoQ", Q.GeenPgeenQ);
  ReadCurvePoints(r, Q.Curve.Input, Q.Curve.Output, "QControl");
}

void ReadInverterCable(TRec& r, TAansluitingKabel& K) {
  r.Dbl("Intersection", K.Doorsnede);
  r.Dbl("Length", K.Lengte);
}

void ReadPVRecord(TRec& r, TAansluitingPV& PV) {
  PV.Aanwezig = true;
  r.Dbl("Scaling", PV.Schaling);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), PV.Patroon);
  ReadPanels(r, PV.Paneel);
  ReadInverterHead(r, PV.Inverter);
  r.Short("PControlSort", PV.Inverter.Pregeling.Soort);
  ReadCurvePoints(r, PV.Inverter.Pregeling.Curve.Input, PV.Inverter.Pregeling.Curve.Output, "PControl");
  ReadQControl(r, PV.Inverter.Qregeling);
  ReadInverterCable(r, PV.Kabel);
}

void ReadWindTurbineRecord(TRec& r, TAansluitingWindmolen& W) {
  W.Aanwezig = true;
  r.Dbl("WindSpeed", W.Windsnelheid);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), W.Patroon);
  r.Dbl("Pnom", W.Pnom);
  r.Short("Sort", W.Soort);
  ReadInverterHead(r, W.Inverter);
  ReadQControl(r, W.Inverter.Qregeling);
  ReadInverterCable(r, W.Kabel);
}

void ReadBatteryRecord(TRec& r, TAansluitingAccu& B) {
  B.Aanwezig = true;
  r.Dbl("Pref", B.Pref);
  r.Dbl("StateOfCharge", B.SoC);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), B.Patroon);
  r.Dbl("Capacity", B.Capaciteit);
  r.Short("Sort", B.Soort);
  r.Dbl("InverterSnom", B.Inverter.Snom);
  ReadEfficiencyTypeName(r, "ChargeEfficiencyType", B.Inverter.OplaadRendementType);
  ReadEfficiencyTypeName(r, "DischargeEfficiencyType", B.Inverter.OntlaadRendementType);
  r.Dbl("InverterCosref", B.Inverter.Cosref);
}

void ReadHEMSRecord(TRec& r, TAansluitingHEMS& H) {
  H.Aanwezig = true;
  ReadWordOrNumber(r, "Regime", kRegimeWords, H.Regime);
  for (int i = 1; i <= 3; ++i) r.Dbl(NumberedKey("Parameter", i), H.Parameter[i]);
}

// The records of a connection both places read; false for another tag. A
// record may repeat: each sets its presence again and overwrites what it
// names, "#GM" adds an item and "#ConnectionGeo" appends its points.
bool ReadConnectionRecord(TRec& r, std::string_view Tag, TAansluiting& A) {
  if (SameTextAscii(Tag, "#ConnectionCableType")) {
    ReadCableTypePart(r, *A.Kabeltype);
  } else if (SameTextAscii(Tag, "#FuseType")) {
    ReadFuseTypeIntoSlot(r, A.Beveiligingtype, KeptProtectionName(r.R));
  } else if (SameTextAscii(Tag, "#CurrentType")) {
    ReadCurrentTypeIntoSlot(r, A.Beveiligingtype, KeptProtectionName(r.R));
  } else if (SameTextAscii(Tag, "#ConnectionGeo")) {
    ReadCoordinates(r.F(), A.GeoSerie, r.R.Version.PointsUntilEmpty);
  } else if (SameTextAscii(Tag, "#Load")) {
    // The household load has no profile of its own: it is the connection's.
    ReadPowerRecord(r, A, A.Belasting, A.Patroon);
  } else if (SameTextAscii(Tag, "#GM")) {
    ReadGMRecord(r, A);
  } else if (SameTextAscii(Tag, "#PL")) {
    A.OV.Aanwezig = true;
    r.Small("NumberOf", A.OV.Aantal);
    r.Short("Phases", A.OV.Fasen);
    ReadTypeNameByName<TOVType>(r, "PLType", A.OV.OVtype.get(), FindOVType, CopyOVType);
  } else if (SameTextAscii(Tag, "#PLType")) {
    if (TOVType* t = A.OV.OVtype.get()) {
      r.Dbl("Unom", t->Unom);
      r.Dbl("Inom", t->Inom);
      r.Dbl("Cosnom", t->Cosnom);
    }
  } else if (r.R.AtLeast(D87) && SameTextAscii(Tag, "#Heatpump")) {  // 8.6 has no heat pumps
    ReadHeatpumpRecord(r, A.Warmtepomp);
  } else if (SameTextAscii(Tag, "#Generation")) {
    ReadPowerRecord(r, A, A.Opwekking, A.Opwekking.Patroon);
  } else if (SameTextAscii(Tag, "#PV")) {
    ReadPVRecord(r, A.PV);
  } else if (SameTextAscii(Tag, "#PVInverterEfficiencyType")) {
    ReadEfficiencyCurve(r, A.PV.Inverter.RendementType.get());
  } else if (SameTextAscii(Tag, "#WindTurbine")) {
    ReadWindTurbineRecord(r, A.Windmolen);
  } else if (SameTextAscii(Tag, "#WindTurbineInverterEfficiencyType")) {
    ReadEfficiencyCurve(r, A.Windmolen.Inverter.RendementType.get());
  } else if (SameTextAscii(Tag, "#Battery")) {
    ReadBatteryRecord(r, A.Accu);
  } else if (SameTextAscii(Tag, "#BatteryChargeEfficiency")) {
    ReadEfficiencyCurve(r, A.Accu.Inverter.OplaadRendementType.get());
  } else if (SameTextAscii(Tag, "#BatteryDischargeEfficiency")) {
    ReadEfficiencyCurve(r, A.Accu.Inverter.OntlaadRendementType.get());
  } else if (SameTextAscii(Tag, "#HEMS")) {
    ReadHEMSRecord(r, A.HEMS);
  } else {
    return false;
  }
  return true;
}

// ---- [HOME] ----

// The name is written "$"-encoded; the factory's name goes through the same
// decoding when the key is missing.
void AansluitingGeneral(TRec& r, TAansluiting& A) {
  A.Naam = DollarHexToText(A.Naam);
  ReadConnectionKeys(r, A);
}

// The type steps run before the tests, for a connection then dropped too.
void AansluitingBeforeCheck(TAansluiting& A) {
  ApplyAansluitingKabelTypeAlias(A);
  CompleteAansluitingKabeltype(A);
  ApplyAansluitingSmeltveiligheidTypeAlias(A);
  CompleteAansluitingSmeltveiligheidType(A);
  CompleteAansluitingStroomType(A);
}

}  // namespace

void ReadHomeSection(TKwReader& R) {
  ReadElementSection<TAansluiting>(R, {.Create = CreateAansluiting,
                                       .General = AansluitingGeneral,
                                       .Part = ReadConnectionRecord,
                                       .BeforeCheck = AansluitingBeforeCheck,
                                       .Check = CheckAansluiting,
                                       .Free = FreeAansluiting});
}

// ---- Along a cable ----

bool ReadCableConnectionRecord(TKwReader& R, std::string_view Tag, TKabel& Kabel, bool& Bad) {
  TRec r{R, Bad};
  if (SameTextAscii(Tag, "#CableConnections")) {
    TOwned<TKabelAansluiting> groep = CreateKabelAansluiting(&Kabel);
    r.Small("FirstDistance", groep->EersteAfstand);
    r.Small("BetweenDistance", groep->TussenAfstand);
    if (R.AtLeast(D88)) r.Small("RemainingDistance", groep->ResterendeAfstand);
    r.Small("NumberOf", groep->Aantal);
    Kabel.Aansluitingen.push_back(std::move(groep));
    return true;
  }
  const bool general = SameTextAscii(Tag, "#CableConnection");
  // Before the cable's first group there is no connection to fill; the other
  // connection tags are then no record of the cable either and pass unread.
  if (Kabel.Aansluitingen.empty()) return general;
  TAansluiting& A = *Kabel.Aansluitingen.back()->Aansluiting;
  if (!general) return ReadConnectionRecord(r, Tag, A);
  // Taken as written: the name along a cable is not "$"-encoded.
  r.Text("Name", A.Naam);
  r.Bool("s_L1", A.s_L1);
  r.Bool("s_L2", A.s_L2);
  r.Bool("s_L3", A.s_L3);
  r.Bool("s_N", A.s_N);
  r.Text("FieldName", A.Veld);
  ReadConnectionKeys(r, A);
  return true;
}

}  // namespace norvath::inline NORVATH_PRODUCT
