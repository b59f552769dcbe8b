// Variants and scenarios: the working values and variant flags at the setting
// date.
#include "model/variants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/Utils.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/soort.h"
#include "model/zoek.h"
#include "platform/pieces.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The smallest previous scale a growth step divides by, so that a scale of 0
// gives a finite step.
constexpr double kMinGrowthScale = 0.001;

// Attribute codes the growth steps use.
constexpr int32_t kCodeFactor = 16;
// The growth codes must match multiplying cases in ApplyBelastingNumber and ApplyTrafoBelNumber,
// because growth items run through the same appliers as entered items. For a transformer load 16
// scales the load part, 18 the generation part and 23 the PV part.
constexpr int32_t kCodeOpwekkingFactor = 18;
constexpr int32_t kCodePVFactor = 23;

// ---- Reading a value in the form its code asks ----

// A switch value is exactly "0" or "1".
bool ReadSwitch(std::string_view Text, bool& Value) {
  // The match is on the exact text, so "01" or " 1" is refused. Value then stays untouched and the
  // caller keeps the current switch position.
  if (Text == "0") {
    Value = false;
    return true;
  }
  if (Text == "1") {
    Value = true;
    return true;
  }
  return false;
}

bool ReadNumber(std::string_view Text, double& Value) { return TryTextToFloat(Text, Value); }

bool ReadInteger(std::string_view Text, int32_t& Value) { return TryTextToInt(Text, Value); }

// An integer for a 16-bit tap position; one that does not fit is refused like
// a value that does not parse.
bool ReadSmallInt(std::string_view Text, int16_t& Value) {
  // Parsing goes through 32 bits so that the range test sees the real number: 40000 is refused
  // here, where a direct narrowing would turn it into -25536.
  int32_t v = 0;
  if (!TryTextToInt(Text, v)) return false;
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) return false;
  Value = static_cast<int16_t>(v);
  return true;
}

// ---- Limits ----

// The tap range of a type, the smaller end being the lower bound.
void ClampToTapRange(double& Value, int16_t A, int16_t B) {
  // Ordering the ends first lets a type with its tap ends given as 5 and -5 clamp to -5..5, the
  // same as one given as -5 and 5.
  ClampDouble(Value, std::min(A, B), std::max(A, B));
}
void ClampToTapRange(int16_t& Value, int16_t A, int16_t B) {
  ClampSmallInt(Value, std::min(A, B), std::max(A, B));
}

// sqrt(P*P + Q*Q); when the squares underflow to 0 or overflow, the same
// magnitude computed without them, so that a pair that is not (0, 0) never
// divides by 0.
double ApparentPower(double P, double Q) {
  // For P = 3 and Q = 4 this is 5. With P = Q = 1e-200 both squares underflow to 0, and hypot
  // still gives about 1.4e-200, which the callers can divide by.
  double S = std::sqrt(P * P + Q * Q);
  if (S == 0 || !std::isfinite(S)) S = std::hypot(P, Q);
  return S;
}

// Apparent power V with the power factor kept: P becomes V * |P| / S and Q
// becomes V * Q / S, Q's sign inverted when P was negative. A pair (0, 0)
// becomes (V, 0).
void SetApparentPower(double& P, double& Q, double V) {
  // There is no power factor to keep here, and S would be 0 in the divisions below. Once an item
  // has brought a pair to (0, 0), its old ratio is gone and a later item starts again from (V, 0).
  if (P == 0 && Q == 0) {
    P = V;
    Q = 0;
    return;
  }
  // S and the sign must be taken before P is overwritten, since Q still needs both. Example: P =
  // -3, Q = 4, V = 10 gives S = 5, P = 6 and Q = 8, then Q = -8, so Q / P stays -4/3 while P takes
  // the sign of V.
  const double S = ApparentPower(P, Q);
  const bool Negative = P < 0;
  P = V * std::fabs(P) / S;
  Q = V * Q / S;
  if (Negative) Q = -Q;
}

// V per unit of the rating Snom with the power factor and its signs kept. A
// pair (0, 0) becomes (V * Snom, 0).
void SetPerUnitPower(double& P, double& Q, double V, double Snom) {
  if (P == 0 && Q == 0) {
    P = V * Snom;
    Q = 0;
    return;
  }
  // Unlike SetApparentPower, a negative P stays negative for a positive V. Example: P = -3, Q = 4,
  // V = 0.5, Snom = 100 gives S = 5, P = -30 and Q = 40.
  const double S = ApparentPower(P, Q);
  P = V * Snom * P / S;
  Q = V * Snom * Q / S;
}

// Value is a copy, so a caller may pass an expression that reads Target itself, such as E._Pref *
// V.
void SetNonNegative(double& Target, double Value) {
  Target = Value;
  ClampNonNegative(Target);
}

void SetClamped(double& Target, double Value, double Min, double Max) {
  Target = Value;
  ClampDouble(Target, Min, Max);
}

// ---- Number codes of the elements, by class ----

