// The Dorv element sections: sources, synchronous and asynchronous
// generators, asynchronous motors, loads, shunt capacitors, earthing
// transformers, batteries and PV installations, one reader per section for
// every Dorv group on the shared element frame (formats/common/kwelement.h).
// Each kind is a table of its own keys and records; the differences between
// the groups are guards (R.AtLeast) where the record is read. In 8.6 an
// element names its node by number and carries a sub-number, which with its
// kind makes it unique on its node; profiles are named by number.
#include <string>
#include <string_view>

#include "check/check.h"
#include "formats/common/kwelement.h"
#include "formats/dorv/read/kwsections.h"
#include "model/netutils.h"
#include "platform/text.h"
#include "typelib/kopie.h"
#include "typelib/zoektype.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

namespace DU = DictionaryUtils;

// The node of an element: by number in 8.6.
constexpr TVersionKey kNodeKey{"Node", "Number", D87};

// The look of an element presentation, from "Color" to "UpsideDownText";
// 8.6 draws an empty font name in "Arial".
void ReadElementLook(TRec& r, TElementPresentatie& P) {
  r.Color("Color", P.Kleur);
  r.Small("Size", P.Grootte);
  r.Short("Width", P.Dikte);
  r.Color("TextColor", P.TekstKleur);
  r.Small("TextSize", P.TekstGrootte);
  r.Text("Font", P.Lettertype);
  if (r.R.Before(D87) && P.Lettertype.empty()) P.Lettertype = "Arial";
  r.Short("TextStyle", P.TekstStijl);
  r.Bool("NoText", P.GeenTekst);
  r.Bool("UpsideDownText", P.TekstOpDeKop);
}

// ---------------------------------------------------------------------------
// [SOURCE]

void NetvoedingGeneral(TRec& r, TNetvoeding& E) {
  r.Dbl("Umin", E.Umin);
  r.Dbl("Umax", E.Umax);
  r.Dbl("Uref", E.Uref);
  r.Dbl("Sk2nom", E.Sk2nom);
  r.Bool("Sk2TakeWith", E.Sk2Meenemen);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  r.Dbl("FailureFrequency", E.Faalfrequentie);
}

// A source is checked without repair: a value out of range rejects it.
bool CheckNetvoedingNoRepair(TNetvoeding* Obj, std::string& Msg, bool /*Repair*/, bool NoPrefix) {
  return CheckNetvoeding(Obj, Msg, false, NoPrefix);
}

// ---------------------------------------------------------------------------
// [SYNCHRONOUS GENERATOR]

void SynGenGeneral(TRec& r, TSynGen& E) {
  r.Dbl("Pref", E.Pref);
  ReadSynGenControlSort(r, E.Regeling);
  r.Dbl("Cosref", E.Cosref);
  r.Dbl("Uref", E.Uref);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  ReadTypeNameByVoltage<TSynGenType>(r, "SynchronousGeneratorType", E.SynGenType.get(), E, FindSynGenTypeForUnom,
                                     CopySynGenType);
}

bool SynGenPart(TRec& r, std::string_view Tag, TSynGen& E) {
  if (!SameTextAscii(Tag, "#SynchronousGeneratorType")) return false;
  if (TSynGenType* t = E.SynGenType.get()) {
    r.Dbl("Unom", t->Unom);
    r.Dbl("Snom", t->Snom);
    r.Dbl("Cosnom", t->Cosnom);
    r.Dbl("Qmin", t->Qmin);
    r.Dbl("Qmax", t->Qmax);
    r.Dbl("Rg", t->Rg);
    r.Dbl("Xd2Sat", t->Xd2sat);
  }
  return true;
}

// ---------------------------------------------------------------------------
// [ASYNCHRONOUS GENERATOR]

void AsynGenGeneral(TRec& r, TAsynGen& E) {
  r.Dbl("Pref", E.Pref);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  ReadTypeNameByVoltage<TAsynGenType>(r, "AsynchronousGeneratorType", E.AsynGenType.get(), E,
                                      FindAsynGenTypeForUnom, CopyAsynGenType);
}

