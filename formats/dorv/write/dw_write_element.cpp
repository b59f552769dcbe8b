// The element sections of the Dorv targets: one section per element kind,
// the elements walked node by node through each node's ElementLijst. Every
// element is its "#General " record (the common keys, then the kind's own
// keys), the kind's own records, then "#Extra ", "#Note " and the
// "#Presentation " records. Only the sources, synchronous and asynchronous
// generators, asynchronous motors, loads, shunt capacitors, earthing
// transformers, home connections, batteries and PV installations have a
// section; elements of the other kinds are not part of a Dorv file.
//
// Keys are left out at their defaults, except where a reader would not give
// that value back for a missing key (a new element of the readers starts
// from the factory's values, not from 0): there the key is written always.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/kwshared.h"
#include "formats/dorv/write/dwsections.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/soort.h"
#include "platform/dorvutils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Words ----

std::string_view SectionHeader(TElementSoort Kind) {
  switch (Kind) {
    case Netvoeding: return "[SOURCE]";
    case SynGen: return "[SYNCHRONOUS GENERATOR]";
    case AsynGen: return "[ASYNCHRONOUS GENERATOR]";
    case AsynMot: return "[ASYNCHRONOUS MOTOR]";
    case Belasting: return "[LOAD]";
    case Condensator: return "[SHUNTCAPACITOR]";
    case Nultrafo: return "[EARTHINGTRANSFORMER]";
    case Aansluiting: return "[HOME]";
    case Accu: return "[BATTERY]";
    case PV: return "[PV]";
    default: return {};
  }
}

// Every control has its letter; the readers read "Q" back as Q control too.
std::string_view ControlSortWord(TSynGenRegeling R) {
  switch (R) {
    case sgrCos: return "C";
    case sgrU: return "U";
    case sgrQ: return "Q";
  }
  return {};
}

// ---- Common keys ----

// Node is the node whose list holds the element; it names the element's node
// when the element has none of its own.
void WriteCommonKeys(TKwWriter& W, const TElement& E, const TKnooppunt& Node) {
  W.Tag("#General ");
  W.WriteGuidField("Node", E.Knooppunt != nullptr ? E.Knooppunt->GUID : Node.GUID);
  WriteKwObjectHead(W, E);
  // A home connection's name is in the "$" form, so it is never empty.
  if (GetElementSoort(&E) == Aansluiting)
    W.WriteStringField("Name", AnsiToDollarHex(E.Naam));
  else
    W.WriteStringFieldIfChanged("Name", E.Naam, "");
  W.WriteBoolField("s_L1", E.s_L1);
  W.WriteBoolField("s_L2", E.s_L2);
  W.WriteBoolField("s_L3", E.s_L3);
  W.WriteBoolField("s_N", E.s_N);
  W.WriteStringFieldIfChanged("FieldName", E.Veld, "");
}

// A harmonics type the element does not own is written as a blank one, never
// created here.
const THarmonischenType& Harmonics(const TOwned<THarmonischenType>& H) { return KwTypeOrBlank(H); }

// ---- Sources and machines ----

void WriteSource(TKwWriter& W, const TNetvoeding& E) {
  W.WriteFloatFieldIfChanged("Umin", E.Umin, 0);
  W.WriteFloatFieldIfChanged("Umax", E.Umax, 0);
  W.WriteFloatField("Uref", E.Uref);
  // A source of the readers starts at 100.
  W.WriteFloatField("Sk2nom", E.Sk2nom);
  W.WriteBoolFieldIfChanged("Sk2TakeWith", E.Sk2Meenemen, false);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteFloatFieldIfChanged("FailureFrequency", E.Faalfrequentie, 0);
  W.EndRecord();
}