void ApplySynGenNumber(TSynGen& E, int32_t Code, double V) {
  // The codes 11 to 13 replace a working value, 14 derives it from the type's ratings and 16
  // multiplies what earlier items left. Two items of code 16 with 1.1 therefore turn 100 into 121,
  // which is why items must arrive in date order.
  switch (Code) {
    case 11: SetNonNegative(E._Pref, V); break;
    case 12: SetNonNegative(E._Qref, V); break;
    case 13: SetClamped(E._Cosref, V, 0.1, 1); break;
    // Per unit of Snom times Cosnom: V = 0.5 with Snom = 10 and Cosnom = 0.8 gives 4. Without a
    // type there is no rating, and the working value stays as it was.
    case 14:
      if (E.SynGenType) SetNonNegative(E._Pref, V * E.SynGenType->Snom * E.SynGenType->Cosnom);
      break;
    case 16: SetNonNegative(E._Pref, E._Pref * V); break;
    default: break;
  }
}

void ApplySynMotNumber(TSynMot& E, int32_t Code, double V) {
  switch (Code) {
    // The motor's counterpart of the generator codes works on _Pmech, and code 14 uses Pmnom
    // directly, with no further factor.
    case 11: SetNonNegative(E._Pmech, V); break;
    case 12: SetNonNegative(E._Qref, V); break;
    case 13: SetClamped(E._Cosref, V, 0.1, 1); break;
    case 14:
      if (E.SynMotType) SetNonNegative(E._Pmech, V * E.SynMotType->Pmnom);
      break;
    case 16: SetNonNegative(E._Pmech, E._Pmech * V); break;
    default: break;
  }
}

void ApplyAsynGenNumber(TAsynGen& E, int32_t Code, double V) {
  // This class takes no code 12 or 13; such items fall through to the default and change nothing.
  switch (Code) {
    case 11: SetNonNegative(E._Pref, V); break;
    case 14:
      if (E.AsynGenType) SetNonNegative(E._Pref, V * E.AsynGenType->Pnom);
      break;
    case 16: SetNonNegative(E._Pref, E._Pref * V); break;
    default: break;
  }
}

void ApplyAsynMotNumber(TAsynMot& E, int32_t Code, double V) {
  switch (Code) {
    // No lower limit is applied in this class, in contrast to the other machines: a negative V is
    // stored as given for code 11 and flips the sign for code 16.
    case 11: E._Pmech = V; break;
    case 14:
      if (E.AsynMotType) E._Pmech = V * E.AsynMotType->Pmnom;
      break;
    case 16: E._Pmech *= V; break;
    default: break;
  }
}

void ApplyBelastingNumber(TBelasting& E, int32_t Code, double V) {
  switch (Code) {
    case 11: E._P = V; break;
    case 12: E._Q = V; break;
    // Both parts take the same factor, so the ratio of Q to P survives the growth steps, which
    // arrive here as code 16.
    case 16:
      E._P *= V;
      E._Q *= V;
      break;
    case 17: SetApparentPower(E._P, E._Q, V); break;
    default: break;
  }
}

void ApplyTrafoBelNumber(TTrafoBel& E, int32_t Code, double V) {
  // The codes split over three independent parts: 11 to 17 touch the load, 18 and 19 the
  // generation, 23 and 24 the PV part. A new code has to pick one part, or growth of one would
  // leak into another.
  switch (Code) {
    case 11: E.Belasting._P = V; break;
    case 12: E.Belasting._Q = V; break;
    case 14:
      // The rating comes from the transformer type, so without one the load keeps its value.
      if (E.TrafoType) SetPerUnitPower(E.Belasting._P, E.Belasting._Q, V, E.TrafoType->Snom);
      break;
    case 16:
      E.Belasting._P *= V;
      E.Belasting._Q *= V;
      break;
    case 17: SetApparentPower(E.Belasting._P, E.Belasting._Q, V); break;
    case 18:
      E.Opwekking._P *= V;
      E.Opwekking._Q *= V;
      break;
    case 19: SetApparentPower(E.Opwekking._P, E.Opwekking._Q, V); break;
    case 23: E.PV._Pnom *= V; break;
    case 24: E.PV._Pnom = V; break;
    default: break;
  }
}

// Condensers and coils: the reactive power, never negative.
void ApplyShuntNumber(double& Q, int32_t Code, double V) {
  switch (Code) {
    case 12: SetNonNegative(Q, V); break;
    // The product is clamped after the multiplication, so a negative factor ends at 0 and later
    // factors can no longer raise it.
    case 16: SetNonNegative(Q, Q * V); break;
    default: break;
  }
}

void ApplyWindturbineNumber(TWindturbine& E, int32_t Code, double V) {
  switch (Code) {
    case 11: SetNonNegative(E._Pref, V); break;
    case 13: SetClamped(E._Windsnelheid, V, 0, 35); break;
    // A relative value has to land on the quantity that Opgave selects: the wind speed for wtoV,
    // the power for wtoP. With WindNom = 14 and wtoV, V = 2 gives 28, while V = 3 gives 42 and is
    // limited to 35. Codes 11 and 13 write their own field whatever Opgave is.
    case 14:
      if (!E.WindturbineType) break;
      if (E.Opgave == wtoV) SetClamped(E._Windsnelheid, V * E.WindturbineType->WindNom, 0, 35);
      if (E.Opgave == wtoP) SetNonNegative(E._Pref, V * E.WindturbineType->Pnom);
      break;
    case 16:
      if (E.Opgave == wtoV) SetClamped(E._Windsnelheid, E._Windsnelheid * V, 0, 35);
      if (E.Opgave == wtoP) SetNonNegative(E._Pref, E._Pref * V);
      break;
    default: break;
  }
}

