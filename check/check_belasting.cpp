#include "check/check_belasting.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Utils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The description flags of an element in a check message.
constexpr int32_t ElementFlags = 31;

// "<Noun> niet toegekend; " for a check given no element.
std::string NotAssignedMessage(TElementSoort Soort) {
  return CapitalizeFirst(ElementSoortNoun(Soort)) + " " + Vertaal("niet toegekend;") + " ";
}

// Runs the checks of an element, prefixed on failure. The element's name
// shows in the prefix and is the one text shown there that a repair can change.
template <class FChecks>
bool CheckElementWithPrefix(const TElement& Obj, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(Obj.Naam),
      [&Obj] { return DescribeKetmarObjectByFlags(&Obj, ElementFlags, true); }, Checks);
}

// The first test of every element check: the element has a node.
bool KnooppuntAssigned(const TElement* Obj, std::string& Msg) {
  if (Obj->Knooppunt != nullptr) return true;
  Msg += Vertaal("knooppunt niet toegekend;") + " ";
  return false;
}

std::string IndexedLabel(const char* Curve, const char* Part, int I) {
  return std::string(Curve) + "." + Part + "[" + std::to_string(I) + "]";
}

// Five inputs, then five outputs of a curve, each into its range; the first
// failure ends the walk.
template <class TInputs, class TOutputs>
bool CheckCurvePoints(TInputs& Inputs, TOutputs& Outputs, const char* Curve, double InMin, double InMax,
                      double OutMin, double OutMax, std::string& Msg, bool Repair, std::string& Note) {
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Inputs[i], InMin, InMax, IndexedLabel(Curve, "Input", i), Msg, Repair, Note))
      return false;
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Outputs[i], OutMin, OutMax, IndexedLabel(Curve, "Output", i), Msg, Repair, Note))
      return false;
  return true;
}

// The P(U), P(f) and P(I) curves in that order; a curve not in use is skipped.
bool CheckControlCurves(TPUregeling& PU, TPfregeling& Pf, TPIregeling& PI, std::string& Msg, bool Repair,
                        std::string& Note) {
  if (PU.Aanwezig &&
      !CheckCurvePoints(PU.Curve.Input, PU.Curve.Output, "P(U)-curve", 0, 1.2, 0, 1, Msg, Repair, Note))
    return false;
  if (Pf.Aanwezig &&
      !CheckCurvePoints(Pf.Curve.Input_Hz, Pf.Curve.Output, "P(f)-curve", 0, 70, 0, 1, Msg, Repair, Note))
    return false;
  if (PI.Aanwezig &&
      !CheckCurvePoints(PI.Curve.Input, PI.Curve.Output, "P(I)-curve", -1.5, 1.5, 0, 1, Msg, Repair, Note))
    return false;
  return true;
}

// Star-point earthing through an external earthing node needs that node at the
// element's own voltage. Repair drops the star-point earthing instead.
bool CheckExternalEarthing(bool Ok, int32_t& N, const TKnooppunt* AardingsKnooppunt, double U, std::string& Msg,
                           bool Repair, std::string& Note) {
  if (!Ok || N != 2 || AardingsKnooppunt == nullptr) return Ok;
  if (Repair) {
    if (AardingsKnooppunt->Unom != U) AdjustInteger(N, 0, "Sterpuntaarding", Note);
    return true;
  }
  return CheckFloatRange(AardingsKnooppunt->Unom, U, U, "Unom van het externe aardingsknooppunt", Msg);
}

bool IsOdd(int32_t Value) { return Value % 2 != 0; }

// ---- The checks themselves, appending to an emptied message ----

bool BelastingChecks(TBelasting* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;

  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair) && CheckGedragAssigned(Obj->Gedrag, Msg, Repair) &&
            CheckControlCurves(Obj->PUregeling, Obj->Pfregeling, Obj->PIregeling, Msg, Repair, Note) &&
            CheckGroeiAssigned(Obj->Groei, Msg, Repair) && CheckPatroonAssigned(Obj->Patroon, Msg, Repair);

  ok = CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);

  // Capacity limitations: begin and end times of day; the first failure ends the walk.
  if (ok && Obj->Contract != nullptr) {
    for (auto& beperking : Obj->Contract->Capaciteitsbeperkingen) {
      if (beperking == nullptr) continue;
      if (!CheckTimeOfDay(beperking->BeginTijd, "Begintijd", Msg, Repair) ||
          !CheckTimeOfDay(beperking->EindTijd, "Eindtijd", Msg, Repair)) {
        ok = false;
        break;
      }
    }
  }

  // Power control works on a constant-power behaviour only.
  if (ok && (Obj->PUregeling.Aanwezig || Obj->Pfregeling.Aanwezig || Obj->PIregeling.Aanwezig)) {
    const bool constantPower = Obj->Gedrag != nullptr && Obj->Gedrag->ConstP == 100 && Obj->Gedrag->ConstQ == 100;
    if (!constantPower) {
      if (Repair)
        AdjustGedrag(Obj->Gedrag, DefaultGedrag(), GedragNoun(), Note);
      else
        AppendCheckFailure(Msg, Vertaal("Alleen constant-vermogen-gedrag toegestaan bij P-regeling"), ok);
    }
  }
  return ok;
}