void WriteSynGen(TKwWriter& W, const TSynGen& E) {
  const TSynGenType& T = KwTypeOrBlank(E.SynGenType);
  W.WriteFloatFieldIfChanged("Pref", E.Pref, 0);
  W.WriteStringFieldIfChanged("ControlSort", ControlSortWord(E.Regeling), "");
  // A generator of the readers starts at 0.95.
  W.WriteFloatField("CosRef", E.Cosref);
  W.WriteFloatFieldIfChanged("Uref", E.Uref, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("SynchronousGeneratorType", T.Naam, "");
  W.EndRecord();

  WriteKwSynGenTypeHead(W, T, "Rg");
  W.EndRecord();
}

// The keys an asynchronous generator type and motor type share after
// "R/X": the starting current, poles, speed and pull-out torque, written
// always (a new type of the readers has none of them 0).
template <class TType>
void WriteAsynStartKeys(TKwWriter& W, const TType& T) {
  W.WriteFloatField("Istart/Inom", T.IaInom);
  W.WriteIntField("Poles", T.Polen);
  W.WriteFloatField("Rpm", T.Toerental);
  W.WriteFloatField("CriticalTorque", T.KippKoppel);
}

void WriteAsynGen(TKwWriter& W, const TAsynGen& E) {
  const TAsynGenType& T = KwTypeOrBlank(E.AsynGenType);
  W.WriteFloatFieldIfChanged("Pref", E.Pref, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("AsynchronousGeneratorType", T.Naam, "");
  W.EndRecord();

  W.Tag("#AsynchronousGeneratorType ");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Pnom", T.Pnom, 0);
  W.WriteFloatFieldIfChanged("R/X", T.R_X, 0);
  WriteAsynStartKeys(W, T);
  W.WriteFloatField("CosNom", T.Cosnom);
  WriteKwOperatingPoints(W, T);
  W.EndRecord();
}

void WriteAsynMot(TKwWriter& W, const TAsynMot& E) {
  const TAsynMotType& T = KwTypeOrBlank(E.AsynMotType);
  const THarmonischenType& H = Harmonics(E.HarmonischenType);
  W.WriteIntField("Phase", E.Fase);
  W.WriteFloatFieldIfChanged("Pmechanic", E.Pmech, 0);
  // A motor of the readers starts at 5.
  W.WriteFloatField("Istart/Inom", E.IaInom);
  W.WriteFloatFieldIfChanged("ta", E.ta, 0);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteStringFieldIfChanged("AsynchronousMotorType", T.Naam, "");
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.WriteFloatFieldIfChanged("SwitchOnFrequency", E.InschakelFrequentie, 0);
  W.EndRecord();

  W.Tag("#AsynchronousMotorType ");
  W.WriteBoolFieldIfChanged("OnePhase", T.Eenfasig, false);
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Pmnom", T.Pmnom, 0);
  W.WriteFloatFieldIfChanged("R/X", T.R_X, 0);
  WriteAsynStartKeys(W, T);
  W.WriteFloatField("Cosnom", T.Cosnom);
  W.WriteFloatField("Efficiency", T.Rendement);
  WriteKwOperatingPoints(W, T);
  W.EndRecord();

  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

// ---- Loads, shunt capacitors, earthing transformers ----

void WriteLoad(TKwWriter& W, const TBelasting& E) {
  // The twelve powers per phase and phase pair; the total P and Q are not
  // part of the file.
  const struct {
    std::string_view Key;
    double Value;
  } Powers[] = {{"Pa", E.Pa},   {"Qa", E.Qa},   {"Pb", E.Pb},   {"Qb", E.Qb},   {"Pc", E.Pc},   {"Qc", E.Qc},
                {"Pab", E.Pab}, {"Qab", E.Qab}, {"Pac", E.Pac}, {"Qac", E.Qac}, {"Pbc", E.Pbc}, {"Qbc", E.Qbc}};
  for (const auto& P : Powers) W.WriteFloatFieldIfChanged(P.Key, P.Value, 0);
  // D8.7 writes a load's behaviour as its number, the others as a word.
  if (W.Before(D88))
    W.WriteIntFieldIfChanged("LoadBehaviourNumber", static_cast<int32_t>(E.GedragSoort), 0);
  else
    W.WriteStringFieldIfChanged("BehaviourSort", DorvBehaviourWord(E.GedragSoort), "");
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  const THarmonischenType& H = Harmonics(E.HarmonischenType);
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.WriteFloatFieldIfChanged("SwitchOnFrequency", E.InschakelFrequentie, 0);
  W.EndRecord();
  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

void WriteShuntCapacitor(TKwWriter& W, const TCondensator& E) {
  W.WriteFloatFieldIfChanged("Q", E.Q, 0);
  W.WriteFloatFieldIfChanged("PassiveFilterFrequency", E.PassiefFilter.Frequentie, 0);
  W.WriteFloatFieldIfChanged("PassiveFilterQualityFactor", E.PassiefFilter.Kwaliteit, 0);
  W.EndRecord();
}

// The type record is written always, the tag alone when it holds nothing.
void WriteEarthingTransformer(TKwWriter& W, const TNultrafo& E) {
  const TNulTrafoType& T = KwTypeOrBlank(E.NulTrafoType);
  W.WriteStringFieldIfChanged("EarthingTransformerType", T.Naam, "");
  W.EndRecord();
  W.Tag("#EarthingTransformerType ");
  W.WriteFloatFieldIfChanged("R0", T.R0, 0);
  W.WriteFloatFieldIfChanged("X0", T.X0, 0);
  W.EndRecord();
}

// ---- Batteries and PV ----

// A measure field named by a control: when it is set and not deleted.
void WriteMeasureField(TKwWriter& W, std::string_view Key, const TMeetveld* M) {
  if (M != nullptr && !IsSecundairDeleted(M)) W.WriteGuidField(Key, M->GUID);
}

// An active-power control record: the tag, the sort where the target has
// one, the curve.
void WriteControlCurve(TKwWriter& W, std::string_view Tag, int32_t Sort, const TRegelCurve& Curve) {
  W.Tag(Tag);
  if (Sort != 0) W.WriteIntField("Sort", Sort);
  WriteKwCurvePoints(W, Curve.Input, Curve.Output);
}

void WriteBatteryControls(TKwWriter& W, const TAccuInverter& I) {
  const TMeetveld* Field = I.PIregeling.Meetvelden[1];
  // D8.9 and D8.11 hold at most one active-power control, in a "#PControl "
  // record with a sort; D8.12 holds both side by side.
  if (W.Between(D89, D811)) {
    // The voltage-dependent control when present, else the current-dependent one.
    if (I.PUregeling.Aanwezig) {
      WriteControlCurve(W, "#PControl ", 1, I.PUregeling.Curve);
      W.EndRecord();
    } else if (I.PIregeling.Aanwezig) {
      WriteControlCurve(W, "#PControl ", 3, I.PIregeling.Curve);
      WriteMeasureField(W, "MeasureField", Field);
      W.EndRecord();
    }
  } else if (W.AtLeast(D812)) {
    if (I.PUregeling.Aanwezig) {
      WriteControlCurve(W, "#P(U)Control ", 0, I.PUregeling.Curve);
      W.EndRecord();
    }
    if (I.PIregeling.Aanwezig) {
      WriteControlCurve(W, "#P(I)Control ", 0, I.PIregeling.Curve);
      WriteMeasureField(W, "MeasureField1", Field);
      W.EndRecord();
    }
  }
}

void WriteBattery(TKwWriter& W, const TAccu& E) {
  const TAccuInverter& I = E.Inverter;
  const THarmonischenType& H = Harmonics(E.HarmonischenType);
  W.WriteBoolFieldIfChanged("OnePhase", E.Eenfasig, false);
  W.WriteIntField("Phase", E.Fase);
  W.WriteFloatFieldIfChanged("Pref", E.Pref, 0);
  W.WriteFloatField("StateOfCharge", E.SoC);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  W.WriteFloatFieldIfChanged("Capacity", E.Capaciteit, 0);
  // "Crate" up to D8.11.
  if (W.Before(D812) && E.Capaciteit != 0) {
    // Without a capacity the rate has no value, and no reader reads it: the
    // key is left out rather than written as a number no reader accepts.
    const double Crate = I.Snom / E.Capaciteit;
    if (std::isfinite(Crate)) W.WriteFloatField("Crate", Crate);
  }
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.EndRecord();

  const TRendementType& Charge = KwTypeOrBlank(I.OplaadRendementType);
  const TRendementType& Discharge = KwTypeOrBlank(I.OntlaadRendementType);
  // The readers start a battery with named efficiency curves and a cos phi
  // of 1: the names and "Cosref" are written always.
  W.Tag("#Inverter ");
  W.WriteFloatFieldIfChanged("Snom", I.Snom, 0);
  W.WriteStringField("ChargeEfficiencyType", Charge.Naam);
  W.WriteStringField("DischargeEfficiencyType", Discharge.Naam);
  W.WriteFloatField("Cosref", I.Qregeling.Cosref);
  W.EndRecord();

  WriteBatteryControls(W, I);
  WriteKwEfficiencyCurve(W, "#ChargeEfficiencyType ", Charge);
  WriteKwEfficiencyCurve(W, "#DischargeEfficiencyType ", Discharge);
  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

void WritePV(TKwWriter& W, const TPV& E) {
  const TPVInverter& I = E.Inverter;
  const THarmonischenType& H = Harmonics(E.HarmonischenType);
  W.WriteBoolFieldIfChanged("OnePhase", E.Eenfasig, false);
  W.WriteIntField("Phase", E.Fase);
  W.WriteFloatField("Scaling", E.Schaling);
  WriteKwGuidOrEmpty(W, "Profile", E.Patroon);
  // "Longitude" carries Breedtegraad and "Latitude" Lengtegraad, and the
  // readers read them back the same way. A PV installation of the readers
  // starts at a position that is not 0, so both are written always.
  W.WriteFloatField("Longitude", E.Breedtegraad);
  W.WriteFloatField("Latitude", E.Lengtegraad);
  for (int32_t i = 1; i <= 3; ++i) {
    W.WriteFloatFieldIfChanged(KwKey("Panel", i, "Pnom"), E.Paneel[i].Pnom, 0);
    W.WriteFloatField(KwKey("Panel", i, "Orientation"), E.Paneel[i].Orientatie);
    W.WriteFloatField(KwKey("Panel", i, "Slope"), E.Paneel[i].Helling);
  }
  W.WriteStringFieldIfChanged("HarmonicsType", H.Naam, "");
  W.EndRecord();

  const TRendementType& Efficiency = KwTypeOrBlank(I.RendementType);
  // The readers start a PV installation with a named efficiency curve and a
  // cos phi of 1: the name and "CosRef" are written always.
  W.Tag("#Inverter ");
  W.WriteFloatFieldIfChanged("Snom", I.Snom, 0);
  W.WriteStringField("EfficiencyType", Efficiency.Naam);
  W.WriteFloatFieldIfChanged("Uoff", I.Uuit, 0);
  W.EndRecord();

  const TQregeling& Q = I.Qregeling;
  W.Tag("#QControl ");
  W.WriteIntFieldIfChanged("Sort", Q.Soort, 0);
  W.WriteFloatField("CosRef", Q.Cosref);
  W.WriteBoolField("NoPNoQ", Q.GeenPgeenQ);
  WriteKwCurvePoints(W, Q.Curve.Input, Q.Curve.Output);
  W.EndRecord();

  if (I.PUregeling.Aanwezig) {
    WriteControlCurve(W, "#P(U)Control ", 0, I.PUregeling.Curve);
    W.EndRecord();
  }
  WriteKwEfficiencyCurve(W, "#EfficiencyType ", Efficiency);
  WriteKwHarmonics(W, "#HarmonicsType ", H);
}

// The kind's keys after the common keys, the end of "#General " and the
// kind's own records.
void WriteKindRecords(TKwWriter& W, const TNetwerk& N, const TElement& E, TElementSoort Kind) {
  switch (Kind) {
    case Netvoeding: WriteSource(W, *CheckedCast<TNetvoeding>(&E)); break;
    case SynGen: WriteSynGen(W, *CheckedCast<TSynGen>(&E)); break;
    case AsynGen: WriteAsynGen(W, *CheckedCast<TAsynGen>(&E)); break;
    case AsynMot: WriteAsynMot(W, *CheckedCast<TAsynMot>(&E)); break;
    case Belasting: WriteLoad(W, *CheckedCast<TBelasting>(&E)); break;
    case Condensator: WriteShuntCapacitor(W, *CheckedCast<TCondensator>(&E)); break;
    case Nultrafo: WriteEarthingTransformer(W, *CheckedCast<TNultrafo>(&E)); break;
    case Aansluiting: WriteAansluitingParts(W, N, *CheckedCast<TAansluiting>(&E)); break;
    case Accu: WriteBattery(W, *CheckedCast<TAccu>(&E)); break;
    case PV: WritePV(W, *CheckedCast<TPV>(&E)); break;
    default: W.EndRecord(); break;
  }
}

}  // namespace

void WriteElements(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  if (Kind < Netvoeding || Kind > Opwekker) return;
  const TElementSoort Soort = static_cast<TElementSoort>(Kind);
  const std::string_view Header = SectionHeader(Soort);
  if (Header.empty()) return;
  WriteKwElementSection(W, N, Header, Soort, [&](const TElement& E, const TKnooppunt& Knooppunt) {
    WriteCommonKeys(W, E, Knooppunt);
    WriteKindRecords(W, N, E, Soort);
    WriteKwExtraAndNote(W, E.Bijzonderheden, E.Notitie);
    WriteKwPresentations<TElementPresentatie>(W, E.Presentaties, IsElementPresentatieDeleted,
                                              [&](const TElementPresentatie& P) { WriteKwElementPresentation(W, P); });
  });
}

}  // namespace norvath::inline NORVATH_PRODUCT