// The rated values of an asynchronous machine type both type records share,
// from "Istart/Inom" to "CriticalTorque".
template <class TType>
void ReadAsynMachineRating(TRec& r, TType& T) {
  r.Dbl("Istart/Inom", T.IaInom);
  r.Short("Poles", T.Polen);
  r.Dbl("Rpm", T.Toerental);
  r.Dbl("CriticalTorque", T.KippKoppel);
  r.Dbl("Cosnom", T.Cosnom);
}

bool AsynGenPart(TRec& r, std::string_view Tag, TAsynGen& E) {
  if (!SameTextAscii(Tag, "#AsynchronousGeneratorType")) return false;
  if (TAsynGenType* t = E.AsynGenType.get()) {
    r.Dbl("Unom", t->Unom);
    r.Dbl("Pnom", t->Pnom);
    r.Dbl("R/X", t->R_X);
    ReadAsynMachineRating(r, *t);
    ReadOperatingPoints(r, *t);
  }
  return true;
}

// ---------------------------------------------------------------------------
// [ASYNCHRONOUS MOTOR]

// "Istart/Inom" is the motor's here and its type's in "#AsynchronousMotorType".
void AsynMotGeneral(TRec& r, TAsynMot& E) {
  r.Short("Phase", E.Fase);
  r.Dbl("Pmechanic", E.Pmech);
  r.Dbl("Istart/Inom", E.IaInom);
  r.Dbl("ta", E.ta);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  ReadTypeNameByVoltage<TAsynMotType>(r, "AsynchronousMotorType", E.AsynMotType.get(), E, FindAsynMotTypeForUnom,
                                      CopyAsynMotType);
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
  r.Dbl("SwitchOnFrequency", E.InschakelFrequentie);
}