void ApplyAccuNumber(TAccu& E, int32_t Code, double V) {
  switch (Code) {
    // Only one power is held as a working value here, so setting P and setting the apparent power
    // come to the same assignment. The sign of V is kept.
    case 11:
    case 17: E._Pref = V; break;
    case 14: E._Pref = V * E.Inverter.Snom; break;
    case 16: E._Pref *= V; break;
    default: break;
  }
}

void ApplyPVNumber(TPV& E, int32_t Code, double V) {
  switch (Code) {
    case 13: SetClamped(E._Schaling, V, 0, 1500); break;
    // The limit works after every item and its result is what the next one multiplies: 1000 times
    // 2 is cut to 1500, and a following 0.5 then gives 750, not 1000.
    case 16: SetClamped(E._Schaling, E._Schaling * V, 0, 1500); break;
    default: break;
  }
}

void ApplyOpwekkerNumber(TOpwekker& E, int32_t Code, double V) {
  switch (Code) {
    case 11: E._P = V; break;
    case 12: E._Q = V; break;
    // The rating is a field of the object itself, so this code needs no type check.
    case 14: SetPerUnitPower(E._P, E._Q, V, E.Snom); break;
    case 16:
      E._P *= V;
      E._Q *= V;
      break;
    case 17: SetApparentPower(E._P, E._Q, V); break;
    default: break;
  }
}

void ApplyElementNumber(TElement& Element, int32_t Code, double V) {
  // The meaning of a number code depends on the class: 13 is a _Cosref for a synchronous machine,
  // a wind speed for a wind turbine and a scale for PV. The kind is that of the exact class, so
  // each cast matches its case; a kind not listed ignores the item.
  switch (GetElementSoort(&Element)) {
    case SynGen: ApplySynGenNumber(*CheckedCast<TSynGen>(&Element), Code, V); break;
    case SynMot: ApplySynMotNumber(*CheckedCast<TSynMot>(&Element), Code, V); break;
    case AsynGen: ApplyAsynGenNumber(*CheckedCast<TAsynGen>(&Element), Code, V); break;
    case AsynMot: ApplyAsynMotNumber(*CheckedCast<TAsynMot>(&Element), Code, V); break;
    case Belasting: ApplyBelastingNumber(*CheckedCast<TBelasting>(&Element), Code, V); break;
    case TrafoBel: ApplyTrafoBelNumber(*CheckedCast<TTrafoBel>(&Element), Code, V); break;
    case Condensator: ApplyShuntNumber(CheckedCast<TCondensator>(&Element)->_Q, Code, V); break;
    case Spoel: ApplyShuntNumber(CheckedCast<TSpoel>(&Element)->_Q, Code, V); break;
    case Windturbine: ApplyWindturbineNumber(*CheckedCast<TWindturbine>(&Element), Code, V); break;
    case Accu: ApplyAccuNumber(*CheckedCast<TAccu>(&Element), Code, V); break;
    case PV: ApplyPVNumber(*CheckedCast<TPV>(&Element), Code, V); break;
    case Opwekker: ApplyOpwekkerNumber(*CheckedCast<TOpwekker>(&Element), Code, V); break;
    default: break;
  }
}

// ---- Integer codes of the elements ----

// Code 15: the tap position of a transformer load, within its type's range.
void ApplyTrafoBelTap(TElement& Element, std::string_view Waarde) {
  if (GetElementSoort(&Element) != TrafoBel) return;
  TTrafoBel& E = *CheckedCast<TTrafoBel>(&Element);
  int16_t Tap = 0;
  // Without a type there is no range to hold the tap to, so the item is dropped and the earlier
  // position stays.
  if (!E.TrafoType || !ReadSmallInt(Waarde, Tap)) return;
  E._Trapstand = Tap;
  ClampToTapRange(E._Trapstand, E.TrafoType->Tapmin, E.TrafoType->Tapmax);
}

// Code 21: the control mode of a synchronous machine.
void ApplyRegeling(TElement& Element, std::string_view Waarde) {
  int32_t V = 0;
  if (!ReadInteger(Waarde, V)) return;
  // The accepted numbers differ per machine: 2 selects sgrU for a generator but has no counterpart
  // for a motor. A number without a mode leaves _Regeling unchanged.
  switch (GetElementSoort(&Element)) {
    case SynGen: {
      TSynGen& E = *CheckedCast<TSynGen>(&Element);
      if (V == 0) E._Regeling = sgrCos;
      if (V == 1) E._Regeling = sgrQ;
      if (V == 2) E._Regeling = sgrU;
      break;
    }
    case SynMot: {
      TSynMot& E = *CheckedCast<TSynMot>(&Element);
      if (V == 0) E._Regeling = smrCos;
      if (V == 1) E._Regeling = smrQ;
      break;
    }
    default: break;
  }
}

