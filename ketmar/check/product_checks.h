// The Ketmar rows of the shared element checks (check/check_bron.cpp,
// check/check_belasting.cpp): the icon, the source's voltage, angle,
// short-circuit powers, impedance ratios and limits, the synchronous
// generator's excitation and set point, the motor group's count, the load's
// behaviour, power-control curves and capacity restrictions, the
// capacitor's voltage and switching, and a battery's inverter voltage of 0
// taken from its node.
#pragma once

#include <string>

#include "check/check_element.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT::productcheck {

// The icon text holds no apostrophe.
inline bool Icoon(TElement& Obj, std::string& Msg, bool Repair) {
  return CheckNoQuotes(Obj.Icoon.Tekst, "Icoon", Msg, Repair);
}

// A source's set point, angle, short-circuit powers, impedance ratios and
// power limits (the limits tested only when both are given, never repaired).
inline bool NetvoedingRows(TNetvoeding& Obj, std::string& Msg, bool Repair, std::string& Note) {
  return Icoon(Obj, Msg, Repair) && CheckFloatRangeOrClamp(Obj.Uref, 0.5, 1.5, "Uref", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.Hoek, -15, 15, Vertaal("Hoek"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.Sk2min, 0, CheckUnbounded, "Sk\"min", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.Sk2max, Obj.Sk2min, CheckUnbounded, "Sk\"max", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.Sk2nom, Obj.Sk2min, Obj.Sk2max, "Sk\"nom", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.R_X, 0, 3, "R/X", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj.Z0_Z1, 0.4, CheckUnbounded, "Z0/Z1", Msg, Repair, Note) &&
         (Obj.Smax == 0 || Obj.Smin == 0 || CheckFloatRange(Obj.Smax, Obj.Smin, CheckUnbounded, "Smax", Msg)) &&
         (Obj.Pmax == 0 || Obj.Pmin == 0 || CheckFloatRange(Obj.Pmax, Obj.Pmin, CheckUnbounded, "Pmax", Msg));
}

// The icon and the excitation data of a synchronous generator type.
inline bool SynGenExcitatie(TSynGen& Obj, TSynGenType& T, std::string& Msg, bool Repair, std::string& Note) {
  return Icoon(Obj, Msg, Repair) &&
         CheckIntRangeOrClamp(T.Bekrachtiging, 0, 2, Vertaal("Bekrachtiging"), Msg, Repair, Note) &&
         CheckIntRangeOrClamp(T.Rotor, 0, 1, Vertaal("Rotor"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Ufmax, 1, 2.5, "Uf,max", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(T.Xdsat, 0.5, 5, "Xd,sat", Msg, Repair, Note);
}

// The set point (per unit) of a voltage-controlling synchronous generator,
// its reactive-power limit tactic and, with a droop, the least reactive range.
inline bool SynGenUref(TSynGen& Obj, const TSynGenType& T, double /*U*/, std::string& Msg, bool Repair,
                       std::string& Note) {
  bool Ok = CheckFloatRangeOrClamp(Obj.Uref, 0.5, 1.5, "Uref", Msg, Repair, Note) &&
            CheckShortIntRangeOrClamp(Obj.QgrensTaktiek, 0, 2, Vertaal("Qgrens-tactiek"), Msg, Repair, Note);
  // The lower bound divides by the droop times Snom; a product that is 0 (or
  // underflows to 0) leaves nothing to test.
  const double Divisor = Obj.UQstatiek * T.Snom;
  if (Ok && Obj.UQstatiek != 0 && Divisor != 0)
    Ok = CheckFloatRange(T.Qmax - T.Qmin, 0.000001 / Divisor, CheckUnbounded, "Qmax-Qmin", Msg);
  return Ok;
}

// Ketmar machine types are not tested on their speed and breakdown torque.
inline bool AsynToerental(double& /*Toerental*/, double& /*KippKoppel*/, std::string& /*Msg*/, bool /*Repair*/,
                          std::string& /*Note*/) {
  return true;
}

// After the motor type's name: the icon, the number of motors of the group
// and the type's rated voltage against the node's, reset to it.
inline bool AsynMotFaseEnUnom(TAsynMot& Obj, TAsynMotType& T, double U, std::string& Msg, bool Repair,
                              std::string& Note) {
  return Icoon(Obj, Msg, Repair) && CheckRange(Obj.Aantal, 1, 9999, Vertaal("Aantal"), Msg) &&
         CheckFloatRangeOrReset(T.Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note);
}

// A load's behaviour and its P(U), P(f) and P(I) curves, after the icon.
inline bool BelastingGedrag(TBelasting& Obj, std::string& Msg, bool Repair, std::string& Note) {
  return CheckGedragAssigned(Obj.Gedrag, Msg, Repair) &&
         CheckControlCurves(Obj.PUregeling, Obj.Pfregeling, Obj.PIregeling, Msg, Repair, Note);
}

// The times of day of an element contract's capacity restrictions; the first
// failure ends the walk. No contract, no restrictions.
inline bool ContractTijden(TElement& Obj, std::string& Msg, bool Repair) {
  if (Obj.Contract == nullptr) return true;
  for (auto& Beperking : Obj.Contract->Capaciteitsbeperkingen) {
    if (Beperking == nullptr) continue;
    if (!CheckTimeOfDay(Beperking->BeginTijd, "Begintijd", Msg, Repair) ||
        !CheckTimeOfDay(Beperking->EindTijd, "Eindtijd", Msg, Repair))
      return false;
  }
  return true;
}

// After the external earthing node of a load that passed: the contract's
// restrictions, then power control, which works on a constant-power
// behaviour only.
inline bool BelastingNaAarding(TBelasting& Obj, std::string& Msg, bool Repair, std::string& Note) {
  bool Ok = ContractTijden(Obj, Msg, Repair);
  if (Ok && (Obj.PUregeling.Aanwezig || Obj.Pfregeling.Aanwezig || Obj.PIregeling.Aanwezig)) {
    const bool ConstantPower = Obj.Gedrag != nullptr && Obj.Gedrag->ConstP == 100 && Obj.Gedrag->ConstQ == 100;
    if (!ConstantPower) {
      if (Repair)
        AdjustGedrag(Obj.Gedrag, DefaultGedrag(), GedragNoun(), Note);
      else
        AppendCheckFailure(Msg, Vertaal("Alleen constant-vermogen-gedrag toegestaan bij P-regeling"), Ok);
    }
  }
  return Ok;
}

// A capacitor's rated voltage and, when it switches by voltage, its
// switch-in and switch-out voltages.
inline bool CondensatorSpanning(TCondensator& Obj, double U, std::string& Msg, bool Repair, std::string& Note) {
  if (!CheckFloatRangeOrReset(Obj.Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note)) return false;
  if (!Obj.SpanningsRegeling.Aan) return true;
  TCondensatorSpanningsRegeling& Regeling = Obj.SpanningsRegeling;
  return CheckFloatRangeOrReset(Regeling.Uin, 0.8 * U, 1.2 * U, U, "Uin", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Regeling.Uuit, Regeling.Uin, 1.2 * U, "Uuit", Msg, Repair, Note);
}

// A battery's phase: Ketmar batteries have none.
inline bool AccuFase(const TAccu& /*Obj*/, std::string& /*Msg*/) { return true; }

// A battery's inverter voltage of 0 stands for its node's: taken from the
// node before the tests, in both modes and without a note line.
inline constexpr bool kAccuUnomNulIsKnooppunt = true;

// Unequal voltages at the ends of a line, cable, reactance coil or link that
// repair cannot align: the branch is opened at both ends, logged.
inline void OpenTakEinden(TTak& Tak, const std::string& Label) {
  if (Tak.FirstClosed) AdjustBoolean(Tak.FirstClosed, false, Label, Tak.Notitie);
  if (Tak.SecClosed) AdjustBoolean(Tak.SecClosed, false, Label, Tak.Notitie);
}

// The transformer check tests the set point and band, control kind, phase
// shift, second loading limit, windings, star points, clock numbers and the
// external earthing nodes.
inline constexpr bool kTrafoWikkelingen = true;

// A node's voltage window counts a motor type at its rated voltage, and
// capacitors and shunt coils at theirs.
inline double AsynMotWindowUnom(const TAsynMotType& Type) { return Type.Unom; }
inline constexpr bool kShuntsInUnomWindow = true;

}  // namespace norvath::inline NORVATH_PRODUCT::productcheck
