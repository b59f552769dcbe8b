// The keyword sections of the secondary objects: measure fields, load
// switches, fuses, circuit breakers (with their protection functions and
// types) and fault indicators. Keys are left out at their defaults, except
// where a reader of the keyword files would not give that value back for a
// missing key.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Utils.h"
#include "entry/loadutils_oud.h"
#include "formats/ketmar/write/kwshared.h"
#include "model/calc.h"
#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/soort.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Secondary objects ----

// Per secondary kind, WriteKindGeneral writes its keys of the "#General "
// record and WriteKindParts its own records after it.

void WriteKindGeneral(TKwWriter& W, const TMeetveld& M) {
  // The function and type name do not depend on "Present": they are written for an absent
  // transformer too. Its type record is stricter, since WriteKindParts writes that only when
  // Aanwezig is set.
  W.WriteBoolFieldIfChanged("VoltageMeasureTransformerPresent", M.SpanningMeetTrafo.Aanwezig, false);
  W.WriteStringFieldIfChanged("VoltageMeasureTransformerFunction", M.SpanningMeetTrafo.Functie, "");
  W.WriteStringFieldIfChanged("VoltageMeasureTransformerType",
                              KwTypeOrBlank(M.SpanningMeetTrafo.SpanningMeetTrafoType).Naam, "");
  // The transformers are numbered from 1, and that number goes into the key between the two name
  // parts, so the loop index is part of the file format and cannot be shifted to start at 0.
  for (int32_t i = 1; i <= 3; ++i) {
    const TStroomMeetTrafo& S = M.StroomMeetTrafo[i];
    W.WriteBoolFieldIfChanged(KwKey("CurrentMeasureTransformer", i, "Present"), S.Aanwezig, false);
    W.WriteStringFieldIfChanged(KwKey("CurrentMeasureTransformer", i, "Function"), S.Functie, "");
    W.WriteStringFieldIfChanged(KwKey("CurrentMeasureTransformer", i, "Type"),
                                KwTypeOrBlank(S.StroomMeetTrafoType).Naam, "");
  }
}

void WriteKindParts(TKwWriter& W, const TMeetveld& M) {
  // The record hangs on the transformer being present, not on a type being set. A present
  // transformer without a type still gets its record, filled from the blank type.
  if (M.SpanningMeetTrafo.Aanwezig) {
    const TSpanningMeetTrafoType& T = KwTypeOrBlank(M.SpanningMeetTrafo.SpanningMeetTrafoType);
    W.Tag("#VoltageMeasureTransformerType ");
    W.WriteStringFieldIfChanged("TransferRatio", T.Overzetverhouding, "");
    W.WriteStringFieldIfChanged("Class", T.Klasse, "");
    W.WriteFloatFieldIfChanged("Power", T.Vermogen, 0);
    W.EndRecord();
  }
  for (int32_t i = 1; i <= 3; ++i) {
    // An absent transformer is skipped without renumbering the others: with 1 and 3 present, the
    // records carry the numbers 1 and 3, matching the numbered keys in "#General ".
    if (!M.StroomMeetTrafo[i].Aanwezig) continue;
    const TStroomMeetTrafoType& T = KwTypeOrBlank(M.StroomMeetTrafo[i].StroomMeetTrafoType);
    W.Tag(KwKey("#CurrentMeasureTransformer", i, "Type "));
    W.WriteStringFieldIfChanged("TransferRatio", T.Overzetverhouding, "");
    W.WriteStringFieldIfChanged("Class", T.Klasse, "");
    W.WriteFloatFieldIfChanged("Power", T.Vermogen, 0);
    W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
    W.WriteFloatFieldIfChanged("IkDynamic", T.Ikdynamisch, 0);
    W.WriteFloatFieldIfChanged("IkThermal", T.Ikthermisch, 0);
    W.WriteFloatFieldIfChanged("TThermal", T.Tthermisch, 0);
    W.EndRecord();
  }
  WriteKwMeasurements(W, M);
}

void WriteKindGeneral(TKwWriter& W, const TLastSchakelaar& S) {
  W.WriteBoolFieldIfChanged("Seperation", S.Scheiding, false);
  W.WriteBoolFieldIfChanged("RemoteControl", S.Afstandbediening, false);
  W.WriteFloatFieldIfChanged("FailureFrequency", S.Faalfrequentie, 0);
  W.WriteFloatFieldIfChanged("RepairDuration", S.Reparatieduur, 0);
  // Only the name of the type goes into "#General "; its electrical values follow in the
  // "#LoadSwitchType " record of WriteKindParts.
  W.WriteStringFieldIfChanged("LoadSwitchType", KwTypeOrBlank(S.LastSchakelaarType).Naam, "");
  // Load rates of a switch exist from 9.10 on.
  if (W.AtLeast(K910)) {
    W.WriteFloatFieldIfChanged("LoadrateMax", S.EigenBmax, 0);
    W.WriteFloatFieldIfChanged("LoadrateMaxmax", S.EigenBmaxmax, 0);
  }
}

