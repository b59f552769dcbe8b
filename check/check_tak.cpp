#include "check/check_tak.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "check/check_knoop_tak.h"
#include "check/product_checks.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/Utils.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The special transformer's rated voltage lies within 0.5 to 1.5 times the
// node voltage.
constexpr double SpecialTrafoLowFactor = 0.6666666666666666;
constexpr double SpecialTrafoHighFactor = 2;

// Voltages that differ relatively by more than this are not aligned.
constexpr double MaxAlignDifference = 0.05;
// Voltages relatively closer than this count as equal at a branch.
constexpr double UnomEqualTolerance = 1e-10;

// A transformer is left out of a node's voltage test by the particular
// "CheckNominalVoltage=no".
bool SkipsUnomCheck(const TStringList& Bijzonderheden) {
  return HasBijzonderhedenValue(Bijzonderheden, "CheckNominalVoltage", "no");
}

// Narrows the window by one branch at the node; Side is 1 when the node is
// the branch's first node, else 2. A branch without the far node or type
// record it needs does not narrow the window.
void NarrowByTak(TUnomWindow& Window, const TTak* Tak, int Side) {
  if (Tak == nullptr || IsTakDeleted(Tak)) return;
  switch (GetTakSoort(Tak)) {
    case TTakSoort::Trafo: {
      const TTrafo* trafo = CheckedCast<TTrafo>(Tak);
      if (SkipsUnomCheck(trafo->Bijzonderheden) || !trafo->TrafoType) return;
      const TTrafotype& type = *trafo->TrafoType;
      NarrowAround(Window, Side == 1 ? type.Unom1 : type.Unom2, TrafoLowFactor, TrafoHighFactor);
      return;
    }
    case TTakSoort::SpecialTrafo: {
      const TSpecialTrafo* special = CheckedCast<TSpecialTrafo>(Tak);
      if (SkipsUnomCheck(special->Bijzonderheden) || !special->SpecialTrafoType) return;
      const TSpecialTrafotype& type = *special->SpecialTrafoType;
      NarrowAround(Window, Side == 1 ? type.Unom1 : type.Unom2, SpecialTrafoLowFactor, SpecialTrafoHighFactor);
      return;
    }
    default: {
      // Every other branch joins two nodes of one voltage.
      const TKnooppunt* ander = Side == 1 ? Tak->SecKnoop : Tak->FirstKnoop;
      if (ander != nullptr) NarrowUnomWindow(Window, ander->Unom, ander->Unom);
      return;
    }
  }
}

void NarrowByDwTrafo(TUnomWindow& Window, const TDwTrafo* DwTrafo, int Side) {
  if (DwTrafo == nullptr || IsDwTrafoDeleted(DwTrafo) || SkipsUnomCheck(DwTrafo->Bijzonderheden) ||
      !DwTrafo->DwTrafotype)
    return;
  const TDwTrafoType& type = *DwTrafo->DwTrafotype;
  const double unom = Side == 1 ? type.Unom1 : Side == 2 ? type.Unom2 : type.Unom3;
  NarrowAround(Window, unom, TrafoLowFactor, TrafoHighFactor);
}

// The rated voltage by which an element narrows the window; False for the
// kinds that do not narrow it, and for an element without its type record.
// How a motor type counts and whether shunts count is the product's.
bool ElementUnom(const TElement* Element, double& Unom) {
  auto fromType = [&Unom](const auto& Type) {
    if (!Type) return false;
    Unom = Type->Unom;
    return true;
  };
  switch (GetElementSoort(Element)) {
    case TElementSoort::SynGen: return fromType(CheckedCast<TSynGen>(Element)->SynGenType);
    case TElementSoort::SynMot: return fromType(CheckedCast<TSynMot>(Element)->SynMotType);
    case TElementSoort::AsynGen: return fromType(CheckedCast<TAsynGen>(Element)->AsynGenType);
    case TElementSoort::AsynMot: {
      const TAsynMotType* type = CheckedCast<TAsynMot>(Element)->AsynMotType.get();
      if (type == nullptr) return false;
      Unom = productcheck::AsynMotWindowUnom(*type);
      return true;
    }
    case TElementSoort::TrafoBel: {
      const TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(Element);
      if (!trafoBel->TrafoType) return false;
      Unom = trafoBel->TrafoType->Unom1;
      return true;
    }
    case TElementSoort::Condensator:
      Unom = CheckedCast<TCondensator>(Element)->Unom;
      return productcheck::kShuntsInUnomWindow;
    case TElementSoort::Spoel:
      Unom = CheckedCast<TSpoel>(Element)->Unom;
      return productcheck::kShuntsInUnomWindow;
    case TElementSoort::Windturbine: return fromType(CheckedCast<TWindturbine>(Element)->WindturbineType);
    default: return false;
  }
}

}  // namespace

