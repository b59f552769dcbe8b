#include "check/check_bron.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/Utils.h"
#include "model/asynmach.h"
#include "model/naming.h"
#include "model/patroon.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The frame of an element check: the message for a missing element, else
// Checks() prefixed on failure. The element's name shows in the prefix and is
// the one text shown there that a repair can change.
template <class T, class FChecks>
bool CheckElement(T* Obj, TElementSoort Soort, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  if (Obj == nullptr) {
    Msg = CapitalizeFirst(ElementSoortNoun(Soort)) + " " + Vertaal("niet toegekend;") + " ";
    return false;
  }
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(Obj->Naam), [Obj] { return DescribeKetmarObjectByFlags(Obj, 31, true); },
      Checks);
}

// The first test of every element check: the element hangs at a node.
bool KnooppuntAssigned(const TElement* Obj, std::string& Msg) {
  if (Obj->Knooppunt != nullptr) return true;
  Msg += Vertaal("knooppunt niet toegekend;") + " ";
  return false;
}

// A machine without its type record cannot be checked.
bool TypeAssigned(const void* Type, std::string& Msg) {
  if (Type != nullptr) return true;
  Msg += Vertaal("type niet toegekend;") + " ";
  return false;
}

std::string Indexed(const std::string& Label, int Index) {
  return Label + "[" + std::to_string(Index) + "]";
}

// The ratio of a machine type's voltage to its node's. A node of 0 kV leaves
// the type at 0 kV too (the Unom test admits only U), so the ratio is 1.
double VoltageRatio(double TypeUnom, double U) { return U == 0 ? 1.0 : TypeUnom / U; }

// The star-point earthing at an external earthing node requires that node to
// have the machine's voltage: repair drops the external earthing, without
// repair the check fails.
bool CheckExternalEarthing(bool Ok, int32_t& N, const TKnooppunt* Aarding, double U, std::string& Msg, bool Repair,
                           std::string& Note) {
  if (!Ok || N != 2 || Aarding == nullptr) return Ok;
  if (Repair) {
    if (Aarding->Unom != U) AdjustInteger(N, 0, Vertaal("Sterpuntaarding"), Note);
    return true;
  }
  return CheckFloatRange(Aarding->Unom, U, U, Vertaal("Unom van het externe aardingsknooppunt"), Msg);
}

// An efficiency curve: for each point its input, then its output.
bool CheckRendementCurve(TRendementType* Type, double InMin, double InMax, double OutMin, double OutMax,
                         std::string& Msg, bool Repair, std::string& Note) {
  if (Type == nullptr) return true;  // no curve, nothing to test
  for (int i = 1; i <= 5; ++i) {
    if (!CheckFloatRangeOrClamp(Type->Input[i], InMin, InMax, Indexed("Input", i), Msg, Repair, Note))
      return false;
    if (!CheckFloatRangeOrClamp(Type->Output[i], OutMin, OutMax, Indexed("Output", i), Msg, Repair, Note))
      return false;
  }
  return true;
}


// A control curve: its five inputs, then its five outputs, with the labels
// Prefix + "Input[i]" and Prefix + "Output[i]".
bool CheckRegelCurve(TOffsetArray<double, 1, 5>& Input, TOffsetArray<double, 1, 5>& Output, const std::string& Prefix,
                     double InMin, double InMax, double OutMin, double OutMax, std::string& Msg, bool Repair,
                     std::string& Note) {
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Input[i], InMin, InMax, Indexed(Prefix + "Input", i), Msg, Repair, Note)) return false;
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Output[i], OutMin, OutMax, Indexed(Prefix + "Output", i), Msg, Repair, Note))
      return false;
  return true;
}

// One load point of a machine type: p, then (only when p is not 0) its power
// factor and its efficiency where the type has them. Never repaired.
bool CheckMachinePoint(int K, double P, const double* Cos, const double* Eta, std::string& Msg) {
  const std::string k = std::to_string(K);
  if (!CheckFloatRange(P, 0, 1.5, "p" + k, Msg)) return false;
  if (P == 0) return true;
  if (Cos != nullptr && !CheckFloatRange(*Cos, 0.1, 1, "cos" + k, Msg)) return false;
  if (Eta != nullptr && !CheckFloatRange(*Eta, 10, 100, "\xCE\xB7" + k, Msg)) return false;
  return true;
}