// Written for every load switch, also when it holds no field.
void WriteKindParts(TKwWriter& W, const TLastSchakelaar& S) {
  const TLastSchakelaarType& T = KwTypeOrBlank(S.LastSchakelaarType);
  W.Tag("#LoadSwitchType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("IkMake", T.Ikmaak, 0);
  W.WriteFloatFieldIfChanged("IkDynamic", T.Ikdynamisch, 0);
  W.WriteFloatFieldIfChanged("IkThermal", T.Ikthermisch, 0);
  W.WriteFloatFieldIfChanged("TThermal", T.Tthermisch, 0);
  W.EndRecord();
}

// A curve of 16 points as I1, T1, I2, T2 ... I16, T16, zeros included.
void WriteCurve(TKwWriter& W, const TOffsetArray<double, 1, 16>& I, const TOffsetArray<double, 1, 16>& T) {
  // WriteFloatField is used instead of the form that drops defaults, so 32 fields come out
  // whatever the curve holds and a zero point keeps its number. The caller opens and closes the
  // record.
  for (int32_t n = 1; n <= 16; ++n) {
    W.WriteFloatField(KwKey("I", n), I[n]);
    W.WriteFloatField(KwKey("T", n), T[n]);
  }
}

void WriteKindGeneral(TKwWriter& W, const TSmeltVeiligheid& S) {
  W.WriteStringFieldIfChanged("FuseType", KwTypeOrBlank(S.SmeltveiligheidType).Naam, "");
  // The colour of a fuse exists from 9.10 on.
  if (W.AtLeast(K910)) W.WriteColorFieldIfChanged("Color", S.Kleur, 0);
}

void WriteKindParts(TKwWriter& W, const TSmeltVeiligheid& S) {
  const TSmeltveiligheidType& T = KwTypeOrBlank(S.SmeltveiligheidType);
  // This record is written for every fuse. Even one without a type gets more than the tag, because
  // WriteCurve writes all its points.
  W.Tag("#FuseType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteBoolFieldIfChanged("ThreePhase", T.Driefasig, false);
  WriteCurve(W, T.I, T.t);
  W.EndRecord();
}

void WriteKindGeneral(TKwWriter& W, const TVerklikker& V) {
  W.WriteFloatFieldIfChanged("PhaseCurrent", V.FaseStroom, 0);
  W.WriteBoolFieldIfChanged("PhaseDirectionSensitive", V.FaseRichtingsgevoelig, false);
  W.WriteFloatFieldIfChanged("PhaseResponseTime", V.FaseResponsTijd, 0);
  W.WriteFloatFieldIfChanged("EarthCurrent", V.AardStroom, 0);
  W.WriteFloatFieldIfChanged("EarthVoltage", V.AardSpanning, 0);
  W.WriteFloatFieldIfChanged("EarthResponseTime", V.AardResponsTijd, 0);
  W.WriteBoolFieldIfChanged("AutoReset", V.AutoReset, false);
  W.WriteBoolFieldIfChanged("RemoteSignaling", V.VerreMelding, false);
}

// The fields of a current-protection type, into the record the caller opened.
// The readers start a type with a drop-off ratio of 0.95 and an Id of 20, so
// "DropOffPickupRatio" and "Id" are written at every value.
void WriteCurrentProtectionTypePart(TKwWriter& W, const TStroomType& T) {
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("Tinput", T.Tinput, 0);
  W.WriteFloatFieldIfChanged("Toutput", T.Toutput, 0);
  // Written at every value, 0 included, because this number tells which of the key sets below
  // follows.
  W.WriteIntField("SettingSort", T.InstellingSoort);
  // Each sort has its own set of keys, and values of the type that fall outside the set are not
  // written. Sort 1, for example, writes "T>" but not "m", while sort 11 writes "m" and "Id" but
  // not "T>". A new sort needs its own case here, or its settings stay out of the file.
  switch (T.InstellingSoort) {
    case 0:
      WriteCurve(W, T.I, T.t);
      break;
    case 1:
      W.WriteFloatField("I>", T.Igroot);
      W.WriteFloatField("T>", T.Tgroot);
      W.WriteFloatField("I>>", T.Igroter);
      W.WriteFloatField("T>>", T.Tgroter);
      W.WriteFloatField("I>>>", T.Igrootst);
      W.WriteFloatField("T>>>", T.Tgrootst);
      W.WriteFloatField("DropOffPickupRatio", T.Afval);
      W.WriteFloatFieldIfChanged("Treset", T.Treset, 0);
      break;
    // Sorts 11 to 15 share one key set and differ in the file only by the "SettingSort" number.
    // They have no "T>", and they are the only sorts that write "UProportional" and "ResetMethod".
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      W.WriteFloatField("I>", T.Igroot);
      W.WriteFloatField("I>>", T.Igroter);
      W.WriteFloatField("T>>", T.Tgroter);
      W.WriteFloatField("I>>>", T.Igrootst);
      W.WriteFloatField("T>>>", T.Tgrootst);
      W.WriteFloatField("m", T.m);
      W.WriteFloatField("Id", T.Id);
      W.WriteBoolFieldIfChanged("UProportional", T.Uproportioneel, false);
      W.WriteFloatField("DropOffPickupRatio", T.Afval);
      W.WriteFloatFieldIfChanged("Treset", T.Treset, 0);
      W.WriteIntFieldIfChanged("ResetMethod", T.Resetmethode, 0);
      break;
    // Sort 21 extends the set of 11 to 15 with the values Alfa, Beta, c, d and e, and has neither
    // "UProportional" nor "ResetMethod".
    case 21:
      W.WriteFloatField("I>", T.Igroot);
      W.WriteFloatField("I>>", T.Igroter);
      W.WriteFloatField("T>>", T.Tgroter);
      W.WriteFloatField("I>>>", T.Igrootst);
      W.WriteFloatField("T>>>", T.Tgrootst);
      W.WriteFloatField("m", T.m);
      W.WriteFloatField("Alfa", T.Alfa);
      W.WriteFloatField("Beta", T.Beta);
      W.WriteFloatField("c", T.c);
      W.WriteFloatField("d", T.d);
      W.WriteFloatField("e", T.e);
      W.WriteFloatField("Id", T.Id);
      W.WriteFloatField("DropOffPickupRatio", T.Afval);
      W.WriteFloatFieldIfChanged("Treset", T.Treset, 0);
      break;
    // The shortest of the stage sets: it ends at "m", without a third stage, a drop-off ratio or a
    // reset time.
    case 31:
    case 32:
      W.WriteFloatField("I>", T.Igroot);
      W.WriteFloatField("I>>", T.Igroter);
      W.WriteFloatField("T>>", T.Tgroter);
      W.WriteFloatField("m", T.m);
      break;
    // Sort 41 has all three stages with their times, like sort 1, then adds "Ilt", "Ist" and
    // "Alfa". It writes no "Treset".
    case 41:
      W.WriteFloatField("I>", T.Igroot);
      W.WriteFloatField("T>", T.Tgroot);
      W.WriteFloatField("I>>", T.Igroter);
      W.WriteFloatField("T>>", T.Tgroter);
      W.WriteFloatField("I>>>", T.Igrootst);
      W.WriteFloatField("T>>>", T.Tgrootst);
      W.WriteFloatField("Ilt", T.Ilt);
      W.WriteFloatField("Ist", T.Ist);
      W.WriteFloatField("Alfa", T.Alfa);
      W.WriteFloatField("DropOffPickupRatio", T.Afval);
      break;
    // Any other sort is no error: the record then holds the common fields and the number in
    // "SettingSort", and nothing more.
    default:
      break;
  }
}

// The "#General " keys of a first or second current or earth-fault
// protection. The readers start the first two current protections with an
// RCA of 45, so their "RCA" is written at every value.
void WriteStroomGeneral(TKwWriter& W, std::string_view Prefix, const TBeveiligingStroom& B, bool WithColor,
                        bool RcaAlways) {
  // The copy is needed because a string_view cannot be joined to a literal with +. The prefix
  // "CurrentProtection1" gives keys such as "CurrentProtection1Present".
  const std::string P(Prefix);
  // No key here depends on Aanwezig, so an absent protection keeps its info, direction and type
  // name in the file. Only its type record, written by WriteKindParts, is left out.
  W.WriteBoolFieldIfChanged(P + "Present", B.Aanwezig, false);
  W.WriteBoolFieldIfChanged(P + "Active", B.Actief, false);
  W.WriteStringFieldIfChanged(P + "Info", B.Info, "");
  W.WriteIntFieldIfChanged(P + "Direction", B.Richting, 0);
  // With RcaAlways an RCA of 0 has to be written, since a reader would otherwise keep its own
  // start value. The earth-fault calls pass false, so there a 0 is simply left out.
  if (RcaAlways)
    W.WriteFloatField(P + "RCA", B.RCA);
  else
    W.WriteFloatFieldIfChanged(P + "RCA", B.RCA, 0);
  // The caller derives WithColor from the target version, with a different limit for current and
  // for earth-fault protections.
  if (WithColor) W.WriteColorFieldIfChanged(P + "Color", B.Kleur, 0);
  W.WriteStringFieldIfChanged(P + "Type", KwTypeOrBlank(B.Type_).Naam, "");
}

void WriteStroom3General(TKwWriter& W, std::string_view Prefix, const TBeveiligingStroom3& B) {
  // A third protection has no direction and no RCA key. Its colour needs no flag: the caller comes
  // here only for targets from K912 on, which is past the limits for both kinds of colour.
  const std::string P(Prefix);
  W.WriteBoolFieldIfChanged(P + "Present", B.Aanwezig, false);
  W.WriteBoolFieldIfChanged(P + "Active", B.Actief, false);
  W.WriteStringFieldIfChanged(P + "Info", B.Info, "");
  W.WriteColorFieldIfChanged(P + "Color", B.Kleur, 0);
  W.WriteStringFieldIfChanged(P + "Type", KwTypeOrBlank(B.Type_).Naam, "");
}

// Present, active and info of a protection function.
template <class B>
void WriteFunctionGeneral(TKwWriter& W, std::string_view Prefix, const B& F) {
  // A template, because it needs no more of F than the members Aanwezig, Actief and Info. Keys
  // that belong to one function, such as a direction or a type name, are added by the caller after
  // this call.
  const std::string P(Prefix);
  W.WriteBoolFieldIfChanged(P + "Present", F.Aanwezig, false);
  W.WriteBoolFieldIfChanged(P + "Active", F.Actief, false);
  W.WriteStringFieldIfChanged(P + "Info", F.Info, "");
}

void WriteKindGeneral(TKwWriter& W, const TVermogenSchakelaar& S) {
  // Targets before 9.12 know no third current and earth-fault protection;
  // 9.10 keeps no colour of the earth-fault protections, the targets before
  // it no colour of any protection and no load rates.
  const bool Third = W.AtLeast(K912);
  // For a 9.10 target CurrentColor is true while EarthColor and Third are false; for 9.11 both
  // colours are written but still no third protection.
  const bool EarthColor = W.AtLeast(K911);
  const bool CurrentColor = W.AtLeast(K910);
  const bool LoadRates = W.AtLeast(K910);
  W.WriteBoolFieldIfChanged("IsLoadswitch", S.EigenlijkLastschakelaar, false);
  W.WriteFloatFieldIfChanged("SpontaneousFrequency", S.SpontaanFrequentie, 0);
  W.WriteBoolFieldIfChanged("RemoteStatusIndication", S.VerreMelding, false);
  W.WriteBoolFieldIfChanged("RemoteControl", S.Afstandbediening, false);
  W.WriteFloatFieldIfChanged("RefusalChance", S.Weigerkans, 0);
  W.WriteFloatFieldIfChanged("FailureFrequency", S.Faalfrequentie, 0);
  W.WriteFloatFieldIfChanged("RepairDuration", S.Reparatieduur, 0);
  W.WriteBoolFieldIfChanged("IgnoreForSelectivity", S.NegerenBijSelectiviteit, false);
  if (LoadRates) {
    W.WriteFloatFieldIfChanged("LoadrateMax", S.EigenBmax, 0);
    W.WriteFloatFieldIfChanged("LoadrateMaxmax", S.EigenBmaxmax, 0);
  }
  W.WriteStringFieldIfChanged("CircuitBreakerType", KwTypeOrBlank(S.VermogenSchakelaarType).Naam, "");
  // The two flags are the colour limit of the target and whether "RCA" is written at every value.
  // The current protections pass true for the second, the earth-fault protections below pass
  // false.
  WriteStroomGeneral(W, "CurrentProtection1", S.Stroom1, CurrentColor, true);
  WriteStroomGeneral(W, "CurrentProtection2", S.Stroom2, CurrentColor, true);
  if (Third) WriteStroom3General(W, "CurrentProtection3", S.Stroom3);
  WriteStroomGeneral(W, "EarthFaultProtection1", S.Aard1, EarthColor, false);
  WriteStroomGeneral(W, "EarthFaultProtection2", S.Aard2, EarthColor, false);
  if (Third) WriteStroom3General(W, "EarthFaultProtection3", S.Aard3);
  WriteFunctionGeneral(W, "VoltageProtection", S.Spanning);
  W.WriteIntFieldIfChanged("VoltageProtectionDirection", S.Spanning.Richting, 0);
  // The readers start the voltage protection with an RCA of 45.
  W.WriteFloatField("VoltageProtectionRCA", S.Spanning.RCA);
  W.WriteStringFieldIfChanged("VoltageProtectionType", KwTypeOrBlank(S.Spanning.Type_).Naam, "");
  // There is no type key for this function here: its type goes through WriteKwDifferentialType
  // into the "#DifferentialProtectionType " record, under the key "Name".
  WriteFunctionGeneral(W, "DifferentialProtection", S.Differentiaal);
  WriteFunctionGeneral(W, "DistanceProtection", S.Distantie);
  W.WriteStringFieldIfChanged("DistanceProtectionType", KwTypeOrBlank(S.Distantie.Type_).Naam, "");
  WriteFunctionGeneral(W, "UnbalanceProtection", S.Onbalans);
  W.WriteStringFieldIfChanged("UnbalanceProtectionType", KwTypeOrBlank(S.Onbalans.Type_).Naam, "");
  // From here to the frequency protection only presence, activity and info are written. The
  // settings of these four functions follow in their own records from WriteKindParts.
  WriteFunctionGeneral(W, "ThermalProtection", S.Thermisch);
  WriteFunctionGeneral(W, "EarthFaultDifferentialProtection", S.AardDifferentiaal);
  WriteFunctionGeneral(W, "VectorJumpProtection", S.Vectorsprong);
  WriteFunctionGeneral(W, "FrequencyProtection", S.Frequentie);
  // TransferTripAbility, BlockAbility and ReserveAbility also decide in WriteKindParts whether the
  // lists of linked breakers are written.
  W.WriteBoolFieldIfChanged("TransferTripAbility", S.Meeneem, false);
  W.WriteFloatFieldIfChanged("TransferTripRuntime", S.MeeneemTijd, 0);
  W.WriteBoolFieldIfChanged("BlockAbility", S.Blokkeer, false);
  W.WriteBoolFieldIfChanged("ReserveAbility", S.Reserve, false);
  W.WriteFloatFieldIfChanged("ReserveExtraTime", S.ReserveTijd, 0);
}

void WriteCircuitBreakerType(TKwWriter& W, const TVermogenSchakelaarType& T) {
  // Called for every circuit breaker; at defaults throughout, the record is the tag alone.
  W.Tag("#CircuitBreakerType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Inom", T.Inom, 0);
  W.WriteFloatFieldIfChanged("SwitchTime", T.Schakeltijd, 0);
  W.WriteFloatFieldIfChanged("IkMake", T.Ikmaak, 0);
  W.WriteFloatFieldIfChanged("IkBreak", T.Ikbreek, 0);
  W.WriteFloatFieldIfChanged("IkDynamic", T.Ikdynamisch, 0);
  W.WriteFloatFieldIfChanged("IkThermal", T.Ikthermisch, 0);
  W.WriteFloatFieldIfChanged("Tthermal", T.Tthermisch, 0);
  W.EndRecord();
}

void WriteProtectionTypeRecord(TKwWriter& W, std::string_view RecordTag, const TOwned<TStroomType>& Type) {
  // Shared by the current, earth-fault and unbalance protections, which all keep a TStroomType;
  // only the tag tells them apart. It is called for a present protection even when no type is set,
  // and the blank type then supplies the fields, "SettingSort" among them.
  W.Tag(RecordTag);
  WriteCurrentProtectionTypePart(W, KwTypeOrBlank(Type));
  W.EndRecord();
}

void WriteThermalProtection(TKwWriter& W, const TBeveiligingThermisch& T) {
  W.Tag("#ThermalProtection ");
  // The settings sit in the protection itself and not in a type, so there is no name to write. All
  // ten fields are written at every value, zeros included.
  W.WriteFloatField("Ipre", T.Ipre);
  W.WriteFloatField("Fa", T.Fa);
  W.WriteFloatField("Q", T.q);
  W.WriteFloatField("I>", T.Igroot);
  W.WriteFloatField("Tau>", T.Taugroot);
  W.WriteFloatField("IStart", T.Istart);
  W.WriteFloatField("TauStart", T.Taustart);
  W.WriteFloatField("I>>", T.Igroter);
  W.WriteFloatField("T>>", T.Tgroter);
  // The readers start the thermal protection with a drop-off ratio of 0.95.
  W.WriteFloatField("DropOffPickupRatio", T.Afval);
  W.EndRecord();
}

void WriteDifferentialProtection(TKwWriter& W, const TBeveiligingDifferentiaal& D) {
  W.Tag("#DifferentialProtectionType ");
  // The helper is told which key names to use, here "Name" and "T"; the node section passes
  // "TypeName" and "t" for the same kind of type.
  WriteKwDifferentialType(W, D.Type_, "Name", "T");
  W.WriteFloatField("k1", D.k1);
  W.WriteFloatField("k2", D.k2);
  W.WriteFloatField("k3", D.k3);
  W.WriteFloatField("k4", D.k4);
  W.WriteBoolFieldIfChanged("ReleaseByCurrentProtection", D.Vrijgave, false);
  W.WriteBoolFieldIfChanged("NoOwnMeasurement", D.GeenEigenMeting, false);
  W.EndRecord();
}

// The points a zone characteristic needs: one for a circle or a single point,
// five for a polygon. A shorter list cannot be written.
void RequirePoints(const std::vector<TDistantiePunt>& Punten, size_t Needed) {
  // Called before the first key of a characteristic, because indexing a vector is not checked:
  // four points for a polygon raise ERangeError instead of reading past the end. A longer list
  // passes, and its extra points are not written.
  if (Punten.size() < Needed) throw ERangeError();
}

// One characteristic (phase or earth fault) of a zone at position p. Suffix
// follows the point letter: "" for the phase keys (R1), "e" for the earth
// fault (Re1).
void WriteZoneCharacteristic(TKwWriter& W, const std::string& CharacteristicKey, TChar Karakteristiek,
                             const std::vector<TDistantiePunt>& Punten, std::string_view Suffix, int32_t p) {
  const std::string Sfx(Suffix);
  if (Karakteristiek == U'C') {
    // One point, of which only Z is written: the earth-fault circle at position 1 gives the single
    // key "Ze1".
    RequirePoints(Punten, 1);
    W.WriteStringFieldIfChanged(CharacteristicKey, "C", "");
    W.WriteFloatField("Z" + Sfx + std::to_string(p), Punten[0].Z);
  } else if (Karakteristiek == U'M') {
    RequirePoints(Punten, 1);
    W.WriteStringFieldIfChanged(CharacteristicKey, "M", "");
    W.WriteFloatField("R" + Sfx + std::to_string(p), Punten[0].R);
    W.WriteFloatField("X" + Sfx + std::to_string(p), Punten[0].X);
    W.WriteFloatField("Z" + Sfx + std::to_string(p), Punten[0].Z);
  } else if (Karakteristiek == U'P') {
    RequirePoints(Punten, 5);
    W.WriteStringFieldIfChanged(CharacteristicKey, "P", "");
    for (size_t k = 0; k < 5; ++k) {
      // Two digits follow the letter and suffix: the position, then the point counted from 0.
      // Point 2 of the polygon at position 4 gives "R42", "X42" and "Z42" for the phase and "Re42"
      // for the earth fault.
      const std::string Pos = std::to_string(p) + std::to_string(k);
      W.WriteFloatField("R" + Sfx + Pos, Punten[k].R);
      W.WriteFloatField("X" + Sfx + Pos, Punten[k].X);
      W.WriteFloatField("Z" + Sfx + Pos, Punten[k].Z);
    }
  } else {
    // Any other characteristic is written as "?" without points. The list is not checked here, so
    // an empty one raises no error.
    W.WriteStringFieldIfChanged(CharacteristicKey, "?", "");
  }
}

void WriteDistanceProtection(TKwWriter& W, const TDistantieType& T) {
  W.Tag("#DistanceProtectionType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("TInput", T.Tinput, 0);
  W.WriteFloatFieldIfChanged("TOutput", T.Toutput, 0);
  W.WriteFloatField("Ie>", T.Iegroot);
  W.WriteFloatField("I>", T.Igroot);
  W.WriteFloatField("U<", T.Uklein);
  W.WriteFloatField("Z<", T.Zklein);
  W.WriteFloatField("Kn", T.Kn);
  W.WriteFloatField("KnAngle", T.Knhoek);
  // Positions 1 to 3 hold zones 1 to 3, position 4 zone -1: the zone number
  // names presence, characteristic and time, the position names the points.
  for (int32_t p = 1; p <= 4; ++p) {
    // The fourth pass works on zone -1: z is -1 for the lookups in Zone and t and for the keys
    // built from z, while p stays 4 for the point keys.
    const int32_t z = p <= 3 ? p : -1;
    const TDistantieZone& Zone = T.Zone[z];
    // Written for an absent zone as well, with the value false; the characteristic and the
    // earth-fault keys are then left out.
    W.WriteBoolField(KwKey("Present", z), Zone.Aanwezig);
    if (Zone.Aanwezig) {
      WriteZoneCharacteristic(W, KwKey("Characteristic", z), Zone.Karakteristiek, Zone.Punten, "", p);
      // The earth-fault part has its own presence, characteristic and points, so one zone can
      // combine a polygon for the phase with a circle for the earth fault. The suffix "e" keeps
      // the two sets of point keys apart.
      W.WriteBoolField(KwKey("EarthFault", z, "Present"), Zone.AardfoutAanwezig);
      if (Zone.AardfoutAanwezig)
        WriteZoneCharacteristic(W, KwKey("EarthFault", z, "Characteristic"), Zone.AardfoutKarakteristiek,
                                Zone.AardfoutPunten, "e", p);
    }
    // The time stands outside the presence test, so an absent zone still writes it.
    W.WriteFloatField(KwKey("T", z), T.t[z]);
  }
  // These two times belong to no zone. "T4" is t[4] and must not be confused with the time of
  // position 4 in the loop, which is t[-1].
  W.WriteFloatField("T4", T.t[4]);
  W.WriteFloatField("T0", T.t[0]);
  W.EndRecord();
}

void WriteVoltageProtection(TKwWriter& W, const TSpanningType& T) {
  W.Tag("#VoltageProtectionType ");
  W.WriteStringFieldIfChanged("ShortName", T.ShortNaam, "");
  W.WriteFloatFieldIfChanged("Unom", T.Unom, 0);
  W.WriteFloatFieldIfChanged("Tinput", T.Tinput, 0);
  W.WriteFloatFieldIfChanged("Toutput", T.Toutput, 0);
  // The shared thresholds come first; the two earth values after them are written at every value.
  WriteKwVoltageThresholds(W, T);
  W.WriteFloatField("Ue>", T.Uegroot);
  W.WriteFloatField("Te>", T.Tegroot);
  W.EndRecord();
}

void WriteKindParts(TKwWriter& W, const TVermogenSchakelaar& S) {
  const bool Third = W.AtLeast(K912);
  // The breaker's own type is written without any condition. The protection records below depend
  // on Aanwezig and not on Actief, so a protection that is present but switched off keeps its
  // settings in the file.
  WriteCircuitBreakerType(W, KwTypeOrBlank(S.VermogenSchakelaarType));
  if (S.Stroom1.Aanwezig) WriteProtectionTypeRecord(W, "#CurrentProtection1Type ", S.Stroom1.Type_);
  if (S.Stroom2.Aanwezig) WriteProtectionTypeRecord(W, "#CurrentProtection2Type ", S.Stroom2.Type_);
  // This version test is the same as in WriteKindGeneral, so the record and its
  // "CurrentProtection3" keys appear or stay away together.
  if (Third && S.Stroom3.Aanwezig) WriteProtectionTypeRecord(W, "#CurrentProtection3Type ", S.Stroom3.Type_);
  if (S.Aard1.Aanwezig) WriteProtectionTypeRecord(W, "#EarthFaultProtection1Type ", S.Aard1.Type_);
  if (S.Aard2.Aanwezig) WriteProtectionTypeRecord(W, "#EarthFaultProtection2Type ", S.Aard2.Type_);
  if (Third && S.Aard3.Aanwezig) WriteProtectionTypeRecord(W, "#EarthFaultProtection3Type ", S.Aard3.Type_);
  if (S.Onbalans.Aanwezig) WriteProtectionTypeRecord(W, "#UnbalanceProtectionType ", S.Onbalans.Type_);
  if (S.Thermisch.Aanwezig) WriteThermalProtection(W, S.Thermisch);
  if (S.Differentiaal.Aanwezig) {
    WriteDifferentialProtection(W, S.Differentiaal);
    // The other measure points follow as separate records after the type record, one for each
    // point that KwNamed accepts. That test has to come before M is dereferenced.
    for (const TSecundair* M : S.Differentiaal.AndereMeetpunten) {
      if (!KwNamed(W, M)) continue;
      W.Tag("#DifferentialProtectionMeasurePoint ");
      W.WriteGuidField("Object", M->GUID);
      W.EndRecord();
    }
  }
  if (S.AardDifferentiaal.Aanwezig) {
    W.Tag("#EarthFaultDifferentialProtection ");
    W.WriteFloatField("dI>", S.AardDifferentiaal.dIgroot);
    W.WriteFloatField("T>", S.AardDifferentiaal.Tgroot);
    // The other measure point is a field of this record and not a record of its own, so without
    // one the key is missing but dI> and T> are still written.
    if (S.AardDifferentiaal.AnderMeetpunt != nullptr)
      W.WriteGuidField("OtherMeasurePoint", S.AardDifferentiaal.AnderMeetpunt->GUID);
    W.EndRecord();
  }
  if (S.Spanning.Aanwezig) WriteVoltageProtection(W, KwTypeOrBlank(S.Spanning.Type_));
  if (S.Distantie.Aanwezig) WriteDistanceProtection(W, KwTypeOrBlank(S.Distantie.Type_));
  if (S.Vectorsprong.Aanwezig) {
    W.Tag("#VectorJumpProtection ");
    W.WriteFloatField("Phi>", S.Vectorsprong.dPhigroot);
    W.WriteFloatField("T>", S.Vectorsprong.Tgroot);
    W.EndRecord();
  }
  if (S.Frequentie.Aanwezig) {
    W.Tag("#FrequencyProtection ");
    W.WriteFloatField("F<", S.Frequentie.Fklein);
    W.WriteFloatField("F>", S.Frequentie.Fgroot);
    W.EndRecord();
  }
  // The last three lists depend on the ability flags from "#General ". With a flag off, its list
  // is not written even when it has entries.
  if (S.Blokkeer) {
    for (const TBlokkeerBeveiliging& B : S.BlokkeerBeveiligingen) {
      if (!KwNamed(W, B.BlokkeerSchakelaar)) continue;
      W.Tag("#BlockProtection ");
      // Both indices are written at every value, 0 included. "ProtectionIndex" is the entry's
      // BeveiligingIndex; the second index stands next to the GUID of the breaker it goes with.
      W.WriteIntField("ProtectionIndex", B.BeveiligingIndex);
      W.WriteGuidField("BlockCircuitBreaker", B.BlokkeerSchakelaar->GUID);
      W.WriteIntField("BlockProtectionIndex", B.BlokkeerBeveiligingIndex);
      W.EndRecord();
    }
  }
  if (S.Reserve) {
    for (const TVermogenSchakelaar* R : S.ReserveSchakelaars) {
      if (!KwNamed(W, R)) continue;
      W.Tag("#ReserveSwitch ");
      W.WriteGuidField("CircuitBreaker", R->GUID);
      W.EndRecord();
    }
  }
  if (S.Meeneem) {
    for (const TMeeneemSchakelaar& M : S.MeeneemSchakelaars) {
      // The test is on the linked breaker, not on the entry: when it is refused, the index goes
      // with it and no partial record is left.
      if (!KwNamed(W, M.MeeneemSchakelaar)) continue;
      W.Tag("#TransferTripSwitch ");
      W.WriteIntField("ProtectionIndex", M.BeveiligingIndex);
      W.WriteGuidField("TransferCircuitBreaker", M.MeeneemSchakelaar->GUID);
      W.EndRecord();
    }
  }
}

// An indicator has no part records.
void WriteKindParts(TKwWriter&, const TVerklikker&) {}

// Calls Fn with S as the class of its kind; nothing for an unknown kind.
template <class F>
void ForKind(const TSecundair& S, TSecundairSoort Soort, F&& Fn) {
  // Each case hands Fn the concrete class, so the compiler picks the matching WriteKindGeneral or
  // WriteKindParts overload. A new kind needs a case here and both overloads.
  switch (Soort) {
    case Meetveld:
      Fn(*CheckedCast<TMeetveld>(&S));
      break;
    case LastSchakelaar:
      Fn(*CheckedCast<TLastSchakelaar>(&S));
      break;
    case SmeltVeiligheid:
      Fn(*CheckedCast<TSmeltVeiligheid>(&S));
      break;
    case VermogenSchakelaar:
      Fn(*CheckedCast<TVermogenSchakelaar>(&S));
      break;
    case Verklikker:
      Fn(*CheckedCast<TVerklikker>(&S));
      break;
    default:
      break;
  }
}

void WriteSecundair(TKwWriter& W, const TSecundair& S, TSecundairSoort Soort) {
  // Writes one object as a run of records: the head and the keys of its kind share "#General ",
  // then come the part records, the extras and note, and the presentations. ForKind runs twice
  // because the common EndRecord falls between the two halves.
  WriteKwSecondaryHead(W, S);
  ForKind(S, Soort, [&](const auto& K) { WriteKindGeneral(W, K); });
  // Closes "#General " before WriteKindParts, which opens records with tags of its own.
  W.EndRecord();
  ForKind(S, Soort, [&](const auto& K) { WriteKindParts(W, K); });
  WriteKwExtraAndNote(W, S.Bijzonderheden, S.Notitie);
  // Deleted presentations are filtered out by the predicate, so the lambda only has to write.
  WriteKwPresentations<TSecundairPresentatie>(
      W, S.Presentaties, IsSecundairPresentatieDeleted,
      [&](const TSecundairPresentatie& P) { WriteKwSecondaryPresentation(W, P); });
}

}  // namespace

// ---- Section writers ----

void WriteSecondaries(TKwWriter& W, const TNetwerk& N, int32_t Kind) {
  // A kind outside 1..5 is no secondary kind.
  if (Kind < Meetveld || Kind > Verklikker) throw ERangeError();
  // The cast relies on the range check above, which lets through only values from Meetveld to
  // Verklikker.
  const TSecundairSoort Soort = static_cast<TSecundairSoort>(Kind);
  WriteKwObjectSection(
      W, SecundairHeader(Soort), AnySecundair(N, MakeSoortSet<TSecundairSoort>({Soort})), N.SecundairLijst,
      [&](const TSecundair* S) { return GetSecundairSoort(S) != Soort || IsSecundairDeleted(S); },
      IsSecundairVariantDeleted, [&](const TSecundair& S) { WriteSecundair(W, S, Soort); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
