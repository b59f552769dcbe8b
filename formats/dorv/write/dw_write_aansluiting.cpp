// The home connection of the Dorv targets, written alike on a node ([HOME])
// and along a cable ("#CableConnection "): the connection keys continue the
// line the caller opened, then the connection cable type, the protection
// type, the route, the load, the GM entries, public lighting, heat pump,
// generation, PV, wind turbine, battery and energy management, each a
// record of its own and only when present.
//
// Keys are left out at their defaults, except where a reader would not give
// that value back for a missing key (a new connection of the readers starts
// from the factory's values): there the key is written always. A device
// whose profile or efficiency type is missing is named by the empty GUID or
// written with a blank type; a GM entry that names no GM type of the network
// has no such form and fails the conversion.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/dorv/write/dwsections.h"
#include "model/data.h"
#include "platform/dorvutils.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Target rows ----

// D8.7 numbers the conductors of the three phases "k1" to "k3".
constexpr TVersionKey kKKeys[] = {{"k_L1", "k1", D88}, {"k_L2", "k2", D88}, {"k_L3", "k3", D88}};
// D8.8 spells the small-appliance phases of a GM entry "Phases"; D8.7 has
// no such key, nor the charging and tuning flags.
constexpr TVersionKey kSmallAppliancePhases{"SmallAppliancePhases", "Phases", D89};

// ---- Words ----

std::string_view SortWord(TAansluitingSoort S) {
  switch (S) {
    case asCombi: return "Combi";
    case asKV: return "SmallCustomer";
    case asGV: return "LargeCustomer";
    case asOV: return "Light";
    case asLP: return "Charge";
    case asPV: return "PV";
    case asWind: return "Wind";
  }
  return {};
}

std::string_view HeatPumpWord(TWarmtepompsoort S) {
  switch (S) {
    case wps1kW: return "1 kW";
    case wpsGrond: return "Ground";
    case wpsLucht: return "Air";
  }
  return {};
}

std::string_view HouseTypeWord(TWoningtype T) {
  switch (T) {
    case wtOnbekend: return "Unknown";
    case wtTussenWoning: return "Terraced";
    case wtHoekWoning: return "Corner";
    case wtTweeOnderEenKapWoning: return "Semidetached";
    case wtVrijstaandeWoning: return "Detached";
    case wtAppartement: return "Apartment";
  }
  return {};
}

std::string_view RegimeWord(THemsRegime R) {
  switch (R) {
    case hrEigenStroomEerst: return "OwnFirst";
    case hrEerstTerugleveren: return "ReturnFirst";
    case hrLaterTerugleveren: return "ReturnLater";
    case hrDesMorgensLeeg: return "EmptyInTheMorning";
    case hrDesNachtsOpladen: return "ChargeOvernight";
    case hrTimeaWinter: return "TimeaWinter";
    case hrTimeaZomer: return "TimeaSummer";
    case hrAverechts: return "Counterproductive";
  }
  return {};
}

// An enumeration as its word, or where the target writes enumerations as
// numbers as its number (always, or unless 0). A value without a word writes
// no word key: a reader keeps its default for a missing key but refuses a
// word it does not know.
void WriteEnum(TKwWriter& W, std::string_view Key, int32_t Number, std::string_view Word, bool NumberAlways) {
  if (W.Target.EnumsAsNumbers) {
    if (NumberAlways)
      W.WriteIntField(Key, Number);
    else
      W.WriteIntFieldIfChanged(Key, Number, 0);
  } else {
    W.WriteStringFieldIfChanged(Key, Word, "");
  }
}

// ---- Connection keys ----

std::string ConnectionLabel(const TAansluiting& A) {
  return "the home connection '" + A.Naam + "' (" + GUIDToString(A.GUID) + ")";
}