// Code 22: isochronous control of a synchronous generator.
void ApplyIsochroneRegeling(TElement& Element, std::string_view Waarde) {
  int32_t V = 0;
  if (GetElementSoort(&Element) != SynGen || !ReadInteger(Waarde, V)) return;
  // Numbers other than 0 and 1 are ignored instead of being read as true.
  if (V == 0 || V == 1) CheckedCast<TSynGen>(&Element)->_IsochroneRegeling = V == 1;
}

// ---- Growth steps ----

// One item per step of Groei dated at most InstelDatum. The first step is the
// first scale (at least 0.001), each later one the scale over the previous
// scale (at least 0.001), so the steps multiply to the last valid scale.
void AddGrowthSteps(TScenario& Scenario, TElement& Element, const TGroei* Groei, int32_t Code,
                    int32_t InstelDatum) {
  // The steps are ratios, not absolute scales, so they combine with entered items: a load set to a
  // new value halfway grows from there with the later steps only. Scales 1, 1.1 and 1.21 give
  // steps 1, 1.1 and 1.1, whose product is 1.21.
  if (Groei == nullptr) return;
  const auto& Datum = Groei->Datum;
  const auto& Schaling = Groei->Schaling;
  for (size_t i = 0; i < Datum.size(); ++i) {
    // The walk goes on past a date that is too late, so the dates need not be sorted for this
    // test. The previous scale is the one before it in the list, whatever its date.
    if (Datum[i] > InstelDatum) continue;
    // A date without a scale has no step: it is left out.
    if (i >= Schaling.size()) continue;
    const double Factor = i == 0 ? std::max(Schaling[0], kMinGrowthScale)
                                 : Schaling[i] / std::max(Schaling[i - 1], kMinGrowthScale);
    // An infinite or NaN factor would spread through every later multiplication of the working
    // value, so such a step is left out.
    if (!std::isfinite(Factor)) continue;
    auto Item = std::make_unique<TScenarioItem>();
    Item->Datum = Datum[i];
    Item->KetmarObject = &Element;
    Item->Attribuut = Code;
    // The factor travels as text because an item holds its value that way; ReadNumber parses it
    // back when the item is applied.
    Item->Waarde = FloatToText(Factor);
    Scenario.Items.push_back(std::move(Item));
  }
}

template <class TItem, class TCompare>
void SortByDatum(TRefList<TItem>& Items, TCompare Compare) {
  // The sort must be stable: items of one date keep the order in which they were collected, and
  // that order changes the result. From 10, setting 20 and then multiplying by 1.1 gives 22; the
  // other way round gives 20.
  std::stable_sort(Items.begin(), Items.end(),
                   [Compare](const TItem* A, const TItem* B) { return Compare(*A, *B) < 0; });
}

void CollectScenarioItems(const TScenario& Scenario, int32_t InstelDatum, TRefList<TScenarioItem>& Items) {
  for (const auto& Item : Scenario.Items) {
    // The setting date itself counts, so an item dated exactly then is already in force.
    if (Item->Datum <= InstelDatum) Items.push_back(Item.get());
  }
}

}  // namespace

// ---- Comparison ----

int CompareVariantItemDatum(const TVariantItem& A, const TVariantItem& B) {
  // The two comparisons give 1, 0 or -1 without subtracting the dates, so dates far apart cannot
  // overflow.
  return (A.Datum > B.Datum) - (A.Datum < B.Datum);
}

int CompareScenarioItemDatum(const TScenarioItem& A, const TScenarioItem& B) {
  return (A.Datum > B.Datum) - (A.Datum < B.Datum);
}

// ---- Variants ----

TRefList<TVariantItem> CollectValidVariantItems(const TNetwerk& Netwerk) {
  // The list holds plain pointers to items that the variants own, so it is valid only as long as
  // those item lists are not changed.
  TRefList<TVariantItem> Items;
  for (const auto& Variant : Netwerk.VariantLijst) {
    if (Variant->Deleted || !Variant->Actief) continue;
    for (const auto& Item : Variant->Items) {
      // Items without an object are dropped here, which is what allows ApplyVariantItems to follow
      // the pointer without a test.
      if (Item->KetmarObject != nullptr && Item->Datum <= Netwerk.InstelDatum) Items.push_back(Item.get());
    }
  }
  SortByDatum(Items, CompareVariantItemDatum);
  return Items;
}

namespace {

void ApplyVariantItems(TNetwerk& Netwerk) {
  // In date order, so the latest item up to the setting date decides.
  for (TVariantItem* Item : CollectValidVariantItems(Netwerk)) {
    // Each item overwrites the flag completely. An object absent from date 10 and present from
    // date 20 ends with VariantDeleted false when the setting date is 20 or later, and true in
    // between.
    Item->KetmarObject->VariantDeleted = !Item->Aanwezig;
  }
}

}  // namespace

