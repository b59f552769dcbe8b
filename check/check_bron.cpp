/*
 * Checks sources, rotating machines and inverter-connected producers against their node, their
 * type and each other's limits. Each public function hands CheckElement a lambda around its chain,
 * and the chain starts with the node test because later bounds use the node's Unom. Rows are
 * joined by &&, so the first failure ends the chain and later rows work on values that earlier
 * rows may have repaired; their order therefore matters. Range repairs change the object or its
 * type in place and receive the object's Notitie as their log.
 */
#include "check/check_bron.h"

#include <algorithm>
#include <string>

#include "check/check_element.h"
#include "check/product_checks.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

bool NetvoedingChecks(TNetvoeding* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
      productcheck::NetvoedingRows(*Obj, Msg, Repair, Note);
  // Runs only after the chain has passed CheckPatroonAssigned, so the extremes are read from a
  // profile known to be assigned. No Repair or Note is passed, which leaves reporting through Msg
  // as the outcome.
  return Ok && CheckProfileExtremes(Obj->Patroon, Msg);
}

bool SynGenChecks(TSynGen* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  // T is borrowed from the smart pointer in Obj. Repairs below write through it into the type
  // object, while the log goes to the generator's own Notitie.
  TSynGenType* T = Obj->SynGenType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  // Snom is tested before Pref and takes its lower bound from it, so an undersized Snom gives way
  // first. With Pref 12 and Snom 5 the bound is 12 / 1.2 = 10; repair raises Snom to 10, and the
  // later Pref limit of 1.2 × 10 = 12 then holds. The 0.0001 keeps the bound positive when Pref is
  // zero or negative. Qmin precedes Qmax because it is the lower bound of Qmax. An out-of-range
  // Unom becomes U, not the nearest limit: at U = 10, a value of 13 turns into 10, not 12. A Pnom_
  // of 0 skips the second Pref limit.
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Generatortype"), Msg, Repair) &&
      CheckFloatRangeOrReset(T->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Snom, std::max(Obj->Pref / 1.2, 0.0001), CheckUnbounded, "Snom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Cosnom, 0.5, 1, "Cosnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Qmin, -T->Snom, T->Snom, "Qmin", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Qmax, T->Qmin, T->Snom, "Qmax", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Rg, 0, 1, "rg", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Xd2sat, 0.01, 5, "xd\"sat", Msg, Repair, Note) &&
      productcheck::SynGenExcitatie(*Obj, *T, Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Pref, 0, 1.2 * T->Snom, "Pref", Msg, Repair, Note) &&
      (Obj->Pnom_ == 0 || CheckFloatRangeOrClamp(Obj->Pref, 0, Obj->Pnom_, "Pref vs. Pnom'", Msg, Repair, Note)) &&
      CheckFloatRangeOrClamp(Obj->fPStatiek, 0, 20, Vertaal("f/P-statiek"), Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  if (Ok) {
    // Only the set point of the active control is tested; those of the other controls keep their
    // values, even out of range. A Regeling outside these three cases leaves Ok true.
    switch (Obj->Regeling) {
      case sgrCos:
        Ok = CheckFloatRangeOrClamp(Obj->Cosref, 0.1, 1, "Cosref", Msg, Repair, Note);
        break;
      case sgrU:
        Ok = CheckFloatRangeOrClamp(Obj->UQstatiek, 0, 20, Vertaal("U/Q-statiek"), Msg, Repair, Note) &&
             productcheck::SynGenUref(*Obj, *T, U, Msg, Repair, Note);
        break;
      case sgrQ:
        Ok = CheckFloatRangeOrClamp(Obj->Qref, 0, T->Snom, "Qref", Msg, Repair, Note);
        break;
    }
  }
  // Called even after a failed chain, with the result so far passed in as Ok; what it returns is
  // the final result of the generator.
  return CheckExternalEarthing(Ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

bool AsynGenChecks(TAsynGen* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAsynGenType* T = Obj->AsynGenType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  // Pnom follows Pref as Snom does for the synchronous generator, with factor 1.5: Pref 30 demands
  // a Pnom of at least 20. The machine points get neither Repair nor Note, so repair mode makes no
  // difference to them. Their nullptr stands where the motor passes its n values.
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Generatortype"), Msg, Repair) &&
      CheckFloatRangeOrReset(T->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Pnom, std::max(Obj->Pref / 1.5, 0.0001), CheckUnbounded, "Pnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(T->Polen, 2, 16, Vertaal("Polen"), Msg, Repair, Note) &&
      productcheck::AsynToerental(T->Toerental, T->KippKoppel, Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Cosnom, 0.5, 1, "Cosnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->R_X, 0, 7, "R/X", Msg, Repair, Note) &&
      CheckMachinePoint(2, T->p2, &T->cos2, nullptr, Msg) && CheckMachinePoint(3, T->p3, &T->cos3, nullptr, Msg) &&
      CheckMachinePoint(4, T->p4, &T->cos4, nullptr, Msg) && CheckMachinePoint(5, T->p5, &T->cos5, nullptr, Msg) &&
      CheckFloatRangeOrClamp(Obj->Pref, 0, 1.5 * T->Pnom, "Pref", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  // The fit needs a type whose values have all passed their ranges, hence the guard.
  if (Ok) CheckAsynGenFit(*T, U, Msg, Ok);
  return Ok;
}

bool AsynMotChecks(TAsynMot* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAsynMotType* T = Obj->AsynMotType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  // Pmech may be negative, but only a positive one raises the lower bound of Pmnom. With Pmnom 10,
  // a Pmech of 30 lifts Pmnom to 20 in repair mode, whereas -30 leaves it at 10 and is itself
  // clamped to -15. Ia/Inom is tested twice under one label, first for the type and later for the
  // motor itself.
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Motortype"), Msg, Repair) &&
      productcheck::AsynMotFaseEnUnom(*Obj, *T, U, Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Pmnom, std::max(Obj->Pmech / 1.5, 0.0001), CheckUnbounded, "Pas,nom", Msg, Repair,
                             Note) &&
      CheckFloatRangeOrClamp(T->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(T->Polen, 2, 16, Vertaal("Polen"), Msg, Repair, Note) &&
      productcheck::AsynToerental(T->Toerental, T->KippKoppel, Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Cosnom, 0.5, 1, "Cosnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Rendement, 50, 100, Vertaal("Rendement"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->R_X, 0, 7, "R/X", Msg, Repair, Note) &&
      CheckMachinePoint(2, T->p2, &T->cos2, &T->n2, Msg) && CheckMachinePoint(3, T->p3, &T->cos3, &T->n3, Msg) &&
      CheckMachinePoint(4, T->p4, &T->cos4, &T->n4, Msg) && CheckMachinePoint(5, T->p5, &T->cos5, &T->n5, Msg) &&
      CheckFloatRangeOrClamp(Obj->Pmech, -1.5 * T->Pmnom, 1.5 * T->Pmnom, "Pas", Msg, Repair, Note) &&
      CheckIntRangeOrClamp(Obj->Aansluitwijze, 0, 3, Vertaal("Aansluitwijze"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->ta, 0, CheckUnbounded, "ta", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  // Takes no Repair flag, so what it changes in the motor does not depend on the mode.
  if (Ok) CheckAsynMotFitAndStart(*Obj, *T, U, Msg, Ok);
  return Ok;
}

bool AccuChecks(TAccu* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAccuInverter& Inv = Obj->Inverter;
  const double U = Obj->Knooppunt->Unom;
  // Must precede the chain: with a positive U, a zero would fail the 0.8 U to 1.2 U row. The fill
  // leaves no note. Where the product constant is false, the zero stays and meets that row.
  if (productcheck::kAccuUnomNulIsKnooppunt && Inv.Unom == 0) Inv.Unom = U;
  std::string& Note = Obj->Notitie;
  // Here Pref gives way to Snom, the reverse of the generators, because Pref is tested first. With
  // Capaciteit 100, Snom 5 and Pref 8, repair lowers Pref to 5 and only then raises Snom to 0.1 ×
  // 100 = 10; Pref stays 5.
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) && productcheck::AccuFase(*Obj, Msg) &&
      CheckFloatRangeOrClamp(Obj->Capaciteit, 0, CheckUnbounded, Vertaal("Capaciteit"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Pref, -Inv.Snom, Inv.Snom, "Pref", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->SoC, 0, 100, "SoC", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
      CheckFloatRangeOrClamp(Inv.Snom, 0.1 * Obj->Capaciteit, CheckUnbounded, "Inverter.Snom", Msg, Repair, Note) &&
      CheckFloatRangeOrReset(Inv.Unom, 0.8 * U, 1.2 * U, U, "Inverter.Unom", Msg, Repair, Note) &&
      CheckRendementCurve(Inv.OplaadRendementType.get(), "", 0, 1.1, 0, 100, Msg, Repair, Note) &&
      CheckRendementCurve(Inv.OntlaadRendementType.get(), "", 0, 1.1, 0, 100, Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(Inv.PUregeling.Soort, 0, 1, Vertaal("P(U)-regelingsoort"), Msg, Repair, Note) &&
      CheckRegelCurve(Inv.PUregeling.Curve.Input, Inv.PUregeling.Curve.Output, "", 0, 1.5, -1, 1, Msg, Repair,
                      Note) &&
      CheckShortIntRangeOrClamp(Inv.PIregeling.Soort, 0, 1, Vertaal("P(I)-regelingsoort"), Msg, Repair, Note) &&
      CheckRegelCurve(Inv.PIregeling.Curve.Input, Inv.PIregeling.Curve.Output, "", -1.5, 1.5, -1, 1, Msg, Repair,
                      Note) &&
      CheckShortIntRangeOrClamp(Inv.Qregeling.Soort, 0, 2, Vertaal("Q-regelingsoort"), Msg, Repair, Note);
  if (!Ok) return false;
  TAccuQregeling& Q = Inv.Qregeling;
  // Soort 0 works with a fixed cos phi, so the curve is left untested and unrepaired.
  if (Q.Soort == 0)
    return CheckFloatRangeOrClamp(Q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note) &&
           CheckIntRangeOrClamp(Q.Richting, 0, 3, Vertaal("Q-richting"), Msg, Repair, Note);
  // Soort is 1 or 2 here, and it decides the input range: 0.5 is accepted for 2, but for 1 it is
  // reported or clamped to 0.9. Points are numbered from 1, so element 0 is not tested.
  for (int i = 1; i <= 5; ++i) {
    const TCheckLabel Label = TCheckLabel::Indexed("Q-curve.Input", i);
    const bool InOk = Q.Soort == 1
                          ? CheckNonZeroFloatRangeOrClamp(Q.Curve.Input[i], 0.9, 1.1, Label, Msg, Repair, Note)
                          : CheckFloatRangeOrClamp(Q.Curve.Input[i], -1, 1, Label, Msg, Repair, Note);
    if (!InOk) return false;
  }
  // Reached only when all five inputs passed; the output range is the same for both kinds.
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Q.Curve.Output[i], -0.75, 0.75, TCheckLabel::Indexed("Q-curve.Output", i), Msg, Repair, Note))
      return false;
  return true;
}

bool PVChecks(TPV* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TPVInverter& Inv = Obj->Inverter;
  const double U = Obj->Knooppunt->Unom;
  if (Inv.Unom == 0) Inv.Unom = U;
  std::string& Note = Obj->Notitie;
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->Breedtegraad, -90, 90, Vertaal("Breedtegraad"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Lengtegraad, -360, 360, Vertaal("Lengtegraad"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Schaling, 0, 1500, Vertaal("Schaling"), Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  Ok = Ok && CheckPVPanelen(Obj->Paneel, "", Msg, Repair, Note);
  if (!Ok) return false;
  // The lower bound of Snom comes from the panels, so they must have passed first: a PanelenPnom
  // of 40 requires at least 10. In repair mode it reflects the repaired panels.
  Ok = CheckFloatRangeOrClamp(Inv.Snom, 0.25 * PanelenPnom(Obj->Paneel), CheckUnbounded, "Inverter.Snom", Msg, Repair, Note) &&
       CheckFloatRangeOrReset(Inv.Unom, 0.8 * U, 1.2 * U, U, "Inverter.Unom", Msg, Repair, Note) &&
       CheckFloatRangeOrClamp(Inv.IkInom, 0, 10, "Inverter.Ik/Inom", Msg, Repair, Note) &&
       CheckFloatRangeOrClamp(Inv.Cosk, 0.01, 1, "Inverter.cos,k", Msg, Repair, Note) &&
       CheckRendementCurve(Inv.RendementType.get(), "", 0, 1.1, 0, 100, Msg, Repair, Note) &&
       CheckControlCurves(Inv.PUregeling, Inv.Pfregeling, Inv.PIregeling, Msg, Repair, Note) &&
       CheckShortIntRangeOrClamp(Inv.Qregeling.Soort, 0, 2, Vertaal("Q-regelingsoort"), Msg, Repair, Note);
  if (!Ok) return false;
  TQregeling& Q = Inv.Qregeling;
  if (Q.Soort == 0) return CheckFloatRangeOrClamp(Q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note);
  // Unlike the battery, the PV curve has one input range for Soort 1 and 2.
  return CheckRegelCurve(Q.Curve.Input, Q.Curve.Output, "Q-curve.", 0, 1.1, -0.75, 0.75, Msg, Repair, Note);
}

}  // namespace

bool CheckNetvoeding(TNetvoeding* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  // The lambda refers to this call's parameters, so CheckElement must run it before returning and
  // may not keep it. NoPrefix stops at CheckElement; the checks do not see it.
  return CheckElement(Obj, Netvoeding, Msg, Repair, NoPrefix, [&] { return NetvoedingChecks(Obj, Msg, Repair); });
}

bool CheckSynGen(TSynGen* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, SynGen, Msg, Repair, NoPrefix, [&] { return SynGenChecks(Obj, Msg, Repair); });
}

bool CheckAsynGen(TAsynGen* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, AsynGen, Msg, Repair, NoPrefix, [&] { return AsynGenChecks(Obj, Msg, Repair); });
}

bool CheckAsynMot(TAsynMot* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, AsynMot, Msg, Repair, NoPrefix, [&] { return AsynMotChecks(Obj, Msg, Repair); });
}

bool CheckAccu(TAccu* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Accu, Msg, Repair, NoPrefix, [&] { return AccuChecks(Obj, Msg, Repair); });
}

// Obj can change even with Repair false: a zero inverter Unom is filled as soon as the node test
// passes, and it stays filled if a later row fails.
bool CheckPV(TPV* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, PV, Msg, Repair, NoPrefix, [&] { return PVChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