void WriteConnectionKeys(TKwWriter& W, const TAansluiting& A) {
  W.WriteBoolField("s_PE", A.s_PE);
  // The readers start a connection at the conductors 1, 2 and 3: every k
  // number is written, 0 included.
  for (int32_t I = 1; I <= 3; ++I) W.WriteIntField(W.Key(kKKeys[I - 1]), A.k[I]);
  W.WriteFloatField("Length", A.Lengte);
  W.WriteStringFieldIfChanged("CableType", KwTypeOrBlank(A.Kabeltype).Naam, "");
  W.WriteStringFieldIfChanged("EarthingConfiguration", A.Aardingsconfiguratie, "");
  W.WriteBoolFieldIfChanged("s_Nh_PEh", A.s_Nh_PEh, false);
  W.WriteBoolField("s_PEh_PEh", A.s_PEh_PEh);
  W.WriteBoolFieldIfChanged("s_PEh_e", A.s_PEh_a, false);
  W.WriteFloatFieldIfChanged("Re", A.Ra, 0);
  W.WriteBoolField("s_Hh", A.s_Hh);
  W.WriteBoolFieldIfChanged("s_h1_h3", A.s_h1_h3, false);
  W.WriteBoolFieldIfChanged("s_h2_h4", A.s_h2_h4, false);
  if (const auto* F = DorvProtectionOf<TSmeltveiligheidType>(A.Beveiligingtype))
    W.WriteStringField("ProtectionType", F->Naam);
  else if (const auto* C = DorvProtectionOf<TStroomType>(A.Beveiligingtype))
    W.WriteStringField("ProtectionType", C->Naam);
  W.WriteIntField("Phases", A.Fasen);
  WriteEnum(W, "Sort", A.Soort, SortWord(A.Soort), true);
  W.WriteStringFieldIfChanged("ConnectionValue", A.Aansluitwaarde, "");
  W.WriteFloatFieldIfChanged("Iearthleak", A.Iaardlek, 0);
  W.WriteBoolFieldIfChanged("Risk", A.Risico, false);
  W.WriteFloatFieldIfChanged("GX", A.GX, 0);
  W.WriteFloatFieldIfChanged("GY", A.GY, 0);
  W.WriteStringField("Address", AnsiToDollarHex(A.Adres));
  W.WriteStringField("PostalCode", AnsiToDollarHex(A.Postcode));
  W.WriteStringField("City", AnsiToDollarHex(A.Woonplaats));
  W.EndRecord();
}

// ---- Load, GM, lighting, heat pump, generation ----

// The powers of a load or generation: a connection on phases 0 to 3 has the
// pair "P1", "Q1", any other the twelve per-phase keys; each unless 0.
template <class TPowers>
void WritePowers(TKwWriter& W, const TPowers& D, int8_t Fasen) {
  if (Fasen >= 0 && Fasen <= 3) {
    W.WriteFloatFieldIfChanged("P1", D.P1, 0);
    W.WriteFloatFieldIfChanged("Q1", D.Q1, 0);
    return;
  }
  const struct {
    std::string_view Key;
    double Value;
  } Powers[] = {{"Pa", D.Pa},   {"Qa", D.Qa},   {"Pb", D.Pb},   {"Qb", D.Qb},   {"Pc", D.Pc},   {"Qc", D.Qc},
                {"Pab", D.Pab}, {"Qab", D.Qab}, {"Pac", D.Pac}, {"Qac", D.Qac}, {"Pbc", D.Pbc}, {"Qbc", D.Qbc}};
  for (const auto& P : Powers) W.WriteFloatFieldIfChanged(P.Key, P.Value, 0);
}

// "#Load " or "#Generation ": the powers, the behaviour, the profile and the
// switch-on frequency.
template <class TPowers>
void WritePowerRecord(TKwWriter& W, std::string_view Tag, const TPowers& D, int8_t Fasen, const TPatroon* Profile) {
  W.Tag(Tag);
  WritePowers(W, D, Fasen);
  WriteEnum(W, "BehaviourSort", D.GedragSoort, DorvBehaviourWord(D.GedragSoort), false);
  WriteKwGuidOrEmpty(W, "Profile", Profile);
  W.WriteFloatFieldIfChanged("SwitchOnFrequency", D.InschakelFrequentie, 0);
  W.EndRecord();
}