void ApplyVariants(TNetwerk& Netwerk) {
  // The reset has to come first: an object whose items no longer count, for instance after moving
  // the setting date back, would otherwise keep the flag of the previous run.
  ResetObjects(Netwerk, {.VariantFlags = true});
  ApplyVariantItems(Netwerk);
}

// ---- Reset of the working values ----

void ResetKnooppuntWorkingValues(TKnooppunt& Knooppunt) { Knooppunt._G = Knooppunt.G; }

// The fields with a leading underscore are the working copies and the plain ones the stored input.
// A working field that an applier can change must be restored here, or its change would carry over
// into the next pass.
void ResetTakWorkingValues(TTak& Tak) {
  Tak._FirstClosed = Tak.FirstClosed;
  Tak._SecClosed = Tak.SecClosed;
  switch (GetTakSoort(&Tak)) {
    case Trafo: {
      TTrafo& T = *CheckedCast<TTrafo>(&Tak);
      T._Trapstand = T.Trapstand;
      T._Fasedraaiing = T.FaseDraaiing;
      T.SpanningsRegeling._Status = T.SpanningsRegeling.Status;
      break;
    }
    case SpecialTrafo: {
      TSpecialTrafo& T = *CheckedCast<TSpecialTrafo>(&Tak);
      // All three positions are restored, since code 11 on this kind of branch overwrites the b
      // and c positions along with the first.
      T._Trapstand = T.Trapstand;
      T._Trapstand_b = T.Trapstand_b;
      T._Trapstand_c = T.Trapstand_c;
      T._Fasedraaiing = T.FaseDraaiing;
      T.SpanningsRegeling._Status = T.SpanningsRegeling.Status;
      break;
    }
    default: break;
  }
}

void ResetDwTrafoWorkingValues(TDwTrafo& DwTrafo) {
  DwTrafo._FirstClosed = DwTrafo.FirstClosed;
  DwTrafo._SecClosed = DwTrafo.SecClosed;
  DwTrafo._ThirdClosed = DwTrafo.ThirdClosed;
  DwTrafo._Trapstand_u = DwTrafo.Trapstand_u;
  DwTrafo._Trapstand_i = DwTrafo.Trapstand_i;
  DwTrafo._Fasedraaiing12 = DwTrafo.FaseDraaiing12;
  DwTrafo._Fasedraaiing13 = DwTrafo.FaseDraaiing13;
  DwTrafo.SpanningsRegeling._Status = DwTrafo.SpanningsRegeling.Status;
}

// The switch and the pattern are restored for every kind because codes 1 and 3 apply to every
// element. The fields below are the ones the kind's own codes can change.
void ResetElementWorkingValues(TElement& Element) {
  Element._Closed = Element.Closed;
  Element._Patroon = Element.Patroon;
  switch (GetElementSoort(&Element)) {
    case SynGen: {
      TSynGen& E = *CheckedCast<TSynGen>(&Element);
      E._Pref = E.Pref;
      E._IsochroneRegeling = E.IsochroneRegeling;
      E._Regeling = E.Regeling;
      E._Cosref = E.Cosref;
      E._Qref = E.Qref;
      break;
    }
    case SynMot: {
      TSynMot& E = *CheckedCast<TSynMot>(&Element);
      E._Pmech = E.Pmech;
      E._Regeling = E.Regeling;
      E._Cosref = E.Cosref;
      E._Qref = E.Qref;
      break;
    }
    case AsynGen: {
      TAsynGen& E = *CheckedCast<TAsynGen>(&Element);
      E._Pref = E.Pref;
      break;
    }
    case AsynMot: {
      TAsynMot& E = *CheckedCast<TAsynMot>(&Element);
      E._Pmech = E.Pmech;
      break;
    }
    case Belasting: {
      TBelasting& E = *CheckedCast<TBelasting>(&Element);
      E._P = E.P;
      E._Q = E.Q;
      break;
    }
    case TrafoBel: {
      TTrafoBel& E = *CheckedCast<TTrafoBel>(&Element);
      // The load, generation and PV parts each start from their own input, as their growth factors
      // are multiplied in separately.
      E.Belasting._P = E.Belasting.P;
      E.Belasting._Q = E.Belasting.Q;
      E.Opwekking._P = E.Opwekking.P;
      E.Opwekking._Q = E.Opwekking.Q;
      E.PV._Pnom = E.PV.Pnom;
      E._Trapstand = E.Trapstand;
      break;
    }
    case Condensator: {
      TCondensator& E = *CheckedCast<TCondensator>(&Element);
      E._Q = E.Q;
      break;
    }
    case Spoel: {
      TSpoel& E = *CheckedCast<TSpoel>(&Element);
      E._Q = E.Q;
      break;
    }
    case Windturbine: {
      TWindturbine& E = *CheckedCast<TWindturbine>(&Element);
      E._Windsnelheid = E.Windsnelheid;
      E._Pref = E.Pref;
      break;
    }
    case Accu: {
      TAccu& E = *CheckedCast<TAccu>(&Element);
      E._Pref = E.Pref;
      break;
    }
    case PV: {
      TPV& E = *CheckedCast<TPV>(&Element);
      E._Schaling = E.Schaling;
      break;
    }
    case Opwekker: {
      TOpwekker& E = *CheckedCast<TOpwekker>(&Element);
      E._P = E.P;
      E._Q = E.Q;
      break;
    }
    default: break;
  }
}