std::string NietToegekendMessage(const std::string& Noun) {
  return CapitalizeFirst(Noun) + " " + Vertaal("niet toegekend;") + " ";
}

bool FailCheck(std::string& Msg, std::string_view Text) {
  Msg += Vertaal(Text);
  Msg += " ";
  return false;
}

std::string PrefixedLabel(std::string_view Prefix, std::string_view Field) {
  return std::string(Prefix) + Vertaal(Field);
}

std::string DeelLabel(std::string_view Noun, size_t Nummer) {
  return Vertaal(Noun) + " " + std::to_string(Nummer) + ": ";
}

void NarrowUnomWindow(TUnomWindow& Window, double Low, double High) {
  if (Low > Window.Low) Window.Low = Low;
  if (High < Window.High) Window.High = High;
}

void NarrowAround(TUnomWindow& Window, double Unom, double LowFactor, double HighFactor) {
  NarrowUnomWindow(Window, Unom * LowFactor, Unom * HighFactor);
}

TUnomWindow KnooppuntUnomWindow(const TKnooppunt& Knoop) {
  TUnomWindow window;
  for (const TTak* tak : Knoop.FirstTakken) NarrowByTak(window, tak, 1);
  for (const TTak* tak : Knoop.SecTakken) NarrowByTak(window, tak, 2);
  for (const TDwTrafo* dw : Knoop.FirstDwTrafos) NarrowByDwTrafo(window, dw, 1);
  for (const TDwTrafo* dw : Knoop.SecDwTrafos) NarrowByDwTrafo(window, dw, 2);
  for (const TDwTrafo* dw : Knoop.ThirdDwTrafos) NarrowByDwTrafo(window, dw, 3);
  for (const auto& element : Knoop.ElementLijst) {
    if (!element || IsElementDeleted(element.get())) continue;
    double unom = 0;
    if (ElementUnom(element.get(), unom)) NarrowAround(window, unom, TrafoLowFactor, TrafoHighFactor);
  }
  return window;
}

bool CheckTakKnooppunten(TTak& Tak, std::string& Msg, bool Repair) {
  if (Tak.FirstKnoop == nullptr) return FailCheck(Msg, "eerste knooppunt niet toegekend;");
  if (Tak.SecKnoop == nullptr) return FailCheck(Msg, "tweede knooppunt niet toegekend;");
  if (Tak.FirstKnoop == Tak.SecKnoop) return FailCheck(Msg, "van- en naar-knooppunt gelijk;");
  if (Repair) {
    EqualizeLinkedKnooppuntUnom(Tak.FirstKnoop, Tak.SecKnoop);
    if (!IsRelativelyEqual(Tak.FirstKnoop->Unom, Tak.SecKnoop->Unom, UnomEqualTolerance))
      productcheck::OpenTakEinden(Tak, Vertaal("schakelstand wegens ongelijke knooppuntspanningen"));
    return true;
  }
  if (!IsRelativelyEqual(Tak.FirstKnoop->Unom, Tak.SecKnoop->Unom, UnomEqualTolerance))
    return FailCheck(Msg, "knooppuntspanningen ongelijk;");
  return true;
}

bool CheckKnooppunt(TKnooppunt* Knoop, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Knoop == nullptr) {
    Msg = NietToegekendMessage(KnooppuntNoun());
    return false;
  }
  return CheckKnooppuntWithPrefix(*Knoop, Msg, Repair, NoPrefix, [&] { return KnooppuntChecks(*Knoop, Msg, Repair); });
}

// ---- Voltage alignment ----

void CollectLinkedKnooppunten(TRefList<TKnooppunt>& List, TKnooppunt* Knoop) {
  // Depth first: a node is collected, then the group of the far node of each
  // of its links in FirstTakken, then of each in SecTakken, in list order. An
  // explicit stack keeps long chains of links off the call stack; popping in
  // the order pushed reversed visits the nodes in the same order.
  std::unordered_set<const TKnooppunt*> collected(List.begin(), List.end());
  TRefList<TKnooppunt> stack;
  if (Knoop != nullptr) stack.push_back(Knoop);
  TRefList<TKnooppunt> next;
  while (!stack.empty()) {
    TKnooppunt* k = stack.back();
    stack.pop_back();
    if (!collected.insert(k).second) continue;
    List.push_back(k);
    next.clear();
    for (const TTak* tak : k->FirstTakken)
      if (GetTakSoort(tak) == TTakSoort::Link && tak->SecKnoop != nullptr) next.push_back(tak->SecKnoop);
    for (const TTak* tak : k->SecTakken)
      if (GetTakSoort(tak) == TTakSoort::Link && tak->FirstKnoop != nullptr) next.push_back(tak->FirstKnoop);
    stack.insert(stack.end(), next.rbegin(), next.rend());
  }
}