bool AsynMotPart(TRec& r, std::string_view Tag, TAsynMot& E) {
  if (SameTextAscii(Tag, "#AsynchronousMotorType")) {
    if (TAsynMotType* t = E.AsynMotType.get()) {
      r.Bool("OnePhase", t->Eenfasig);
      r.Dbl("Unom", t->Unom);
      r.Dbl("Pmnom", t->Pmnom);
      r.Dbl("R/X", t->R_X);
      ReadAsynMachineRating(r, *t);
      r.Dbl("Efficiency", t->Rendement);
      ReadOperatingPoints(r, *t);
    }
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// [LOAD]

// 8.7 stores the behaviour as "LoadBehaviourNumber": the low byte of the
// number, without a range test (a missing key gives bgI).
void BelastingGeneral(TRec& r, TBelasting& E) {
  ReadPhasePowers(r, E);
  if (r.R.AtLeast(D88))
    ReadBehaviourSort(r, E.GedragSoort);
  else
    E.GedragSoort = static_cast<TBelastingGedragSoort>(ReturnLowByte(r.F(), "LoadBehaviourNumber", r.Bad));
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  // The harmonics record is made only when the load names a type.
  if (r.Has("HarmonicsType"))
    ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", &BelastingHarmonischen(E), FindHarmonischenType,
                                          CopyHarmonischenType);
  r.Dbl("SwitchOnFrequency", E.InschakelFrequentie);
}

bool BelastingPart(TRec& r, std::string_view Tag, TBelasting& E) {
  if (!SameTextAscii(Tag, "#HarmonicsType")) return false;
  ReadHarmonics(r, &BelastingHarmonischen(E));
  return true;
}

// ---------------------------------------------------------------------------
// [SHUNTCAPACITOR], [EARTHINGTRANSFORMER]

// A capacitor reads no profile and no nominal voltage.
void CondensatorGeneral(TRec& r, TCondensator& E) {
  r.Dbl("Q", E.Q);
  r.Dbl("PassiveFilterFrequency", E.PassiefFilter.Frequentie);
  r.Dbl("PassiveFilterQualityFactor", E.PassiefFilter.Kwaliteit);
}

void NultrafoGeneral(TRec& r, TNultrafo& E) {
  ReadTypeNameByName<TNulTrafoType>(r, "EarthingTransformerType", E.NulTrafoType.get(), FindNulTrafoType,
                                    CopyNulTrafoType);
}

// ---------------------------------------------------------------------------
// [BATTERY], [PV]

// "OnePhase" and "Phase" of a battery or PV installation.
template <class T>
void ReadEenfasig(TRec& r, T& E) {
  r.Bool("OnePhase", E.Eenfasig);
  r.Short("Phase", E.Fase);
}

// "Crate", which the writers put in the battery records before 8.12, is not
// read.
void AccuGeneral(TRec& r, TAccu& E) {
  ReadEenfasig(r, E);
  ReadAccuGeneral(r, E, r.R.Key(kDorvProfileKey));
}

// The power controls of a battery are records from 8.9 on: "#PControl" with
// its "Sort" (the layout of 8.9 and 8.11), or "#P(U)Control" and
// "#P(I)Control" (8.12). Every form queues the first measure field only.
bool AccuPart(TRec& r, std::string_view Tag, TAccu& E) {
  TAccuInverter& inv = E.Inverter;
  const bool controls = r.R.AtLeast(D89);
  if (SameTextAscii(Tag, "#Inverter")) {
    r.Dbl("Snom", inv.Snom);
    ReadAccuEfficiencyTypeNames(r, inv);
    r.Dbl("Cosref", inv.Qregeling.Cosref);
  } else if (controls && SameTextAscii(Tag, "#PControl")) {
    ReadAccuPControl(r, E, false, "MeasureField");
  } else if (controls && SameTextAscii(Tag, "#P(U)Control")) {
    ReadCurveControl(r, inv.PUregeling);
  } else if (controls && SameTextAscii(Tag, "#P(I)Control")) {
    ReadCurveControl(r, inv.PIregeling);
    r.Deferred(E, "MeasureField1", "PIregelingmeetveld[1]");
  } else {
    return ReadAccuTypeRecord(r, Tag, E);
  }
  return true;
}

void PVGeneral(TRec& r, TPV& E) {
  ReadEenfasig(r, E);
  r.Dbl("Scaling", E.Schaling);
  r.RefOrKeep(r.R.Key(kDorvProfileKey), E.Patroon);
  ReadPVPanels(r, E);
  ReadTypeNameByName<THarmonischenType>(r, "HarmonicsType", E.HarmonischenType.get(), FindHarmonischenType,
                                        CopyHarmonischenType);
}

// The inverter's output voltage is "Uoff" (the connection records write
// "Uout").
bool PVPart(TRec& r, std::string_view Tag, TPV& E) {
  TPVInverter& inv = E.Inverter;
  if (SameTextAscii(Tag, "#Inverter")) {
    r.Dbl("Snom", inv.Snom);
    ReadTypeNameByName<TRendementType>(r, "EfficiencyType", inv.RendementType.get(), FindRendementType,
                                       CopyRendementType);
    r.Dbl("Uoff", inv.Uuit);
  } else if (SameTextAscii(Tag, "#QControl")) {
    r.Short("Sort", inv.Qregeling.Soort);
    r.Dbl("Cosref", inv.Qregeling.Cosref);
    r.Bool("NoPnoQ", inv.Qregeling.GeenPgeenQ);
    ReadCurvePoints(r, inv.Qregeling.Curve);
  } else if (SameTextAscii(Tag, "#P(U)Control")) {
    ReadCurveControl(r, inv.PUregeling);
  } else if (SameTextAscii(Tag, "#EfficiencyType")) {
    ReadEfficiencyCurve(r, inv.RendementType.get());
  } else if (SameTextAscii(Tag, "#HarmonicsType")) {
    ReadHarmonics(r, E.HarmonischenType.get());
  } else {
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Records shared by the element kinds

// The node first, then the object header without "Variant" (in 8.6 with the
// sub-number after the GUID), the name, the four phase switches and the
// field name.
void ReadElementCommonKeys(TRec& r, TElement& E, const TElementFlags& /*K*/) {
  if (TKnooppunt* node = r.Ref<TKnooppunt>(r.R.Key(kNodeKey))) E.Knooppunt = node;
  const bool pending = IsIdentityPending(E);
  DU::TryGetGUID(r.F(), "GUID", E.GUID);
  if (r.R.ByNumber()) r.Small("SubNumber", E.SubNr);
  r.Time("CreationTime", E.Creatietijd);
  if (pending) CompleteIdentity(E);
  r.Word("MutationDate", E.Mutatiedatum);
  r.Word("RevisionDate", E.Revisiedatum);
  r.Text("Name", E.Naam);
  r.Bool("s_L1", E.s_L1);
  r.Bool("s_L2", E.s_L2);
  r.Bool("s_L3", E.s_L3);
  r.Bool("s_N", E.s_N);
  r.Text("FieldName", E.Veld);
}

bool ReadElementSharedPart(TRec& r, std::string_view Tag, TElement& E, const TElementFlags& /*K*/) {
  return ReadExtraNotePresentation(r.R, Tag, E, [&] {
    ReadElementPresentationPart(E, [&](TElementPresentatie& P) {
      ReadElementPresentation(
          r, P, [&](TElementPresentatie& Q) { ReadElementLook(r, Q); }, [](TElementPresentatie&) {});
    });
  });
}

// ---------------------------------------------------------------------------
// The section readers

void ReadSourceSection(TKwReader& R) {
  ReadElementSection<TNetvoeding>(R, {.Create = CreateNetvoeding,
                                      .Flags = {.SingleVoltageController = true},
                                      .General = NetvoedingGeneral,
                                      .Check = CheckNetvoedingNoRepair,
                                      .Free = FreeNetvoeding});
}

void ReadSynchronousGeneratorSection(TKwReader& R) {
  ReadElementSection<TSynGen>(R, {.Create = CreateSynGen,
                                  .General = SynGenGeneral,
                                  .Part = SynGenPart,
                                  .Check = CheckSynGen,
                                  .Free = FreeSynGen});
}

void ReadAsynchronousGeneratorSection(TKwReader& R) {
  ReadElementSection<TAsynGen>(R, {.Create = CreateAsynGen,
                                   .General = AsynGenGeneral,
                                   .Part = AsynGenPart,
                                   .Check = CheckAsynGen,
                                   .Free = FreeAsynGen});
}

void ReadAsynchronousMotorSection(TKwReader& R) {
  ReadElementSection<TAsynMot>(R, {.Create = CreateAsynMot,
                                   .General = AsynMotGeneral,
                                   .Part = AsynMotPart,
                                   .Check = CheckAsynMot,
                                   .Free = FreeAsynMot});
}

void ReadLoadSection(TKwReader& R) {
  ReadElementSection<TBelasting>(R, {.Create = CreateBelasting,
                                     .General = BelastingGeneral,
                                     .Part = BelastingPart,
                                     .Check = CheckBelasting,
                                     .Free = FreeBelasting});
}

void ReadShuntCapacitorSection(TKwReader& R) {
  ReadElementSection<TCondensator>(R, {.Create = CreateCondensator,
                                       .General = CondensatorGeneral,
                                       .Check = CheckCondensator,
                                       .Free = FreeCondensator});
}

void ReadEarthingTransformerSection(TKwReader& R) {
  ReadElementSection<TNultrafo>(R, {.Create = CreateNultrafo,
                                    .General = NultrafoGeneral,
                                    .Part = ReadNulTrafoTypePart,
                                    .Check = CheckNultrafo,
                                    .Free = FreeNultrafo});
}

void ReadBatterySection(TKwReader& R) {
  ReadElementSection<TAccu>(R, {.Create = CreateAccu,
                                .General = AccuGeneral,
                                .Part = AccuPart,
                                .Check = CheckAccu,
                                .Free = FreeAccu});
}

void ReadPVSection(TKwReader& R) {
  ReadElementSection<TPV>(R, {.Create = CreatePV,
                              .General = PVGeneral,
                              .Part = PVPart,
                              .Check = CheckPV,
                              .Free = FreePV});
}

}  // namespace norvath::inline NORVATH_PRODUCT