// ---- The resets of every object ----

namespace {

// The lists the resets walk, in the order they walk them: nodes (each with
// its elements), branches, three-winding transformers, secondary objects,
// texts, frames, legends.
enum TResetList : size_t { rlKnopen, rlTakken, rlDwTrafos, rlSecundairen, rlTeksten, rlKaders, rlLegendas, rlCount };

// An object with Variant set starts as deleted and needs an item that makes it present; an object
// without it starts as present and needs an item to remove it.
void ResetVariantFlag(TKetmarObject& Obj) { Obj.VariantDeleted = Obj.Variant; }

// The resets of the objects of one list from position From to To.
void ResetIn(TNetwerk& Netwerk, TResetWhat What, size_t Lijst, size_t From, size_t To) {
  auto flags = [&](const auto& List) {
    if (What.VariantFlags)
      for (size_t i = From; i < To; ++i) ResetVariantFlag(*List[i]);
  };
  switch (Lijst) {
    case rlKnopen:
      // The positions count nodes, and a node takes its elements along. An element is thus reset
      // in the piece of its own node and needs no list of its own.
      for (size_t i = From; i < To; ++i) {
        TKnooppunt& Knoop = *Netwerk.KnoopLijst[i];
        if (What.VariantFlags) {
          ResetVariantFlag(Knoop);
          for (const auto& Element : Knoop.ElementLijst) ResetVariantFlag(*Element);
        }
        if (What.WorkingValues) {
          ResetKnooppuntWorkingValues(Knoop);
          for (const auto& Element : Knoop.ElementLijst) ResetElementWorkingValues(*Element);
        }
      }
      break;
    case rlTakken:
      flags(Netwerk.TakLijst);
      if (What.WorkingValues)
        for (size_t i = From; i < To; ++i) ResetTakWorkingValues(*Netwerk.TakLijst[i]);
      break;
    case rlDwTrafos:
      flags(Netwerk.DwTrafoLijst);
      if (What.WorkingValues)
        for (size_t i = From; i < To; ++i) ResetDwTrafoWorkingValues(*Netwerk.DwTrafoLijst[i]);
      break;
    // From here on the kinds have no working values, so a reset of working values alone does
    // nothing for them.
    case rlSecundairen: flags(Netwerk.SecundairLijst); break;
    case rlTeksten: flags(Netwerk.TekstLijst); break;
    case rlKaders: flags(Netwerk.KaderLijst); break;
    case rlLegendas: flags(Netwerk.LegendaLijst); break;
    default: break;
  }
}

// A network of at least this many objects in its lists is reset in about
// kResetPieces pieces on threads: each object's reset is its own.
constexpr size_t kResetApartFrom = 32768;
// More pieces give smaller shares per thread; the result does not depend on the number, since no
// reset reads what another one writes.
constexpr size_t kResetPieces = 8;

}  // namespace

void ResetObjects(TNetwerk& Netwerk, TResetWhat What) {
  // The order must be that of TResetList, because one index picks both the size here and the list
  // in ResetIn. A swap would walk one list with the length of another.
  const size_t sizes[rlCount] = {Netwerk.KnoopLijst.size(),     Netwerk.TakLijst.size(),
                                 Netwerk.DwTrafoLijst.size(),   Netwerk.SecundairLijst.size(),
                                 Netwerk.TekstLijst.size(),     Netwerk.KaderLijst.size(),
                                 Netwerk.LegendaLijst.size()};
  size_t count = 0;
  // Elements are not counted, only the nodes that hold them, so the threshold concerns the lists
  // and not the total work.
  for (const size_t n : sizes) count += n;
  if (count < kResetApartFrom) {
    for (size_t l = 0; l < rlCount; ++l) ResetIn(Netwerk, What, l, 0, sizes[l]);
    return;
  }
  const std::vector<TListPiece> pieces = CutListsIntoPieces(sizes, kResetPieces);
  // The pieces write to separate objects and need no lock, provided they do not overlap. The
  // lambda refers to locals of this function, so the run must be finished before the function
  // returns.
  RunPiecesOnThreads(pieces.size(), [&](size_t i) {
    ResetIn(Netwerk, What, pieces[i].List, pieces[i].From, pieces[i].To);
  });
}

// ---- Growth and collection ----