bool HasNoVerbindingKabelOrSmoorSpoel(const TRefList<TKnooppunt>& List) {
  const TTakSoortSet soorten = MakeSoortSet({TTakSoort::Verbinding, TTakSoort::Kabel, TTakSoort::SmoorSpoel});
  for (const TKnooppunt* k : List) {
    if (k == nullptr) continue;
    for (const TTak* tak : k->FirstTakken)
      if (soorten.Contains(GetTakSoort(tak))) return false;
    for (const TTak* tak : k->SecTakken)
      if (soorten.Contains(GetTakSoort(tak))) return false;
  }
  return true;
}

void SetKnooppuntenUnom(const TRefList<TKnooppunt>& List, double Unom) {
  for (TKnooppunt* k : List)
    if (k != nullptr && !(k->Unom == Unom)) AdjustDouble(k->Unom, Unom, "Unom", k->Notitie);
}

void EqualizeLinkedKnooppuntUnom(TKnooppunt* A, TKnooppunt* B) {
  if (A == nullptr || B == nullptr) return;
  if (A->Unom == B->Unom) return;
  if (RelativeDifference(A->Unom, B->Unom) > MaxAlignDifference) return;
  TRefList<TKnooppunt> groepA;
  TRefList<TKnooppunt> groepB;
  CollectLinkedKnooppunten(groepA, A);
  CollectLinkedKnooppunten(groepB, B);
  // B's side first: when neither group has a line, cable or reactance coil,
  // B's group takes A's voltage.
  if (HasNoVerbindingKabelOrSmoorSpoel(groepB))
    SetKnooppuntenUnom(groepB, A->Unom);
  else if (HasNoVerbindingKabelOrSmoorSpoel(groepA))
    SetKnooppuntenUnom(groepA, B->Unom);
}

// ---- Links and reactance coils ----

namespace {

bool LinkChecks(TLink& l, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(l, Msg, Repair)) return false;
  std::string& note = l.Notitie;
  return CheckNoQuotes(l.Naam, Vertaal("Naam"), Msg, Repair) &&
         CheckNoQuotes(l.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
         CheckNoQuotes(l.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
         (!l.Beperkt || CheckFloatRangeOrClamp(l.Inom, 1, CheckUnbounded, "Inom", Msg, Repair, note)) &&
         CheckFloatRangeOrClamp(l.Ik1s, 0, CheckUnbounded, "Ik(1s)", Msg, Repair, note);
}

bool SmoorSpoelChecks(TSmoorSpoel& s, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(s, Msg, Repair)) return false;
  std::string& note = s.Notitie;
  if (!(CheckNoQuotes(s.Naam, Vertaal("Naam"), Msg, Repair) &&
        CheckNoQuotes(s.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
        CheckNoQuotes(s.SecVeld, Vertaal("Veld2"), Msg, Repair)))
    return false;
  // The coil's factory always gives it a type; one without cannot be checked.
  if (!s.SmoorSpoelType) return FailCheck(Msg, "type niet toegekend;");
  TSmoorSpoelType& type = *s.SmoorSpoelType;
  return CheckNoQuotes(type.Naam, Vertaal("Smoorspoeltype"), Msg, Repair) &&
         CheckNoQuotes(type.ShortNaam, Vertaal("Korte typenaam"), Msg, Repair) &&
         CheckFloatRangeOrReset(type.Unom, 0.001, 999, s.FirstKnoop->Unom, "Unom", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.R, 0, CheckUnbounded, "R", Msg, Repair, note) &&
         CheckAbsFloatRangeOrClamp(type.X, 0.001, CheckUnbounded, "X", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.R0, 0, CheckUnbounded, "R0", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.X0, -CheckUnbounded, CheckUnbounded, "X0", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.R2, 0, CheckUnbounded, "R2", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.X2, -CheckUnbounded, CheckUnbounded, "X2", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.Inom, 1, CheckUnbounded, "Inom", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(type.Ik2s, 0, CheckUnbounded, "Ik(2s)", Msg, Repair, note);
}

}  // namespace

bool CheckLink(TLink* Link_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Link_ == nullptr) {
    Msg = NietToegekendMessage(TakSoortNoun(TTakSoort::Link));
    return false;
  }
  return CheckTakWithPrefix(*Link_, Msg, Repair, NoPrefix, [&] { return LinkChecks(*Link_, Msg, Repair); });
}

bool CheckSmoorSpoel(TSmoorSpoel* SmoorSpoel_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (SmoorSpoel_ == nullptr) {
    Msg = NietToegekendMessage(TakSoortNoun(TTakSoort::SmoorSpoel));
    return false;
  }
  return CheckTakWithPrefix(*SmoorSpoel_, Msg, Repair, NoPrefix,
                            [&] { return SmoorSpoelChecks(*SmoorSpoel_, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