// ---- The checks themselves, appending to an emptied message ----

bool NetvoedingChecks(TNetvoeding* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->Uref, 0.5, 1.5, "Uref", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Hoek, -15, 15, Vertaal("Hoek"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Sk2min, 0, CheckUnbounded, "Sk\"min", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Sk2max, Obj->Sk2min, CheckUnbounded, "Sk\"max", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Sk2nom, Obj->Sk2min, Obj->Sk2max, "Sk\"nom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->R_X, 0, 3, "R/X", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Z0_Z1, 0.4, CheckUnbounded, "Z0/Z1", Msg, Repair, Note) &&
      (Obj->Smax == 0 || Obj->Smin == 0 || CheckFloatRange(Obj->Smax, Obj->Smin, CheckUnbounded, "Smax", Msg)) &&
      (Obj->Pmax == 0 || Obj->Pmin == 0 || CheckFloatRange(Obj->Pmax, Obj->Pmin, CheckUnbounded, "Pmax", Msg));
  if (!Ok) return false;
  // A profile without factors has nothing to test.
  if (Obj->Patroon == nullptr || Obj->Patroon->PatroonType == nullptr) return true;
  double Min = 0;
  double Max = 0;
  GetPatroonTypeMinMax(*Obj->Patroon->PatroonType, Min, Max);
  const bool MinOk = CheckFloatRange(Min, 0.5, 1.5, Vertaal("Kleinste profielwaarde"), Msg);
  const bool MaxOk = CheckFloatRange(Max, 0.5, 1.5, Vertaal("Grootste profielwaarde"), Msg);
  return MinOk && MaxOk;
}

bool SynGenChecks(TSynGen* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TSynGenType* T = Obj->SynGenType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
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
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckIntRangeOrClamp(T->Bekrachtiging, 0, 2, Vertaal("Bekrachtiging"), Msg, Repair, Note) &&
      CheckIntRangeOrClamp(T->Rotor, 0, 1, Vertaal("Rotor"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Ufmax, 1, 2.5, "Uf,max", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Xdsat, 0.5, 5, "Xd,sat", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Pref, 0, 1.2 * T->Snom, "Pref", Msg, Repair, Note) &&
      (Obj->Pnom_ == 0 || CheckFloatRangeOrClamp(Obj->Pref, 0, Obj->Pnom_, "Pref vs. Pnom'", Msg, Repair, Note)) &&
      CheckFloatRangeOrClamp(Obj->fPStatiek, 0, 20, Vertaal("f/P-statiek"), Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  if (Ok) {
    switch (Obj->Regeling) {
      case sgrCos:
        Ok = CheckFloatRangeOrClamp(Obj->Cosref, 0.1, 1, "Cosref", Msg, Repair, Note);
        break;
      case sgrU: {
        Ok = CheckFloatRangeOrClamp(Obj->UQstatiek, 0, 20, Vertaal("U/Q-statiek"), Msg, Repair, Note) &&
             CheckFloatRangeOrClamp(Obj->Uref, 0.5, 1.5, "Uref", Msg, Repair, Note) &&
             CheckShortIntRangeOrClamp(Obj->QgrensTaktiek, 0, 2, Vertaal("Qgrens-tactiek"), Msg, Repair, Note);
        // The lower bound divides by the droop times Snom; a product that is
        // 0 (or underflows to 0) leaves nothing to test.
        const double Divisor = Obj->UQstatiek * T->Snom;
        if (Ok && Obj->UQstatiek != 0 && Divisor != 0)
          Ok = CheckFloatRange(T->Qmax - T->Qmin, 0.000001 / Divisor, CheckUnbounded, "Qmax-Qmin", Msg);
        break;
      }
      case sgrQ:
        Ok = CheckFloatRangeOrClamp(Obj->Qref, 0, T->Snom, "Qref", Msg, Repair, Note);
        break;
    }
  }
  return CheckExternalEarthing(Ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

bool SynMotChecks(TSynMot* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TSynMotType* T = Obj->SynMotType.get();
  if (!TypeAssigned(T, Msg)) return false;
  // An efficiency of 0 means the type has none: the usual 96 % is taken.
  if (T->Rendement == 0) T->Rendement = 96;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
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
    switch (Obj->Regeling) {
      case smrCos:
        Ok = CheckFloatRangeOrClamp(Obj->Cosref, 0.1, 1, "Cosref", Msg, Repair, Note);
        break;
      case smrQ:
        Ok = CheckFloatRange(Obj->Qref, 0, T->Pmnom, "Qref", Msg);
        break;
    }
  }
  return CheckExternalEarthing(Ok, Obj->N, Obj->AardingsKnooppunt, U, Msg, Repair, Note);
}

bool AsynGenChecks(TAsynGen* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAsynGenType* T = Obj->AsynGenType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Generatortype"), Msg, Repair) &&
      CheckFloatRangeOrReset(T->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Pnom, std::max(Obj->Pref / 1.5, 0.0001), CheckUnbounded, "Pnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(T->Polen, 2, 16, Vertaal("Polen"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Cosnom, 0.5, 1, "Cosnom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->R_X, 0, 7, "R/X", Msg, Repair, Note) &&
      CheckMachinePoint(2, T->p2, &T->cos2, nullptr, Msg) && CheckMachinePoint(3, T->p3, &T->cos3, nullptr, Msg) &&
      CheckMachinePoint(4, T->p4, &T->cos4, nullptr, Msg) && CheckMachinePoint(5, T->p5, &T->cos5, nullptr, Msg) &&
      CheckFloatRangeOrClamp(Obj->Pref, 0, 1.5 * T->Pnom, "Pref", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  if (!Ok) return false;
  double PScale = 0, CosRef = 0, Slope1 = 0, Slope2 = 0, Intercept1 = 0, Intercept2 = 0, Quality = 0;
  uint8_t Status = 0;
  FitPCosCurve(T->Pnom / 10, VoltageRatio(T->Unom, U), 1, T->Cosnom, 95, T->p2, T->cos2, 95, T->p3, T->cos3, 95,
               T->p4, T->cos4, 95, T->p5, T->cos5, 95, true, PScale, CosRef, Slope1, Slope2, Intercept1, Intercept2,
               Quality, Status);
  if (Status == 1)
    AppendCheckFailure(Msg, Vertaal("p-cos-curve fit niet") + ". Parameter: " + FixedToText(Quality, 3), Ok);
  else if (Status == 2)
    AppendCheckFailure(Msg, Vertaal("p-cos-curve heeft minder dan drie records"), Ok);
  return Ok;
}

bool AsynMotChecks(TAsynMot* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAsynMotType* T = Obj->AsynMotType.get();
  if (!TypeAssigned(T, Msg)) return false;
  std::string& Note = Obj->Notitie;
  const double U = Obj->Knooppunt->Unom;
  bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(T->Naam, Vertaal("Motortype"), Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckRange(Obj->Aantal, 1, 9999, Vertaal("Aantal"), Msg) &&
      CheckFloatRangeOrReset(T->Unom, 0.8 * U, 1.2 * U, U, "Unom", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(T->Pmnom, std::max(Obj->Pmech / 1.5, 0.0001), CheckUnbounded, "Pas,nom", Msg, Repair,
                             Note) &&
      CheckFloatRangeOrClamp(T->IaInom, 1, 100, "Ia/Inom", Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(T->Polen, 2, 16, Vertaal("Polen"), Msg, Repair, Note) &&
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
  if (!Ok) return false;
  double PScale = 0, CosRef = 0, Slope1 = 0, Slope2 = 0, Intercept1 = 0, Intercept2 = 0, Quality = 0;
  uint8_t Status = 0;
  FitPCosCurve(T->Pmnom / 10, VoltageRatio(T->Unom, U), 1, T->Cosnom, T->Rendement, T->p2, T->cos2, T->n2, T->p3,
               T->cos3, T->n3, T->p4, T->cos4, T->n4, T->p5, T->cos5, T->n5, false, PScale, CosRef, Slope1, Slope2,
               Intercept1, Intercept2, Quality, Status);
  // The fit fails below a quality of 0.97; the text names the figure users know.
  if (Status == 1)
    AppendCheckFailure(Msg,
                       Vertaal("p-cos-rendement-curve fit niet.") + "\r\n" + Vertaal("Kwaliteitsfactor fitting: ") +
                           FixedToText(Quality, 3) + " (factor >= 0,98)",
                       Ok);
  else if (Status == 2)
    AppendCheckFailure(Msg, Vertaal("p-cos-rendement-curve heeft minder dan drie records"), Ok);
  if (Ok && Obj->Aansluitwijze == 3) {
    // Starting by autotransformer is no longer modelled: a soft starter with
    // the motor's own starting current takes its place.
    Obj->Aansluitwijze = 1;
    AppendMessageLine(Note, Vertaal("Starten met autotransformator wordt niet meer ondersteund.") + "\r\n" +
                                Vertaal("Aansluitwijze omgezet naar softstarter met Ia/Inom=") +
                                FloatToText(Obj->IaInom) + " .");
  }
  return Ok;
}

bool AccuChecks(TAccu* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  TAccuInverter& Inv = Obj->Inverter;
  const double U = Obj->Knooppunt->Unom;
  if (Inv.Unom == 0) Inv.Unom = U;
  std::string& Note = Obj->Notitie;
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->Capaciteit, 0, CheckUnbounded, Vertaal("Capaciteit"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Pref, -Inv.Snom, Inv.Snom, "Pref", Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->SoC, 0, 100, "SoC", Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair) &&
      CheckFloatRangeOrClamp(Inv.Snom, 0.1 * Obj->Capaciteit, CheckUnbounded, "Inverter.Snom", Msg, Repair, Note) &&
      CheckFloatRangeOrReset(Inv.Unom, 0.8 * U, 1.2 * U, U, "Inverter.Unom", Msg, Repair, Note) &&
      CheckRendementCurve(Inv.OplaadRendementType.get(), 0, 1.1, 0, 100, Msg, Repair, Note) &&
      CheckRendementCurve(Inv.OntlaadRendementType.get(), 0, 1.1, 0, 100, Msg, Repair, Note) &&
      CheckShortIntRangeOrClamp(Inv.PUregeling.Soort, 0, 1, Vertaal("P(U)-regelingsoort"), Msg, Repair, Note) &&
      CheckRegelCurve(Inv.PUregeling.Curve.Input, Inv.PUregeling.Curve.Output, "", 0, 1.5, -1, 1, Msg, Repair,
                      Note) &&
      CheckShortIntRangeOrClamp(Inv.PIregeling.Soort, 0, 1, Vertaal("P(I)-regelingsoort"), Msg, Repair, Note) &&
      CheckRegelCurve(Inv.PIregeling.Curve.Input, Inv.PIregeling.Curve.Output, "", -1.5, 1.5, -1, 1, Msg, Repair,
                      Note) &&
      CheckShortIntRangeOrClamp(Inv.Qregeling.Soort, 0, 2, Vertaal("Q-regelingsoort"), Msg, Repair, Note);
  if (!Ok) return false;
  TAccuQregeling& Q = Inv.Qregeling;
  if (Q.Soort == 0)
    return CheckFloatRangeOrClamp(Q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note) &&
           CheckIntRangeOrClamp(Q.Richting, 0, 3, Vertaal("Q-richting"), Msg, Repair, Note);
  for (int i = 1; i <= 5; ++i) {
    const std::string Label = Indexed("Q-curve.Input", i);
    const bool InOk = Q.Soort == 1
                          ? CheckNonZeroFloatRangeOrClamp(Q.Curve.Input[i], 0.9, 1.1, Label, Msg, Repair, Note)
                          : CheckFloatRangeOrClamp(Q.Curve.Input[i], -1, 1, Label, Msg, Repair, Note);
    if (!InOk) return false;
  }
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Q.Curve.Output[i], -0.75, 0.75, Indexed("Q-curve.Output", i), Msg, Repair, Note))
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
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->Breedtegraad, -90, 90, Vertaal("Breedtegraad"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Lengtegraad, -360, 360, Vertaal("Lengtegraad"), Msg, Repair, Note) &&
      CheckFloatRangeOrClamp(Obj->Schaling, 0, 1500, Vertaal("Schaling"), Msg, Repair, Note) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  for (int i = 1; Ok && i <= 3; ++i) {
    TPVPaneel& Paneel = Obj->Paneel[i];
    Ok = CheckFloatRangeOrClamp(Paneel.Pnom, 0, CheckUnbounded, Indexed("Pnom", i), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Paneel.Orientatie, -360, 360, Indexed(Vertaal("Oriëntatie"), i), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Paneel.Helling, 0, 90, Indexed(Vertaal("Helling"), i), Msg, Repair, Note);
  }
  if (!Ok) return false;
  const double PnomSum = Obj->Paneel[1].Pnom + Obj->Paneel[2].Pnom + Obj->Paneel[3].Pnom;
  Ok = CheckFloatRangeOrClamp(Inv.Snom, 0.25 * PnomSum, CheckUnbounded, "Inverter.Snom", Msg, Repair, Note) &&
       CheckFloatRangeOrReset(Inv.Unom, 0.8 * U, 1.2 * U, U, "Inverter.Unom", Msg, Repair, Note) &&
       CheckFloatRangeOrClamp(Inv.IkInom, 0, 10, "Inverter.Ik/Inom", Msg, Repair, Note) &&
       CheckFloatRangeOrClamp(Inv.Cosk, 0.01, 1, "Inverter.cos,k", Msg, Repair, Note) &&
       CheckRendementCurve(Inv.RendementType.get(), 0, 1.1, 0, 100, Msg, Repair, Note) &&
       (!Inv.PUregeling.Aanwezig || CheckRegelCurve(Inv.PUregeling.Curve.Input, Inv.PUregeling.Curve.Output,
                                                    "P(U)-curve.", 0, 1.2, 0, 1, Msg, Repair, Note)) &&
       (!Inv.Pfregeling.Aanwezig || CheckRegelCurve(Inv.Pfregeling.Curve.Input_Hz, Inv.Pfregeling.Curve.Output,
                                                    "P(f)-curve.", 0, 70, 0, 1, Msg, Repair, Note)) &&
       (!Inv.PIregeling.Aanwezig || CheckRegelCurve(Inv.PIregeling.Curve.Input, Inv.PIregeling.Curve.Output,
                                                    "P(I)-curve.", -1.5, 1.5, 0, 1, Msg, Repair, Note)) &&
       CheckShortIntRangeOrClamp(Inv.Qregeling.Soort, 0, 2, Vertaal("Q-regelingsoort"), Msg, Repair, Note);
  if (!Ok) return false;
  TQregeling& Q = Inv.Qregeling;
  if (Q.Soort == 0) return CheckFloatRangeOrClamp(Q.Cosref, 0.1, 1, "cos phi", Msg, Repair, Note);
  return CheckRegelCurve(Q.Curve.Input, Q.Curve.Output, "Q-curve.", 0, 1.1, -0.75, 0.75, Msg, Repair, Note);
}

bool OpwekkerChecks(TOpwekker* Obj, std::string& Msg, bool Repair) {
  if (!KnooppuntAssigned(Obj, Msg)) return false;
  const bool Ok =
      CheckNoQuotes(Obj->Naam, Vertaal("Naam"), Msg, Repair) && CheckNoQuotes(Obj->Veld, Vertaal("Veld"), Msg, Repair) &&
      CheckNoQuotes(Obj->Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
      CheckFloatRangeOrClamp(Obj->IkInom, 0, 10, "Ik/Inom", Msg, Repair, Obj->Notitie) &&
      CheckPatroonAssigned(Obj->Patroon, Msg, Repair);
  if (!Ok) return false;
  if (Obj->Contract == nullptr) return true;  // no contract, no restrictions
  for (auto& Beperking : Obj->Contract->Capaciteitsbeperkingen) {
    if (Beperking == nullptr) continue;
    if (!CheckTimeOfDay(Beperking->BeginTijd, Vertaal("Begintijd"), Msg, Repair) ||
        !CheckTimeOfDay(Beperking->EindTijd, Vertaal("Eindtijd"), Msg, Repair))
      return false;
  }
  return true;
}

}  // namespace

bool CheckNetvoeding(TNetvoeding* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Netvoeding, Msg, Repair, NoPrefix, [&] { return NetvoedingChecks(Obj, Msg, Repair); });
}

bool CheckSynGen(TSynGen* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, SynGen, Msg, Repair, NoPrefix, [&] { return SynGenChecks(Obj, Msg, Repair); });
}

bool CheckSynMot(TSynMot* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, SynMot, Msg, Repair, NoPrefix, [&] { return SynMotChecks(Obj, Msg, Repair); });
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

bool CheckPV(TPV* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, PV, Msg, Repair, NoPrefix, [&] { return PVChecks(Obj, Msg, Repair); });
}

bool CheckOpwekker(TOpwekker* Obj, std::string& Msg, bool Repair, bool NoPrefix) {
  return CheckElement(Obj, Opwekker, Msg, Repair, NoPrefix, [&] { return OpwekkerChecks(Obj, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