void AddGrowthScenarioItems(TNetwerk& Netwerk, TScenario& Scenario) {
  const int32_t InstelDatum = Netwerk.InstelDatum;
  for (const auto& Knoop : Netwerk.KnoopLijst) {
    for (const auto& Element : Knoop->ElementLijst) {
      // Only loads and transformer loads produce growth steps; other kinds add nothing to the
      // scenario.
      switch (GetElementSoort(Element.get())) {
        case Belasting:
          AddGrowthSteps(Scenario, *Element, CheckedCast<TBelasting>(Element.get())->Groei, kCodeFactor,
                         InstelDatum);
          break;
        case TrafoBel: {
          TTrafoBel& E = *CheckedCast<TTrafoBel>(Element.get());
          // The three parts can follow different growth curves, so each is passed with its own
          // code. An absent curve is a null pointer, which AddGrowthSteps skips.
          AddGrowthSteps(Scenario, E, E.Belasting.Groei, kCodeFactor, InstelDatum);
          AddGrowthSteps(Scenario, E, E.Opwekking.Groei, kCodeOpwekkingFactor, InstelDatum);
          AddGrowthSteps(Scenario, E, E.PV.Groei, kCodePVFactor, InstelDatum);
          break;
        }
        default: break;
      }
    }
  }
}

TRefList<TScenarioItem> CollectValidScenarioItems(const TNetwerk& Netwerk, const TScenario* GrowthScenario) {
  TRefList<TScenarioItem> Items;
  for (const auto& Scenario : Netwerk.ScenarioLijst) {
    // The deleted and active tests hold for the network's own scenarios only. Items without an
    // object are not filtered here; the pass skips them through their kind 0.
    if (Scenario->Deleted || !Scenario->Actief) continue;
    CollectScenarioItems(*Scenario, Netwerk.InstelDatum, Items);
  }
  // Appended last, the growth steps come after the entered items of the same date once the stable
  // sort is done: a load set to 20 on the day of a 1.1 step becomes 22.
  if (GrowthScenario != nullptr) CollectScenarioItems(*GrowthScenario, Netwerk.InstelDatum, Items);
  SortByDatum(Items, CompareScenarioItemDatum);
  return Items;
}

// ---- Appliers ----

void ApplyKnooppuntScenarioItem(TKnooppunt& Knooppunt, const TScenarioItem& Item) {
  double V = 0;
  // Code 11 is the only one a node accepts. The value is limited to 0..10, and text that is not a
  // number leaves _G as it was.
  if (Item.Attribuut == 11 && ReadNumber(Item.Waarde, V)) SetClamped(Knooppunt._G, V, 0, 10);
}

void ApplyTakScenarioItem(TTak& Tak, const TScenarioItem& Item) {
  const std::string& Waarde = Item.Waarde;
  const TTakSoort Soort = GetTakSoort(&Tak);
  bool B = false;
  double V = 0;
  int32_t I = 0;
  switch (Item.Attribuut) {
    case 1:
      if (ReadSwitch(Waarde, B)) Tak._FirstClosed = B;
      break;
    case 2:
      if (ReadSwitch(Waarde, B)) Tak._SecClosed = B;
      break;
    case 11:
      // The tap is read as a floating-point number and held within the type's range. A branch
      // without a type, or of a kind without taps, ignores the code.
      if (!ReadNumber(Waarde, V)) break;
      if (Soort == Trafo) {
        TTrafo& T = *CheckedCast<TTrafo>(&Tak);
        if (!T.TrafoType) break;
        T._Trapstand = V;
        ClampToTapRange(T._Trapstand, T.TrafoType->Tapmin, T.TrafoType->Tapmax);
      } else if (Soort == SpecialTrafo) {
        TSpecialTrafo& T = *CheckedCast<TSpecialTrafo>(&Tak);
        if (!T.SpecialTrafoType) break;
        T._Trapstand = V;
        ClampToTapRange(T._Trapstand, T.SpecialTrafoType->Tapmin, T.SpecialTrafoType->Tapmax);
        // The b and c positions are copied after the clamp, so that all three hold the same
        // limited value.
        T._Trapstand_b = T._Trapstand;
        T._Trapstand_c = T._Trapstand;
      }
      break;
    case 12:
      if (!ReadNumber(Waarde, V)) break;
      if (Soort == Trafo) CheckedCast<TTrafo>(&Tak)->_Fasedraaiing = V;
      if (Soort == SpecialTrafo) CheckedCast<TSpecialTrafo>(&Tak)->_Fasedraaiing = V;
      break;
    case 15:
      if (!ReadInteger(Waarde, I)) break;
      // The range is tested before the cast to 8 bits, where 256 would otherwise pass as 0. An
      // ordinary transformer takes 0 to 3, a special one only 0 and 1.
      if (Soort == Trafo && I >= 0 && I <= 3) {
        CheckedCast<TTrafo>(&Tak)->SpanningsRegeling._Status = static_cast<int8_t>(I);
      }
      if (Soort == SpecialTrafo && (I == 0 || I == 1)) {
        CheckedCast<TSpecialTrafo>(&Tak)->SpanningsRegeling._Status = static_cast<int8_t>(I);
      }
      break;
    default: break;
  }
}

