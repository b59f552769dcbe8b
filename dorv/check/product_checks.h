// The Dorv rows of the shared element checks (check/check_bron.cpp,
// check/check_belasting.cpp): Dorv elements carry no icon; a source tests its
// voltage band and short-circuit power, a voltage-controlling synchronous
// generator its set point by node level, asynchronous machine types their
// speed and breakdown torque, single-phase motors and batteries their phase;
// a battery's inverter voltage of 0 is repaired as out of range; a Dorv load
// has no behaviour test, power-control curves or contract, a Dorv capacitor
// no voltage tests.
#pragma once

#include <cmath>
#include <string>

#include "check/check_element.h"
#include "model/data.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT::productcheck {

inline bool Icoon(TElement& /*Obj*/, std::string& /*Msg*/, bool /*Repair*/) { return true; }

// A source's voltage band, reset to the node's voltage, and its
// short-circuit power, never repaired.
inline bool NetvoedingRows(TNetvoeding& Obj, std::string& Msg, bool Repair, std::string& Note) {
  const double U = Obj.Knooppunt->Unom;
  return CheckFloatRangeOrReset(Obj.Umin, 0.5 * U, 1.5 * U, U, "Umin", Msg, Repair, Note) &&
         CheckFloatRangeOrReset(Obj.Umax, Obj.Umin, 1.5 * U, U, "Umax", Msg, Repair, Note) &&
         CheckFloatRange(Obj.Sk2nom, 0, CheckUnbounded, "Sk\"nom", Msg);
}

inline bool SynGenExcitatie(TSynGen& /*Obj*/, TSynGenType& /*T*/, std::string& /*Msg*/, bool /*Repair*/,
                            std::string& /*Note*/) {
  return true;
}

// The set point (kV) of a voltage-controlling generator, never repaired:
// above 1 kV in volts against half and one and a half times the node voltage
// U; at low voltage as phase voltages in whole volts, rounded halves to even.
inline bool SynGenUref(TSynGen& Obj, const TSynGenType& /*T*/, double U, std::string& Msg, bool /*Repair*/,
                       std::string& /*Note*/) {
  if (U > 1) return CheckFloatRange(Obj.Uref * 1000, U * 500, U * 1500, "Uref", Msg);
  const double Fase = U * 1000 / std::sqrt(3.0);
  return CheckFloatRange(std::nearbyint(Obj.Uref * 1000 / std::sqrt(3.0)), std::nearbyint(Fase * 0.5),
                         std::nearbyint(Fase * 1.5), "Uref", Msg);
}

// The rated speed and breakdown torque of an asynchronous machine type.
inline bool AsynToerental(double& Toerental, double& KippKoppel, std::string& Msg, bool Repair, std::string& Note) {
  return CheckFloatRangeOrClamp(Toerental, 60, 6000, Vertaal("Toerental"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(KippKoppel, 100, 500, Vertaal("Kippkoppel"), Msg, Repair, Note);
}

// After the motor type's name: the phase of a single-phase motor, then the
// type's rated voltage against the node's (for a single-phase type its phase
// voltage, to the volt), never repaired.
inline bool AsynMotFaseEnUnom(TAsynMot& Obj, TAsynMotType& T, double U, std::string& Msg, bool /*Repair*/,
                              std::string& /*Note*/) {
  if (!T.Eenfasig) return CheckFloatRange(T.Unom, 0.8 * U, 1.2 * U, "Unom", Msg);
  return CheckRange(Obj.Fase, 1, 3, Vertaal("Fase"), Msg) &&
         CheckFloatRange(T.Unom, RoundToDecimals(U * 0.8 / std::sqrt(3.0), 3),
                         RoundToDecimals(U * 1.2 / std::sqrt(3.0), 3), "Unom", Msg);
}

inline bool BelastingGedrag(TBelasting& /*Obj*/, std::string& /*Msg*/, bool /*Repair*/, std::string& /*Note*/) {
  return true;
}

inline bool BelastingNaAarding(TBelasting& /*Obj*/, std::string& /*Msg*/, bool /*Repair*/, std::string& /*Note*/) {
  return true;
}

inline bool CondensatorSpanning(TCondensator& /*Obj*/, double /*U*/, std::string& /*Msg*/, bool /*Repair*/,
                                std::string& /*Note*/) {
  return true;
}

// The phase of a single-phase battery is 1 to 3, never repaired.
inline bool AccuFase(const TAccu& Obj, std::string& Msg) {
  return !Obj.Eenfasig || CheckRange(Obj.Fase, 1, 3, Vertaal("Fase"), Msg);
}

// A battery's inverter voltage of 0 is out of range like any other: repair
// resets it to the node's voltage, noted; without repair the check fails.
inline constexpr bool kAccuUnomNulIsKnooppunt = false;

// Unequal voltages at the ends of a cable, reactance coil or link that repair
// cannot align: the phase conductors are opened at both ends (L1 logged), and
// a cable's or link's further conductors too; N and PE stay as they are.
inline void OpenTakEinden(TTak& Tak, const std::string& Label) {
  if (Tak.First_s_L1) AdjustBoolean(Tak.First_s_L1, false, Label, Tak.Notitie);
  if (Tak.Sec_s_L1) AdjustBoolean(Tak.Sec_s_L1, false, Label, Tak.Notitie);
  Tak.First_s_L2 = Tak.First_s_L3 = Tak.Sec_s_L2 = Tak.Sec_s_L3 = false;
  TDorvHGeleiders* H = nullptr;
  if (GetTakSoort(&Tak) == TTakSoort::Link) H = CheckedCast<TLink>(&Tak);
  if (GetTakSoort(&Tak) == TTakSoort::Kabel) H = CheckedCast<TKabel>(&Tak);
  if (H == nullptr) return;
  H->First_s_h1 = H->First_s_h2 = H->First_s_h3 = H->First_s_h4 = false;
  H->Sec_s_h1 = H->Sec_s_h2 = H->Sec_s_h3 = H->Sec_s_h4 = false;
}

// A Dorv transformer has no set point and band tests outside its voltage
// control, no control kind, phase shift, second loading limit, windings,
// star points, clock numbers or external earthing nodes.
inline constexpr bool kTrafoWikkelingen = false;

// A node's voltage window counts a single-phase motor type at its line
// voltage; capacitors and shunt coils leave it alone.
inline double AsynMotWindowUnom(const TAsynMotType& Type) {
  return Type.Eenfasig ? Type.Unom * std::sqrt(3.0) : Type.Unom;
}
inline constexpr bool kShuntsInUnomWindow = false;

}  // namespace norvath::inline NORVATH_PRODUCT::productcheck
