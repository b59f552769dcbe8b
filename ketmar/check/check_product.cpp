/*
 * Validates transformers with a load, coils, wind turbines, synchronous motors and generators that
 * hang on one node, and in repair mode corrects values that fall outside their limits. Each public
 * function hands its element and a lambda to CheckElement; the lambda runs the matching function
 * in the unnamed namespace. Those functions first make sure that the node, and the type where one
 * is used, exist, and then run chains of checks that stop at the first failure. Order matters
 * throughout: many limits are computed from fields checked, and possibly repaired, earlier in the
 * same chain.
 */
#include "check/check_product.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "check/check_element.h"
#include "check/product_checks.h"
#include "model/netutils.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Compares with 0 and not with 1, because in C++ the remainder of a negative odd number is -1.
// Otherwise the clock number -1 used in the repair below would count as even.
bool IsOdd(int32_t Value) { return Value % 2 != 0; }

// Goes from the plain ranges to values that depend on each other: power before losses, tap side
// before tap limits, tap limits before tap position, and the vector group last. Each step is
// skipped once ok is false.
bool TrafoBelChecks(TTrafoBel* Obj, std::string& Msg, bool Repair) {
  // Must come first, as the node's voltage is read below and sets the limits of Unom1.
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  if (Obj->TrafoType == nullptr) {
    Msg += Vertaal("type niet toegekend;") + " ";
    return false;
  }
  std::string& Note = Obj->Notitie;
  TTrafotype& type = *Obj->TrafoType;
  const double U = Obj->Knooppunt->Unom;

  // Snom is checked before Pnul and Pk because it sets their upper limit: Snom 0.4 allows losses
  // up to 40. On a node of 10 the primary voltage must lie between 8 and 12, and the node's own
  // voltage is the replacement value.
  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            productcheck::Icoon(*Obj, Msg, Repair) &&
            CheckFloatRangeOrClamp(Obj->EigenBmax, 0, 150, "Bmax", Msg, Repair, Note) &&
            CheckNoQuotes(type.Naam, "Transformatortype", Msg, Repair) &&
            CheckFloatRangeOrClamp(type.Snom, 0.001, CheckUnbounded, "Snom", Msg, Repair, Note) &&
            CheckFloatRangeOrReset(type.Unom1, 0.8 * U, 1.2 * U, U, "Unom1", Msg, Repair, Note) &&
            CheckFloatRangeOrReset(type.Unom2, 0.001, CheckUnbounded, 0.4, "Unom2", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(type.Pnul, 0, 100 * type.Snom, "Pnul", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(type.Pk, 0, 100 * type.Snom, "Pk", Msg, Repair, Note);
  // The lowest uk follows from the load losses; with no rated power there is
  // no such bound and the test is skipped.
  if (ok && type.Snom != 0)
    ok = CheckFloatRangeOrClamp(type.Uk, CeilToMultiple(type.Pk / (type.Snom * 10), 0.001), 100, "uk", Msg, Repair,
                                Note);
  // The tap side must be within 0 to 2 before the limits below are derived from it.
  if (ok) {
    ok = CheckShortIntRangeOrClamp(type.Tapzijde, 0, 2, "Trapzijde", Msg, Repair, Note);
  }
  if (ok) {
    // Without a tapped side both limits are 0, so Tapmin and Tapmax can only be 0. With side 1 or
    // 2 each may run from -99 to 99, and neither has to be the smaller one.
    const bool getapt = type.Tapzijde == 1 || type.Tapzijde == 2;
    const int16_t lo = getapt ? -99 : 0;
    const int16_t hi = getapt ? 99 : 0;
    ok = CheckSmallIntRangeOrClamp(type.Tapmin, lo, hi, "Trapmin", Msg, Repair, Note) &&
         CheckSmallIntRangeOrClamp(type.Tapmax, lo, hi, "Trapmax", Msg, Repair, Note);
  }
  if (ok) {
    // Puts the two ends in order, since Tapmin may be the larger: Tapmin 3 with Tapmax -2 gives
    // the range -2 to 3.
    const int16_t lo = std::min(type.Tapmin, type.Tapmax);
    const int16_t hi = std::max(type.Tapmin, type.Tapmax);
    // Tapnom is checked before Trapstand because it is the replacement for a position out of
    // range; the other way round, a bad nominal tap could be copied into the position.
    ok = CheckSmallIntRangeOrClamp(type.Tapnom, lo, hi, "Trapnom", Msg, Repair, Note) &&
         CheckSmallIntRangeOrReset(Obj->Trapstand, lo, hi, type.Tapnom, "Trapstand", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Tapgrootte, 0, 0.1 * PickOfTwo(type.Tapzijde, type.Unom1, type.Unom2, 0),
                                "Trapgrootte", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj->PV.Pnom, 0, CheckUnbounded, "PV.Pnom", Msg, Repair, Note) &&
         CheckGedragAssigned(Obj->Belasting.Gedrag, Msg, Repair) &&
         CheckGroeiAssigned(Obj->Belasting.Groei, Msg, Repair) &&
         CheckGroeiAssigned(Obj->Opwekking.Groei, Msg, Repair) && CheckGroeiAssigned(Obj->PV.Groei, Msg, Repair) &&
         CheckPatroonAssigned(Obj->Patroon, Msg, Repair) && CheckPatroonAssigned(Obj->Opwekking.Patroon, Msg, Repair) &&
         CheckPatroonAssigned(Obj->PV.Patroon, Msg, Repair);
  }

  // Vector group: the first letters of both connections decide the parity of
  // the clock number. A connection outside the known ones reads "?" and is not
  // tested.
  if (ok) {
    std::string pair;
    pair += SchakelingToText(type.Schak1).front();
    pair += SchakelingToText(type.Schak2).front();
    // Pairs in neither list, such as those with an unknown connection, get no parity test and
    // leave ok as it was.
    const bool evenWanted = pair == "DD" || pair == "DZ" || pair == "ZD" || pair == "YY" || pair == "ZZ";
    const bool oddWanted = pair == "DY" || pair == "YD" || pair == "YZ" || pair == "ZY";
    if (evenWanted) {
      // The repair comes before the test, so a corrected number is not reported as well. Without
      // Repair, clock number 5 on a "YY" pair is reported as odd.
      if (Repair && IsOdd(type.Klok)) AdjustShortInt(type.Klok, 0, "Klokgetal", Note);
      if (IsOdd(type.Klok))
        AppendCheckFailure(Msg, Vertaal("oneven klokgetal:") + " " + std::to_string(type.Klok), ok);
    } else if (oddWanted) {
      // The replacement must be odd here, so -1 takes the place of the 0 used for the even pairs.
      if (Repair && !IsOdd(type.Klok)) AdjustShortInt(type.Klok, -1, "Klokgetal", Note);
      if (!IsOdd(type.Klok))
        AppendCheckFailure(Msg, Vertaal("even klokgetal:") + " " + std::to_string(type.Klok), ok);
    }
  }
  return ok;
}

// The limits follow the node's voltage: on a node of 10, Unom must lie between 8 and 12. When the
// coil is regulated, Uuit is checked before Uin because it is the lower limit for Uin.
bool SpoelChecks(TSpoel* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;

  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
            productcheck::Icoon(*Obj, Msg, Repair) &&
            CheckFloatRangeOrReset(Obj->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note);
  // A coil switches in at the higher voltage: Uin at or above Uuit.
  if (ok && Obj->Regeling)
    ok = CheckFloatRangeOrReset(Obj->Uuit, 0.8 * U, 1.2 * U, U, "Uuit", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj->Uin, Obj->Uuit, 1.2 * U, "Uin", Msg, Repair, Note);

  // Called even when the checks above failed: ok goes in as the first argument, and the answer of
  // this call is the final result.
  return CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

bool WindturbineChecks(TWindturbine* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  // The factory always creates the type; an element without one is refused
  // rather than read through a null pointer.
  if (Obj->WindturbineType == nullptr) {
    Msg += Vertaal("type niet toegekend;") + " ";
    return false;
  }
  std::string& Note = Obj->Notitie;
  TWindturbineType& type = *Obj->WindturbineType;
  TWindturbineInverter& inverter = Obj->Inverter;
  const double U = Obj->Knooppunt->Unom;

  // The wind speeds are checked in an order that forces 0 <= WindCutIn <= WindNom <=
  // WindCuttingOut <= WindCuttedOut <= 35. With WindNom 14 and WindCuttingOut 25, WindCuttedOut
  // must lie between 25 and 35. In the same way Pnom comes before Pref, whose limit is 1.2 times
  // Pnom. Aantal has no repair.
  bool ok =
      CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) && CheckRange(Obj->Aantal, 1, 99, "Aantal", Msg) &&
      CheckNoQuotes(type.Naam, "Windturbinetype", Msg, Repair) &&
      CheckFloatRangeOrReset(type.Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.Pnom, 0.0001, CheckUnbounded, "Pnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.IkInom, 0, 10, "Ik/Inom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.R_X, 0, 1, "R/X", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Windsnelheid, 0, 35, "Windsnelheid", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Pref, 0, 1.2 * type.Pnom, "Pref", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
      CheckFloatRangeOrClamp(type.WindNom, 0, 35, "Nominale windsnelheid", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.WindCutIn, 0, type.WindNom, "Cut-in windsnelheid", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.WindCuttingOut, type.WindNom, 35, "Cutting-out windsnelheid", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(type.WindCuttedOut, type.WindCuttingOut, 35, "Cutted-out windsnelheid", Msg, Repair,
                             Note) &&
      CheckControlCurves(inverter.PUregeling, inverter.Pfregeling, inverter.PIregeling, Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(inverter.Qregeling.Soort, 0, 2, "Q-regelingsoort", Msg, Repair, Note);
  if (ok) {
    // Only the setting that belongs to the chosen kind is tested: the cosine for 0, the curve for
    // 1 and 2. Soort has passed its range check by now, so no other value arrives here.
    TQregeling& q = inverter.Qregeling;
    if (q.Soort == 0)
      ok = CheckFloatRangeOrClamp(q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note);
    else if (q.Soort == 1 || q.Soort == 2)
      ok = CheckRegelCurve(q.Curve.Input, q.Curve.Output, "Q-curve.", 0, 1.1, -0.75, 0.75, Msg, Repair, Note);
  }
  return ok;
}

// An efficiency of 0 is replaced whether or not Repair is set, so the range of 50 to 100 further
// down never sees it.
bool SynMotChecks(TSynMot* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TSynMotType* T = Obj->SynMotType.get();
  // T is a plain pointer to a type that the element keeps owning. It is dereferenced from here on,
  // so this test has to stay in front.
  if (!TypeAssigned(T, Msg)) return false;
  // An efficiency of 0 means the type has none: the usual 96 % is taken.
  if (T->Rendement == 0) T->Rendement = 96;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  // Pmnom and Pmech limit each other by the same factor. With Pmech 3, Pmnom must be at least 2,
  // and the later check then allows Pmech up to 3. The floor of 0.0001 takes over when Pmech is
  // zero or negative, so the rated power stays above zero.
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Motortype"), Msg, Repair) &&
      CheckFloatRangeOrReset(T->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Pmnom, std::max(Obj->Pmech / 1.5, 0.0001), CheckUnbounded, "Pas,nom", Msg, Repair,
                             Note) &&
      CheckFloatRangeOrClamp(T->Cosnom, 0.5, 1, "Cosnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Rendement, 50, 100, Vertaal("Rendement"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Rg, 0, 1, "rg", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Xd2sat, 0.01, 5, "xd\"sat", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->R_Xa, 0, 7, "R/Xa", Msg, Repair, Note) &&
      CheckMachinePoint(2, T->p2, nullptr, &T->n2, Msg) && CheckMachinePoint(3, T->p3, nullptr, &T->n3, Msg) &&
      CheckMachinePoint(4, T->p4, nullptr, &T->n4, Msg) && CheckMachinePoint(5, T->p5, nullptr, &T->n5, Msg) &&
      CheckFloatRangeOrClamp(Obj->Pmech, 0, 1.5 * T->Pmnom, "Pas", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  if (Ok) {
    // Other kinds of regulation have no reference value to test and keep the result so far.
    switch (Obj->Regeling) {
      case smrCos:
        Ok = CheckFloatRangeOrClamp(Obj->Cosref, 0.1, 1, "Cosref", Msg, Repair, Note);
        break;
      case smrQ:
        // Unlike Cosref, Qref is not repaired: a value below 0 or above Pmnom fails in either
        // mode.
        Ok = CheckFloatRange(Obj->Qref, 0, T->Pmnom, "Qref", Msg);
        break;
    }
  }
  return CheckExternalEarthing(Ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

// Has no type and no limits that depend on the node's voltage, but the node must still be present.
bool OpwekkerChecks(TOpwekker* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      productcheck::Icoon(*Obj, Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->IkInom, 0, 10, "Ik/Inom", Msg, Repair, Obj->Notitie) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  // The contract times are looked at only when everything before them passed.
  return Ok && productcheck::ContractTijden(*Obj, Msg, Repair);
}

}  // namespace

// The lambda captures by reference, so it is valid only during this call. The same holds for the
// functions below.
bool CheckTrafoBel(TTrafoBel* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, TrafoBel, Msg, Repair, NoPrefix, [&] { return TrafoBelChecks(Obj, Msg, Repair); });
}

bool CheckSpoel(TSpoel* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Spoel, Msg, Repair, NoPrefix, [&] { return SpoelChecks(Obj, Msg, Repair); });
}

bool CheckWindturbine(TWindturbine* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Windturbine, Msg, Repair, NoPrefix, [&] { return WindturbineChecks(Obj, Msg, Repair); });
}

bool CheckSynMot(TSynMot* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, SynMot, Msg, Repair, NoPrefix, [&] { return SynMotChecks(Obj, Msg, Repair); });
}

bool CheckOpwekker(TOpwekker* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Opwekker, Msg, Repair, NoPrefix, [&] { return OpwekkerChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