bool TrafoBelChecks(TTrafoBel* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  if (Obj->TrafoType == nullptr) {
    Msg += Vertaal("type niet toegekend;") + " ";
    return false;
  }
  std::string& Note = Obj->Notitie;
  TTrafotype& type = *Obj->TrafoType;
  const double U = Obj->Knooppunt->Unom;

  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair) &&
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
  if (ok) {
    ok = CheckShortIntRangeOrClamp(type.Tapzijde, 0, 2, "Trapzijde", Msg, Repair, Note);
  }
  if (ok) {
    const bool getapt = type.Tapzijde == 1 || type.Tapzijde == 2;
    const int16_t lo = getapt ? -99 : 0;
    const int16_t hi = getapt ? 99 : 0;
    ok = CheckSmallIntRangeOrClamp(type.Tapmin, lo, hi, "Trapmin", Msg, Repair, Note) &&
         CheckSmallIntRangeOrClamp(type.Tapmax, lo, hi, "Trapmax", Msg, Repair, Note);
  }
  if (ok) {
    const int16_t lo = std::min(type.Tapmin, type.Tapmax);
    const int16_t hi = std::max(type.Tapmin, type.Tapmax);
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
    const bool evenWanted = pair == "DD" || pair == "DZ" || pair == "ZD" || pair == "YY" || pair == "ZZ";
    const bool oddWanted = pair == "DY" || pair == "YD" || pair == "YZ" || pair == "ZY";
    if (evenWanted) {
      if (Repair && IsOdd(type.Klok)) AdjustShortInt(type.Klok, 0, "Klokgetal", Note);
      if (IsOdd(type.Klok))
        AppendCheckFailure(Msg, Vertaal("oneven klokgetal:") + " " + std::to_string(type.Klok), ok);
    } else if (oddWanted) {
      if (Repair && !IsOdd(type.Klok)) AdjustShortInt(type.Klok, -1, "Klokgetal", Note);
      if (!IsOdd(type.Klok))
        AppendCheckFailure(Msg, Vertaal("even klokgetal:") + " " + std::to_string(type.Klok), ok);
    }
  }
  return ok;
}

bool CondensatorChecks(TCondensator* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;

  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckFloatRangeOrClamp(Obj->PassiefFilter.Frequentie, 0, 5000, "Filterfrequentie", Msg, Repair, Note) &&
            CheckFloatRangeOrClamp(Obj->PassiefFilter.Kwaliteit, 0, 100, "Filterkwaliteit", Msg, Repair, Note) &&
            CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
            CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair) &&
            CheckFloatRangeOrReset(Obj->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note);
  if (ok && Obj->SpanningsRegeling.Aan) {
    TCondensatorSpanningsRegeling& regeling = Obj->SpanningsRegeling;
    ok = CheckFloatRangeOrReset(regeling.Uin, 0.8 * U, 1.2 * U, U, "Uin", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(regeling.Uuit, regeling.Uin, 1.2 * U, "Uuit", Msg, Repair, Note);
  }

  ok = CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);

  // A passive and an active filter exclude each other; repair keeps the active one.
  if (ok && Obj->PassiefFilter.Frequentie > 0 && Obj->ActiefFilter.Inom > 0) {
    if (Repair)
      AdjustDouble(Obj->PassiefFilter.Frequentie, 0,
                   "Passief filter.frequentie wegens aanwezigheid van een actief filter", Note);
    else
      AppendCheckFailure(Msg, Vertaal("Passief filter en actief filter niet gelijktijdig toegestaan"), ok);
  }
  return ok;
}

bool SpoelChecks(TSpoel* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;

  bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
            CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
            CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair) &&
            CheckFloatRangeOrReset(Obj->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note);
  // A coil switches in at the higher voltage: Uin at or above Uuit.
  if (ok && Obj->Regeling)
    ok = CheckFloatRangeOrReset(Obj->Uuit, 0.8 * U, 1.2 * U, U, "Uuit", Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Obj->Uin, Obj->Uuit, 1.2 * U, "Uin", Msg, Repair, Note);

  return CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

bool NultrafoChecks(TNultrafo* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  const bool ok = CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
                  CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair);
  return CheckExternalEarthing(ok, Obj->N, Obj->AardingsKnooppunt, Obj->Knooppunt->Unom, Msg, Repair,
                               Obj->Notitie);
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

  bool ok =
      CheckNoQuotes(Obj->Naam, "Naam", Msg, Repair) && CheckNoQuotes(Obj->Veld, "Veld", Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, "Icoon", Msg, Repair) && CheckRange(Obj->Aantal, 1, 99, "Aantal", Msg) &&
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
    TQregeling& q = inverter.Qregeling;
    if (q.Soort == 0)
      ok = CheckFloatRangeOrClamp(q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note);
    else if (q.Soort == 1 || q.Soort == 2)
      ok = CheckCurvePoints(q.Curve.Input, q.Curve.Output, "Q-curve", 0, 1.1, -0.75, 0.75, Msg, Repair, Note);
  }
  return ok;
}

}  // namespace

bool CheckBelasting(TBelasting* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(Belasting);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return BelastingChecks(Obj, Msg, Repair); });
}

bool CheckTrafoBel(TTrafoBel* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(TrafoBel);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return TrafoBelChecks(Obj, Msg, Repair); });
}

bool CheckCondensator(TCondensator* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(Condensator);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return CondensatorChecks(Obj, Msg, Repair); });
}

bool CheckSpoel(TSpoel* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(Spoel);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return SpoelChecks(Obj, Msg, Repair); });
}

bool CheckNultrafo(TNultrafo* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(Nultrafo);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return NultrafoChecks(Obj, Msg, Repair); });
}

bool CheckWindturbine(TWindturbine* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Obj == nullptr) {
    Msg = NotAssignedMessage(Windturbine);
    return false;
  }
  return CheckElementWithPrefix(*Obj, Msg, Repair, NoPrefix, [&] { return WindturbineChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
