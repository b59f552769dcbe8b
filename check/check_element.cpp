/*
 * Supplies the building blocks from which element checks are put together: tests on nodes and type
 * records, on curves, panels and machine load points, and on fits and profiles. Most helpers
 * return False at the first failing value and append its text to Msg, so callers can chain them
 * with &&. The two fit checks instead report through a shared Ok, which they never set back to
 * True. With Repair set, the clamping helpers may write into the object itself and record the
 * change in Note.
 */
#include "check/check_element.h"

#include <cstdint>
#include <string>

#include "model/asynmach.h"
#include "model/patroon.h"

namespace norvath::inline NORVATH_PRODUCT {

std::string ElementNotAssignedMessage(TElementSoort Soort) {
  return CapitalizeFirst(ElementSoortNoun(Soort)) + " " + Vertaal("niet toegekend;") + " ";
}

// Appends to Msg instead of replacing it; the closing blank separates this text from whatever
// follows.
bool KnooppuntAssigned(const TElement* Obj, std::string& Msg) {
  if (Obj->Knooppunt != nullptr) return true;
  Msg += Vertaal("knooppunt niet toegekend;") + " ";
  return false;
}

// Takes an untyped pointer so that one test serves every kind of type record; only its presence is
// looked at.
bool TypeAssigned(const void* Type, std::string& Msg) {
  if (Type != nullptr) return true;
  Msg += Vertaal("type niet toegekend;") + " ";
  return false;
}

double VoltageRatio(double TypeUnom, double U) { return U == 0 ? 1.0 : TypeUnom / U; }

bool CheckExternalEarthing(bool Ok, int32_t& N, const TKnooppunt* Aarding, double U, std::string& Msg, bool Repair,
                           std::string& Note) {
  // An earlier failure passes straight through, and an N other than 2 or an absent earthing node
  // leaves nothing to compare.
  if (!Ok || N != 2 || Aarding == nullptr) return Ok;
  if (Repair) {
    // Repair changes only N, from 2 to 0; the voltages of both nodes stay as they are. The result
    // is True whether or not a change was needed.
    if (Aarding->Unom != U) AdjustInteger(N, 0, Vertaal("Sterpuntaarding"), Note);
    return true;
  }
  return CheckFloatRange(Aarding->Unom, U, U, Vertaal("Unom van het externe aardingsknooppunt"), Msg);
}

bool CheckRendementCurve(TRendementType* Type, std::string_view Prefix, double InMin, double InMax, double OutMin,
                         double OutMax, std::string& Msg, bool Repair, std::string& Note) {
  if (Type == nullptr) return true;  // no curve, nothing to test
  for (int i = 1; i <= 5; ++i) {
    // Input and output of a point are tested together, so Output[1] is reported before Input[2].
    // Points after the first failure are neither tested nor repaired.
    if (!CheckFloatRangeOrClamp(Type->Input[i], InMin, InMax, TCheckLabel::Indexed(Prefix, "Input", i), Msg, Repair, Note))
      return false;
    if (!CheckFloatRangeOrClamp(Type->Output[i], OutMin, OutMax, TCheckLabel::Indexed(Prefix, "Output", i), Msg, Repair,
                                Note))
      return false;
  }
  return true;
}

// Both arrays come in by reference because a repair writes into the caller's curve. They are
// separate parameters since the input field is not named alike in each control: P(f) has Input_Hz.
// Here Input[5] is reported before Output[1], unlike in CheckRendementCurve.
bool CheckRegelCurve(TOffsetArray<double, 1, 5>& Input, TOffsetArray<double, 1, 5>& Output, std::string_view Prefix,
                     double InMin, double InMax, double OutMin, double OutMax, std::string& Msg, bool Repair,
                     std::string& Note) {
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Input[i], InMin, InMax, TCheckLabel::Indexed(Prefix, "Input", i), Msg, Repair, Note))
      return false;
  for (int i = 1; i <= 5; ++i)
    if (!CheckFloatRangeOrClamp(Output[i], OutMin, OutMax, TCheckLabel::Indexed(Prefix, "Output", i), Msg, Repair, Note))
      return false;
  return true;
}

bool CheckControlCurves(TPUregeling& PU, TPfregeling& Pf, TPIregeling& PI, std::string& Msg, bool Repair,
                        std::string& Note) {
  // A curve not in use counts as passed, whatever values it holds. A failing curve ends the chain,
  // so the later ones are then neither tested nor repaired.
  return (!PU.Aanwezig ||
          CheckRegelCurve(PU.Curve.Input, PU.Curve.Output, "P(U)-curve.", 0, 1.2, 0, 1, Msg, Repair, Note)) &&
         (!Pf.Aanwezig ||
          CheckRegelCurve(Pf.Curve.Input_Hz, Pf.Curve.Output, "P(f)-curve.", 0, 70, 0, 1, Msg, Repair, Note)) &&
         (!PI.Aanwezig ||
          CheckRegelCurve(PI.Curve.Input, PI.Curve.Output, "P(I)-curve.", -1.5, 1.5, 0, 1, Msg, Repair, Note));
}

bool CheckPVPanelen(TOffsetArray<TPVPaneel, 1, 3>& Paneel, std::string_view Prefix, std::string& Msg, bool Repair,
                    std::string& Note) {
  // Translated once, ahead of the loop, since the three groups share these labels.
  const std::string orientatie = Vertaal("Oriëntatie");
  const std::string helling = Vertaal("Helling");
  for (int i = 1; i <= 3; ++i) {
    TPVPaneel& P = Paneel[i];
    if (!CheckFloatRangeOrClamp(P.Pnom, 0, CheckUnbounded, TCheckLabel::Indexed(Prefix, "Pnom", i), Msg, Repair, Note) ||
        !CheckFloatRangeOrClamp(P.Orientatie, -360, 360, TCheckLabel::Indexed(Prefix, orientatie, i), Msg, Repair,
                                Note) ||
        !CheckFloatRangeOrClamp(P.Helling, 0, 90, TCheckLabel::Indexed(Prefix, helling, i), Msg, Repair, Note))
      return false;
  }
  return true;
}