// The number [GM TYPE] gave the entry's GM type in this save. A GM type
// missing or not in the network's list would be named by a number of
// another GM type or of none.
int32_t GMTypeNumber(const TNetwerk& N, const TAansluiting& A, const TGM& G) {
  const TGMType* T = G.GMtype;
  const int32_t Nr = T != nullptr ? T->Nr : 0;
  if (T == nullptr || Nr < 1 || static_cast<size_t>(Nr) > N.GMTypeLijst.size() ||
      N.GMTypeLijst[static_cast<size_t>(Nr) - 1].get() != T)
    throw EConvertError("Cannot write " + ConnectionLabel(A) +
                        ": a GM entry names no GM type of the network");
  return Nr;
}

void WriteGMs(TKwWriter& W, const TNetwerk& N, const TAansluiting& A) {
  for (const auto& Item : A.GMs) {
    const TGM* G = CheckedCast<TGM>(Item.get());
    if (G == nullptr) continue;
    W.Tag("#GM ");
    W.WriteIntField("GMTypeNumber", GMTypeNumber(N, A, *G));
    W.WriteFloatFieldIfChanged("P", G->P, 0);
    W.WriteFloatField("Cos", G->CosPhi);
    if (W.AtLeast(D88)) {
      W.WriteIntFieldIfChanged(W.Key(kSmallAppliancePhases), G->KleinApparaatFasen, 0);
      W.WriteBoolFieldIfChanged("NetawareCharging", G->NetbewustLaden, false);
      W.WriteBoolFieldIfChanged("DownTuning", G->Afregelen, false);
    }
    W.EndRecord();
  }
}