void ApplyDwTrafoScenarioItem(TDwTrafo& DwTrafo, const TScenarioItem& Item) {
  const std::string& Waarde = Item.Waarde;
  // The type may be absent. Only the two tap codes need it, for their range; switches, phase
  // shifts and the control status are applied without it.
  const TDwTrafoType* Type = DwTrafo.DwTrafotype.get();
  bool B = false;
  double V = 0;
  int32_t I = 0;
  int16_t Tap = 0;
  switch (Item.Attribuut) {
    case 1:
      if (ReadSwitch(Waarde, B)) DwTrafo._FirstClosed = B;
      break;
    case 2:
      if (ReadSwitch(Waarde, B)) DwTrafo._SecClosed = B;
      break;
    case 3:
      if (ReadSwitch(Waarde, B)) DwTrafo._ThirdClosed = B;
      break;
    case 11:
      if (Type == nullptr || !ReadNumber(Waarde, V)) break;
      DwTrafo._Trapstand_u = V;
      ClampToTapRange(DwTrafo._Trapstand_u, Type->Tapmin_u, Type->Tapmax_u);
      break;
    case 12:
      // This position is a 16-bit integer, unlike _Trapstand_u, so its text is read by the integer
      // reader and refused when it does not fit.
      if (Type == nullptr || !ReadSmallInt(Waarde, Tap)) break;
      DwTrafo._Trapstand_i = Tap;
      ClampToTapRange(DwTrafo._Trapstand_i, Type->Tapmin_i, Type->Tapmax_i);
      break;
    case 13:
      if (ReadNumber(Waarde, V)) DwTrafo._Fasedraaiing12 = V;
      break;
    case 14:
      if (ReadNumber(Waarde, V)) DwTrafo._Fasedraaiing13 = V;
      break;
    case 15:
      if (ReadInteger(Waarde, I) && I >= 0 && I <= 3) DwTrafo.SpanningsRegeling._Status = static_cast<int8_t>(I);
      break;
    default: break;
  }
}

void ApplyElementScenarioItem(const TNetwerk& Netwerk, TElement& Element, const TScenarioItem& Item) {
  const std::string& Waarde = Item.Waarde;
  const int32_t Code = Item.Attribuut;
  switch (Code) {
    case 1: {
      bool B = false;
      if (ReadSwitch(Waarde, B)) Element._Closed = B;
      break;
    }
    case 3:
      // A name that is not found leaves the current pattern in place and does not clear it.
      if (TPatroon* Patroon = FindPatroonByName(Netwerk, Waarde)) Element._Patroon = Patroon;
      break;
    case 15: ApplyTrafoBelTap(Element, Waarde); break;
    case 21: ApplyRegeling(Element, Waarde); break;
    case 22: ApplyIsochroneRegeling(Element, Waarde); break;
    // These codes share one parse and then go to the class functions. A number code added to one
    // of those must be listed here as well, or it ends in the default and never arrives.
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 23:
    case 24: {
      double V = 0;
      if (ReadNumber(Waarde, V)) ApplyElementNumber(Element, Code, V);
      break;
    }
    default: break;
  }
}

// ---- The pass ----

namespace {

void ApplyScenarioItems(TNetwerk& Netwerk) {
  // The growth steps live in a scenario of their own during the pass only.
  TOwned<TScenario> Groei = CreateScenario();
  // The steps must be added before the collection below, which takes pointers into this scenario.
  // The working values must already be reset, since the factors multiply whatever they find.
  AddGrowthScenarioItems(Netwerk, *Groei);
  {
    // The inner block ends the life of the pointer list before the growth scenario it points into
    // is freed.
    const TRefList<TScenarioItem> Items = CollectValidScenarioItems(Netwerk, Groei.get());
    for (const TScenarioItem* Item : Items) {
      TKetmarObject* Obj = Item->KetmarObject;
      // An item without an object gives kind 0 and falls into the default, so the casts see
      // existing objects only.
      switch (GetKetmarObjectSoort(Obj)) {
        case Knooppunt: ApplyKnooppuntScenarioItem(*CheckedCast<TKnooppunt>(Obj), *Item); break;
        case Tak: ApplyTakScenarioItem(*CheckedCast<TTak>(Obj), *Item); break;
        case DwTrafo: ApplyDwTrafoScenarioItem(*CheckedCast<TDwTrafo>(Obj), *Item); break;
        case Element: ApplyElementScenarioItem(Netwerk, *CheckedCast<TElement>(Obj), *Item); break;
        default: break;
      }
    }
  }
  // The release hands the scenario over to FreeScenario, so the owner does not free it a second
  // time at the end of the function.
  FreeScenario(Groei.release());
}

}  // namespace

void ApplyScenarios(TNetwerk& Netwerk) {
  // Starting from the stored input makes the call repeatable: without it a factor of 1.1 would be
  // multiplied in again on each call. Variant flags are left as they are.
  ResetObjects(Netwerk, {.WorkingValues = true});
  ApplyScenarioItems(Netwerk);
}

void ApplyVariantsAndScenarios(TNetwerk& Netwerk) {
  // The variant items set variant flags only and the scenarios working
  // values only, so every object is reset for both in one walk first.
  ResetObjects(Netwerk, {.VariantFlags = true, .WorkingValues = true});
  // The two passes may run in either order, because the scenario pass does not look at the variant
  // flags: an object marked deleted still gets its working values.
  ApplyVariantItems(Netwerk);
  ApplyScenarioItems(Netwerk);
}

}  // namespace norvath::inline NORVATH_PRODUCT