double PanelenPnom(const TOffsetArray<TPVPaneel, 1, 3>& Paneel) {
  // Adds the values as they stand, so a caller that wants repaired figures has to run
  // CheckPVPanelen first.
  return Paneel[1].Pnom + Paneel[2].Pnom + Paneel[3].Pnom;
}

bool CheckMachinePoint(int K, double P, const double* Cos, const double* Eta, std::string& Msg) {
  const std::string k = std::to_string(K);
  if (!CheckFloatRange(P, 0, 1.5, "p" + k, Msg)) return false;
  // A p of exactly 0 ends the test, so a point with p 0 and cos 0 passes, while p 0.5 with cos 0
  // fails on the lower bound of 0.1.
  if (P == 0) return true;
  if (Cos != nullptr && !CheckFloatRange(*Cos, 0.1, 1, "cos" + k, Msg)) return false;
  if (Eta != nullptr && !CheckFloatRange(*Eta, 10, 100, "\xCE\xB7" + k, Msg)) return false;
  return true;
}

void CheckAsynGenFit(const TAsynGenType& T, double U, std::string& Msg, bool& Ok) {
  double PScale = 0, CosRef = 0, Slope1 = 0, Slope2 = 0, Intercept1 = 0, Intercept2 = 0, Quality = 0;
  uint8_t Status = 0;
  // The same 95 goes in for every efficiency, leaving only the power factors to shape the fit. Of
  // the results just Quality and Status are used here.
  FitPCosCurve(T.Pnom / 10, VoltageRatio(T.Unom, U), 1, T.Cosnom, 95, T.p2, T.cos2, 95, T.p3, T.cos3, 95, T.p4,
               T.cos4, 95, T.p5, T.cos5, 95, true, PScale, CosRef, Slope1, Slope2, Intercept1, Intercept2, Quality,
               Status);
  // Any status other than 1 or 2 adds no text and leaves Ok as it came in.
  if (Status == 1)
    AppendCheckFailure(Msg, Vertaal("p-cos-curve fit niet") + ". Parameter: " + FixedToText(Quality, 3), Ok);
  else if (Status == 2)
    AppendCheckFailure(Msg, Vertaal("p-cos-curve heeft minder dan drie records"), Ok);
}

void CheckAsynMotFitAndStart(TAsynMot& Obj, const TAsynMotType& T, double U, std::string& Msg, bool& Ok) {
  double PScale = 0, CosRef = 0, Slope1 = 0, Slope2 = 0, Intercept1 = 0, Intercept2 = 0, Quality = 0;
  uint8_t Status = 0;
  // Unlike the generator fit, this one passes the type's own efficiency for the nominal point and
  // for each load point.
  FitPCosCurve(T.Pmnom / 10, VoltageRatio(T.Unom, U), 1, T.Cosnom, T.Rendement, T.p2, T.cos2, T.n2, T.p3, T.cos3,
               T.n3, T.p4, T.cos4, T.n4, T.p5, T.cos5, T.n5, false, PScale, CosRef, Slope1, Slope2, Intercept1,
               Intercept2, Quality, Status);
  // The fit fails below a quality of 0.97; the text names the figure users know.
  if (Status == 1)
    AppendCheckFailure(Msg,
                       Vertaal("p-cos-rendement-curve fit niet.") + "\r\n" + Vertaal("Kwaliteitsfactor fitting: ") +
                           FixedToText(Quality, 3) + " (factor >= 0,98)",
                       Ok);
  else if (Status == 2)
    AppendCheckFailure(Msg, Vertaal("p-cos-rendement-curve heeft minder dan drie records"), Ok);
  // Must come after the fit, because a failed fit clears Ok and the motor then keeps its starting
  // method. There is no Repair parameter, so the change is made in a plain check too. Once the
  // value is 1 this branch is not entered again, which keeps the note from being added twice.
  if (Ok && Obj.Aansluitwijze == 3) {
    // Starting by autotransformer is no longer modelled: a soft starter with
    // the motor's own starting current takes its place.
    Obj.Aansluitwijze = 1;
    AppendMessageLine(Obj.Notitie, Vertaal("Starten met autotransformator wordt niet meer ondersteund.") + "\r\n" +
                                       Vertaal("Aansluitwijze omgezet naar softstarter met Ia/Inom=") +
                                       FloatToText(Obj.IaInom) + " .");
  }
}

bool CheckProfileExtremes(const TPatroon* Patroon, std::string& Msg) {
  if (Patroon == nullptr || Patroon->PatroonType == nullptr) return true;
  double Min = 0;
  double Max = 0;
  GetPatroonTypeMinMax(*Patroon->PatroonType, Min, Max);
  // Both results are stored before they are combined; joining the calls directly with && would
  // skip the highest value once the lowest failed. With extremes 0.3 and 1.8 both tests fail, each
  // under its own label.
  const bool MinOk = CheckFloatRange(Min, 0.5, 1.5, Vertaal("Kleinste profielwaarde"), Msg);
  const bool MaxOk = CheckFloatRange(Max, 0.5, 1.5, Vertaal("Grootste profielwaarde"), Msg);
  return MinOk && MaxOk;
}

}  // namespace norvath::inline NORVATH_PRODUCT