// "#PL " and "#PLType " come together, each also as the tag alone.
void WritePublicLighting(TKwWriter& W, const TAansluitingOV& OV) {
  const TOVType& T = KwTypeOrBlank(OV.OVtype);
  W.Tag("#PL ");
  W.WriteIntFieldIfChanged("NumberOf", OV.Aantal, 0);
  W.WriteIntFieldIfChanged("Phases", OV.Fasen, 0);
  W.WriteStringFieldIfChanged("PLType", T.Naam, "");
  W.EndRecord();
  W.Tag("#PLType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("CosNom", T.Cosnom, 0);
  W.EndRecord();
}

void WriteHeatPump(TKwWriter& W, const TAansluitingWarmtepomp& H) {
  W.Tag("#Heatpump ");
  W.WriteFloatFieldIfChanged("NumberOf", H.Aantal, 0);
  WriteEnum(W, "Sort", H.Soort, HeatPumpWord(H.Soort), false);
  WriteEnum(W, "HouseType", H.Woningtype, HouseTypeWord(H.Woningtype), false);
  // The readers start a heat pump at a living area of 125 and a cos phi that
  // is not 0: both are written always.
  W.WriteFloatField("HouseArea", H.Woonoppervlakte);
  // A heat pump's house year from 8.9 on.
  if (W.AtLeast(D89)) W.WriteIntFieldIfChanged("HouseYear", H.Bouwjaar, 0);
  W.WriteFloatField("Cosnom", H.Cosnom);
  WriteKwGuidOrEmpty(W, "Profile", H.Patroon);
  W.EndRecord();
}

// ---- PV, wind turbine, battery, energy management ----

// Five curve points as pairs "<Word>Input1", "<Word>Output1" ... , every one.
void WriteCurve(TKwWriter& W, std::string_view Word, const TRegelCurve& C) {
  const std::string In = std::string(Word) + "Input";
  const std::string Out = std::string(Word) + "Output";
  for (int32_t I = 1; I <= 5; ++I) {
    W.WriteFloatField(KwKey(In, I), C.Input[I]);
    W.WriteFloatField(KwKey(Out, I), C.Output[I]);
  }
}

void WriteQControl(TKwWriter& W, const TAansluitingQregeling& Q, bool CosRefAlways) {
  W.WriteIntFieldIfChanged("QControlSort", Q.Soort, 0);
  if (CosRefAlways)
    W.WriteFloatField("QControlCosRef", Q.Cosref);
  else
    W.WriteFloatFieldIfChanged("QControlCosRef", Q.Cosref, 0);
  W.WriteBoolField("QControlNoPnoQ", Q.GeenPgeenQ);
  WriteCurve(W, "QControl", Q.Curve);
}

void WriteCable(TKwWriter& W, const TAansluitingKabel& K) {
  W.WriteFloatField("Intersection", K.Doorsnede);
  W.WriteFloatField("Length", K.Lengte);
  W.EndRecord();
}

void WritePV(TKwWriter& W, const TAansluitingPV& PV) {
  const TAansluitingPVInverter& I = PV.Inverter;
  const TRendementType& Efficiency = KwTypeOrBlank(I.RendementType);
  W.Tag("#PV ");
  W.WriteFloatField("Scaling", PV.Schaling);
  WriteKwGuidOrEmpty(W, "Profile", PV.Patroon);
  for (int32_t P = 1; P <= 3; ++P) {
    W.WriteFloatField(KwKey("Panel", P, "Pnom"), PV.Paneel[P].Pnom);
    W.WriteFloatField(KwKey("Panel", P, "Orientation"), PV.Paneel[P].Orientatie);
    W.WriteFloatField(KwKey("Panel", P, "Slope"), PV.Paneel[P].Helling);
  }
  W.WriteFloatFieldIfChanged("InverterSnom", I.Snom, 0);
  W.WriteStringField("EfficiencyType", Efficiency.Naam);
  W.WriteIntFieldIfChanged("Phases", I.Fasen, 0);
  W.WriteFloatFieldIfChanged("Uout", I.Uuit, 0);
  W.WriteIntFieldIfChanged("PcontrolSort", I.Pregeling.Soort, 0);
  WriteCurve(W, "PControl", I.Pregeling.Curve);
  WriteQControl(W, I.Qregeling, false);
  WriteCable(W, PV.Kabel);
  WriteKwEfficiencyCurve(W, "#PVInverterEfficiencyType ", Efficiency);
}

void WriteWindTurbine(TKwWriter& W, const TAansluitingWindmolen& M) {
  const TAansluitingWindmolenInverter& I = M.Inverter;
  const TRendementType& Efficiency = KwTypeOrBlank(I.RendementType);
  W.Tag("#WindTurbine ");
  W.WriteFloatField("WindSpeed", M.Windsnelheid);
  WriteKwGuidOrEmpty(W, "Profile", M.Patroon);
  W.WriteFloatFieldIfChanged("Pnom", M.Pnom, 0);
  W.WriteIntFieldIfChanged("Sort", M.Soort, 0);
  W.WriteFloatFieldIfChanged("InverterSnom", I.Snom, 0);
  W.WriteStringField("EfficiencyType", Efficiency.Naam);
  W.WriteFloatFieldIfChanged("Phases", I.Fasen, 0);
  W.WriteFloatFieldIfChanged("Uout", I.Uuit, 0);
  WriteQControl(W, I.Qregeling, true);
  WriteCable(W, M.Kabel);
  WriteKwEfficiencyCurve(W, "#WindTurbineInverterEfficiencyType ", Efficiency);
}

void WriteBattery(TKwWriter& W, const TAansluitingAccu& B) {
  const TAansluitingAccuInverter& I = B.Inverter;
  const TRendementType& Charge = KwTypeOrBlank(I.OplaadRendementType);
  const TRendementType& Discharge = KwTypeOrBlank(I.OntlaadRendementType);
  W.Tag("#Battery ");
  W.WriteFloatFieldIfChanged("Pref", B.Pref, 0);
  W.WriteFloatField("StateOfCharge", B.SoC);
  WriteKwGuidOrEmpty(W, "Profile", B.Patroon);
  W.WriteFloatFieldIfChanged("Capacity", B.Capaciteit, 0);
  if (B.Capaciteit != 0) {
    // Without a capacity the rate has no value, and no reader reads it: the
    // key is left out rather than written as a number no reader accepts.
    const double Crate = I.Snom / B.Capaciteit;
    if (std::isfinite(Crate)) W.WriteFloatField("Crate", Crate);
  }
  W.WriteIntFieldIfChanged("Sort", B.Soort, 0);
  W.WriteFloatFieldIfChanged("InverterSnom", I.Snom, 0);
  W.WriteStringField("ChargeEfficiencyType", Charge.Naam);
  W.WriteStringField("DischargeEfficiencyType", Discharge.Naam);
  W.WriteFloatField("InverterCosRef", I.Cosref);
  W.EndRecord();
  WriteKwEfficiencyCurve(W, "#BatteryChargeEfficiency ", Charge);
  WriteKwEfficiencyCurve(W, "#BatteryDischargeEfficiency ", Discharge);
}

// D8.7 has no number for the last regime: it writes no key for it, as for a
// regime without a word.
void WriteHEMS(TKwWriter& W, const TAansluitingHEMS& H) {
  W.Tag("#HEMS ");
  if (W.Target.EnumsAsNumbers) {
    if (H.Regime > hrEigenStroomEerst && H.Regime < hrAverechts) W.WriteIntField("Regime", H.Regime);
  } else {
    W.WriteStringFieldIfChanged("Regime", RegimeWord(H.Regime), "");
  }
  W.WriteFloatField("Parameter1", H.Parameter[1]);
  for (int32_t I = 2; I <= 3; ++I) {
    // D8.7 writes the second and third parameter only when they are not 0.
    if (W.Before(D88))
      W.WriteFloatFieldIfChanged(KwKey("Parameter", I), H.Parameter[I], 0);
    else
      W.WriteFloatField(KwKey("Parameter", I), H.Parameter[I]);
  }
  W.EndRecord();
}

}  // namespace

void WriteAansluitingParts(TKwWriter& W, const TNetwerk& N, const TAansluiting& A) {
  WriteConnectionKeys(W, A);
  W.Tag("#ConnectionCableType ");
  WriteCableTypePart(W, KwTypeOrBlank(A.Kabeltype));
  if (const auto* F = DorvProtectionOf<TSmeltveiligheidType>(A.Beveiligingtype)) {
    W.Tag("#FuseType ");
    WriteFuseTypePart(W, *F);
  } else if (const auto* C = DorvProtectionOf<TStroomType>(A.Beveiligingtype)) {
    W.Tag("#CurrentType ");
    WriteCurrentProtectionTypePart(W, *C);
  }
  if (!A.GeoSerie.empty()) {
    W.Tag("#ConnectionGeo ");
    W.WriteCoordinates(A.GeoSerie);
    W.EndRecord();
  }
  if (A.Belasting.Aanwezig) WritePowerRecord(W, "#Load ", A.Belasting, A.Fasen, A.Patroon);
  WriteGMs(W, N, A);
  if (A.OV.Aanwezig) WritePublicLighting(W, A.OV);
  if (A.Warmtepomp.Aanwezig) WriteHeatPump(W, A.Warmtepomp);
  if (A.Opwekking.Aanwezig) WritePowerRecord(W, "#Generation ", A.Opwekking, A.Fasen, A.Opwekking.Patroon);
  if (A.PV.Aanwezig) WritePV(W, A.PV);
  if (A.Windmolen.Aanwezig) WriteWindTurbine(W, A.Windmolen);
  if (A.Accu.Aanwezig) WriteBattery(W, A.Accu);
  if (A.HEMS.Aanwezig) WriteHEMS(W, A.HEMS);
}

}  // namespace norvath::inline NORVATH_PRODUCT
