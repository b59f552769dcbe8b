#include "check/check_knoop_tak.h"

#include <cmath>
#include <string_view>
#include <unordered_set>

#include "check/check.h"
#include "platform/Utils.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/soort.h"
#include "platform/dodadedo.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Description flags of the check messages: noun, name, ID, GUID and both
// ends for a branch; noun, name, ID, GUID and short name for a node.
constexpr int32_t TakFlags = 31;
constexpr int32_t KnooppuntFlags = 79;

// Factors around a winding's rated voltage within which a node voltage is
// admissible: the winding's rated voltage lies within 0.8 to 1.2 times the
// node voltage for a transformer, within 0.5 to 1.5 times for a special
// transformer.
constexpr double TrafoLowFactor = 0.8333333333333334;
constexpr double TrafoHighFactor = 1.25;
constexpr double SpecialTrafoLowFactor = 0.6666666666666666;
constexpr double SpecialTrafoHighFactor = 2;

// Initial nominal-voltage window of a node (kV).
constexpr double UnomWindowLow = 0.001;
constexpr double UnomWindowHigh = 1000;

// Voltages that differ relatively by more than this are not aligned.
constexpr double MaxAlignDifference = 0.05;
// Voltages relatively closer than this count as equal at a branch.
constexpr double UnomEqualTolerance = 1e-10;

// Smallest total reactance of a line or cable, and the repair values.
constexpr double MinTotaleX = 1e-7;
constexpr double RepairVerbindingdeelX = 1e-7;
constexpr double RepairKabeltypeX = 0.0001;

// The message of a nil object: "<Noun> niet toegekend; ".
std::string NietToegekend(const std::string& Noun) {
  return CapitalizeFirst(Noun) + " " + Vertaal("niet toegekend;") + " ";
}

// Runs the checks of a network object, prefixed on failure with its
// description by Flags. DescribeFirst: a repair may change what that shows.
template <class FChecks>
bool CheckObjectWithPrefix(const TObject& Obj, int32_t Flags, std::string& Msg, bool NoPrefix, bool DescribeFirst,
                           FChecks&& Checks) {
  return CheckWithPrefix(
      Msg, NoPrefix, DescribeFirst, [&Obj, Flags] { return DescribeKetmarObjectByFlags(&Obj, Flags, true); },
      Checks);
}

// A branch's name shows in the prefix and is the one text shown there that
// a repair of the branch can change.
template <class FChecks>
bool CheckTakWithPrefix(const TTak& Tak, std::string& Msg, bool Repair, bool NoPrefix, FChecks&& Checks) {
  return CheckObjectWithPrefix(Tak, TakFlags, Msg, NoPrefix, Repair && HasQuote(Tak.Naam), Checks);
}

// Appends a text that ends in its own ";", then a blank; returns False.
bool Fail(std::string& Msg, std::string_view Text) {
  Msg += Vertaal(Text);
  Msg += " ";
  return false;
}

std::string Label(std::string_view Prefix, std::string_view Field) { return std::string(Prefix) + Vertaal(Field); }

// "kabeldeel 2: ": the label in front of the labels of one part.
std::string DeelLabel(std::string_view Noun, size_t Nummer) {
  return Vertaal(Noun) + " " + std::to_string(Nummer) + ": ";
}

// ---- Nominal-voltage window of a node ----

struct TUnomWindow {
  double Low = UnomWindowLow;
  double High = UnomWindowHigh;
};

void NarrowUnomWindow(TUnomWindow& Window, double Low, double High) {
  if (Low > Window.Low) Window.Low = Low;
  if (High < Window.High) Window.High = High;
}

void NarrowAround(TUnomWindow& Window, double Unom, double LowFactor, double HighFactor) {
  NarrowUnomWindow(Window, Unom * LowFactor, Unom * HighFactor);
}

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
    case TElementSoort::AsynMot: return fromType(CheckedCast<TAsynMot>(Element)->AsynMotType);
    case TElementSoort::TrafoBel: {
      const TTrafoBel* trafoBel = CheckedCast<TTrafoBel>(Element);
      if (!trafoBel->TrafoType) return false;
      Unom = trafoBel->TrafoType->Unom1;
      return true;
    }
    case TElementSoort::Condensator: Unom = CheckedCast<TCondensator>(Element)->Unom; return true;
    case TElementSoort::Spoel: Unom = CheckedCast<TSpoel>(Element)->Unom; return true;
    case TElementSoort::Windturbine: return fromType(CheckedCast<TWindturbine>(Element)->WindturbineType);
    default: return false;
  }
}

// The window of nominal voltages that the objects connected to the node admit.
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

// The electrode configuration must suit the kind of installation. The texts
// carry no "; " behind them.
bool CheckElektrodeConfiguratie(const TKnooppuntInstallatie& Installatie, std::string& Msg) {
  const TElektrodeConfiguratie ec = Installatie.ElektrodeConfiguratie;
  if (ec == ecOnbekend) return true;
  switch (Installatie.Type_) {
    case itOpenlucht:
      if (ec == ecVOA || ec == ecHOA) return true;
      Msg += Vertaal("Elektrodeconfiguratie voor openlucht installatie moet HOA of VOA zijn!");
      return false;
    case itSchakelinstallatie:
    case itKabel:
    case itMotorveld:
      if (ec == ecVCB || ec == ecVCBB || ec == ecHCB) return true;
      Msg += Vertaal("Elektrodeconfiguratie voor gesloten installatie moet VCB, VCBB of HCB zijn!");
      return false;
    default: return true;
  }
}

// ---- Branch head ----

// The opening shared by lines, cables, reactance coils and links: both nodes
// set and different, and one voltage at both ends. In repair mode unequal
// voltages never fail: they are aligned where the link groups allow, and
// otherwise the branch is opened at both ends.
bool CheckTakKnooppunten(TTak& Tak, std::string& Msg, bool Repair) {
  if (Tak.FirstKnoop == nullptr) return Fail(Msg, "eerste knooppunt niet toegekend;");
  if (Tak.SecKnoop == nullptr) return Fail(Msg, "tweede knooppunt niet toegekend;");
  if (Tak.FirstKnoop == Tak.SecKnoop) return Fail(Msg, "van- en naar-knooppunt gelijk;");
  if (Repair) {
    EqualizeLinkedKnooppuntUnom(Tak.FirstKnoop, Tak.SecKnoop);
    if (!IsRelativelyEqual(Tak.FirstKnoop->Unom, Tak.SecKnoop->Unom, UnomEqualTolerance)) {
      const std::string label = Vertaal("schakelstand wegens ongelijke knooppuntspanningen");
      if (Tak.FirstClosed) AdjustBoolean(Tak.FirstClosed, false, label, Tak.Notitie);
      if (Tak.SecClosed) AdjustBoolean(Tak.SecClosed, false, label, Tak.Notitie);
    }
    return true;
  }
  if (!IsRelativelyEqual(Tak.FirstKnoop->Unom, Tak.SecKnoop->Unom, UnomEqualTolerance))
    return Fail(Msg, "knooppuntspanningen ongelijk;");
  return true;
}

// ---- Parts ----

bool CheckVerbindingdeel(TVerbindingdeel& Deel, const std::string& Prefix, std::string& Msg, bool Repair,
                         std::string& Note) {
  return CheckNoQuotes(Deel.Omschrijving, Label(Prefix, "Omschrijving"), Msg, Repair) &&
         CheckFloatRangeOrClamp(Deel.TR, 0, 100, Label(Prefix, "TR"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.C, 0, CheckUnbounded, Label(Prefix, "C"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.C0, 0, CheckUnbounded, Label(Prefix, "C0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.Inom, 1, CheckUnbounded, Label(Prefix, "Inom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.TInom, 0, 100, Label(Prefix, "TInom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.Ik1s, 0, CheckUnbounded, Label(Prefix, "Ik(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(Deel.TIk1s, 0, 1000, Label(Prefix, "TIk(1s)"), Msg, Repair, Note);
}

// The rated current of the cable type that a part's Gselect (0 to 3) names,
// and its field name.
double& SelectedInom(TKabeltype& Type, int32_t Gselect, std::string& Field) {
  switch (Gselect) {
    case 1: Field = "Inom1"; return Type.Inom1;
    case 2: Field = "Inom2"; return Type.Inom2;
    case 3: Field = "Inom3"; return Type.Inom3;
    default: Field = "Inom0"; return Type.Inom0;
  }
}

bool CheckKabeldeel(TKabeldeel& Deel, const std::string& Prefix, std::string& Msg, bool Repair, std::string& Note) {
  if (!(CheckFloatRangeOrClamp(Deel.Lengte, 1, CheckUnbounded, Label(Prefix, "lengte"), Msg, Repair, Note) &&
        CheckRange(Deel.Parallel, 1, 9, Label(Prefix, "Aantal parallel"), Msg) &&
        CheckFloatRangeOrReset(Deel.Rf, 0.1, 2, 1, Label(Prefix, "Belastbaarheidsfactor"), Msg, Repair, Note) &&
        CheckIntRangeOrClamp(Deel.Gselect, 0, 3, Label(Prefix, "Gselect"), Msg, Repair, Note)))
    return false;
  if (!Deel.Kabeltype) {
    Msg += Prefix + Vertaal("type niet toegekend") + "; ";
    return false;
  }
  TKabeltype& type = *Deel.Kabeltype;
  std::string inomField;
  double& inom = SelectedInom(type, Deel.Gselect, inomField);
  return CheckNoQuotes(type.Naam, Label(Prefix, "Kabeltype"), Msg, Repair) &&
         CheckNoQuotes(type.ShortNaam, Label(Prefix, "Korte typenaam"), Msg, Repair) &&
         CheckNoQuotes(type.Info, Label(Prefix, "Info"), Msg, Repair) &&
         CheckFloatRangeOrClamp(type.Unom, 0, CheckUnbounded, Label(Prefix, "Unom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TR, 0, 100, Label(Prefix, "TR"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.C, 0, CheckUnbounded, Label(Prefix, "C"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.C0, 0, CheckUnbounded, Label(Prefix, "C0"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G1, 0, CheckUnbounded, Label(Prefix, "G1"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G2, 0, CheckUnbounded, Label(Prefix, "G2"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.G3, 0, CheckUnbounded, Label(Prefix, "G3"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(inom, 1, CheckUnbounded, Label(Prefix, inomField), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TInom, 0, 100, Label(Prefix, "TInom"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Ik1s, 0, CheckUnbounded, Label(Prefix, "Ik(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.TIk1s, 0, 1000, Label(Prefix, "TIk(1s)"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Frequentie, 0, 100, Label(Prefix, "Frequentie"), Msg, Repair, Note) &&
         CheckFloatRangeOrClamp(type.Loopsnelheid, 0, CheckUnbounded, Label(Prefix, "Loopsnelheid"), Msg, Repair,
                                Note);
}

// Magnitudes of the total reactance at 50 Hz, without temperature correction.
double KabelTotaleX(const TKabel& Kabel_) { return std::fabs(GetKabelTotaal(&Kabel_, 50, false, 0, 0, "X")); }
double VerbindingTotaleX(const TVerbinding& Verbinding_) {
  return std::fabs(GetVerbindingTotaal(&Verbinding_, false, 0, "X"));
}

// ---- The checks themselves, appending to an emptied message ----

bool KnooppuntChecks(TKnooppunt& k, std::string& Msg, bool Repair) {
  std::string& note = k.Notitie;
  const TUnomWindow window = KnooppuntUnomWindow(k);

  // A node always owns its rail type; without one there is no name to clean.
  std::string geenRailtype;
  std::string& railtypeNaam = k.Railtype ? k.Railtype->Naam : geenRailtype;
  const std::string klant = Vertaal("Klant") + ".";

  const bool ok = CheckNoQuotes(k.Naam, Vertaal("Naam"), Msg, Repair) &&
                  CheckNoQuotes(k.ShortNaam, Vertaal("Korte naam"), Msg, Repair) &&
                  CheckNoQuotes(k.ID, "ID", Msg, Repair) &&
                  CheckNoQuotes(k.Functie, Vertaal("Functie"), Msg, Repair) &&
                  CheckNoQuotes(railtypeNaam, Vertaal("Railtype"), Msg, Repair) &&
                  CheckFloatRangeOrClamp(k.EigenUmin, 0, 1.5, "Umin", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenUmax, 0, 2, "Umax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigendUmax, 0, 50, "dUmax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenBmax, 0, 150, "Bmax", Msg, Repair, note) &&
                  CheckFloatRangeOrClamp(k.EigenBmaxmax, 0, 200, "Bmax", Msg, Repair, note) &&
                  CheckNoQuotes(k.Klant.EAN, klant + "EAN", Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Naam, klant + Vertaal("Naam"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Adres, klant + Vertaal("Adres"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Postcode, klant + Vertaal("Postcode"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Woonplaats, klant + Vertaal("Woonplaats"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.FysiekNetvlak, klant + Vertaal("Netvlak"), Msg, Repair) &&
                  CheckNoQuotes(k.Klant.Contract, klant + Vertaal("Contract"), Msg, Repair) &&
                  CheckNoQuotes(k.Icoon.Tekst, Vertaal("Icoon"), Msg, Repair) &&
                  CheckFloatRange(k.Unom, window.Low, window.High, "Unom", Msg) &&
                  CheckFloatRangeOrClamp(k.G, 0, 10, Vertaal("Gelijktijdigheid"), Msg, Repair, note);
  if (!ok) return false;
  if (!CheckElektrodeConfiguratie(k.Installatie, Msg)) return false;

  TKnooppuntDifferentiaalBeveiliging& diff = k.DifferentiaalBeveiliging;
  if (!diff.Aanwezig) return true;
  return CheckDifferentiaalType(diff.Type_, Msg, Repair, note) &&
         CheckFloatRangeOrClamp(diff.k1, 0, 1, "k1", Msg, Repair, note) &&
         CheckFloatRangeOrClamp(diff.k2, -CheckUnbounded, CheckUnbounded, "k2", Msg, Repair, note);
}

bool RailSysteemChecks(TRailSysteem* RailSysteem, std::string& Msg, bool Repair) {
  if (!CheckNoQuotes(RailSysteem->Naam, Vertaal("Naam"), Msg, Repair)) return false;
  // Every pair, compared exactly. A missing node has no voltage to compare.
  for (const TKnooppunt* a : RailSysteem->Knooppunten) {
    if (a == nullptr) continue;
    for (const TKnooppunt* b : RailSysteem->Knooppunten) {
      if (b == nullptr) continue;
      if (!(a->Unom == b->Unom)) return Fail(Msg, "knooppunten hebben ongelijke spanning;");
    }
  }
  return true;
}

}  // namespace

// ---- Nodes, rail systems, mutual couplings ----

bool CheckKnooppunt(TKnooppunt* Knoop, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Knoop == nullptr) {
    Msg = NietToegekend(KnooppuntNoun());
    return false;
  }
  // Name, short name and ID show in the prefix, and a repair cleans all three.
  const bool describeFirst = Repair && (HasQuote(Knoop->Naam) || HasQuote(Knoop->ShortNaam) || HasQuote(Knoop->ID));
  return CheckObjectWithPrefix(*Knoop, KnooppuntFlags, Msg, NoPrefix, describeFirst,
                               [&] { return KnooppuntChecks(*Knoop, Msg, Repair); });
}

bool CheckRailSysteem(TRailSysteem* RailSysteem, std::string& Msg, bool Repair, bool NoPrefix) {
  if (RailSysteem == nullptr) {
    Msg = NietToegekend(Vertaal("railsysteem"));
    return false;
  }
  return CheckWithPrefix(
      Msg, NoPrefix, Repair && HasQuote(RailSysteem->Naam), [RailSysteem] { return DescribeRailSysteem(*RailSysteem); },
      [&] { return RailSysteemChecks(RailSysteem, Msg, Repair); });
}

bool CheckMutueel(TMutueel* Mutueel, std::string& Msg, bool NoPrefix) {
  if (Mutueel == nullptr) {
    Msg = NietToegekend(Vertaal("mutueel"));
    return false;
  }
  return CheckWithPrefix(Msg, NoPrefix, false, [Mutueel] { return DescribeMutueel(*Mutueel); }, [&] {
    if (Mutueel->Verbinding1 == nullptr) return Fail(Msg, "eerste verbinding niet toegekend;");
    if (Mutueel->Verbinding2 == nullptr) return Fail(Msg, "tweede verbinding niet toegekend;");
    return true;
  });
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

// ---- Lines, cables, links, reactance coils ----

namespace {

bool VerbindingChecks(TVerbinding& v, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(v, Msg, Repair)) return false;
  if (v.Verbindingdelen.empty()) return Fail(Msg, "geen verbindingdelen;");

  // A line's name is never repaired.
  bool ok = CheckNoQuotes(v.Naam, Vertaal("Naam"), Msg, false) &&
            CheckNoQuotes(v.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
            CheckNoQuotes(v.SecVeld, Vertaal("Veld2"), Msg, Repair);
  size_t nummer = 0;
  for (const auto& deel : v.Verbindingdelen) {
    if (!ok) break;
    ++nummer;
    if (deel) ok = CheckVerbindingdeel(*deel, DeelLabel("verbindingdeel", nummer), Msg, Repair, v.Notitie);
  }

  // A line without reactance cannot be calculated: give its first part a
  // small one.
  if (Repair && VerbindingTotaleX(v) < MinTotaleX && v.Verbindingdelen.front())
    v.Verbindingdelen.front()->X = RepairVerbindingdeelX;
  if (!ok) return false;
  return CheckFloatRange(VerbindingTotaleX(v), MinTotaleX, CheckUnbounded, Vertaal("Totale X"), Msg);
}

bool KabelChecks(TKabel& c, std::string& Msg, bool Repair) {
  if (!CheckTakKnooppunten(c, Msg, Repair)) return false;
  if (c.Kabeldelen.empty()) return Fail(Msg, "geen kabeldelen;");

  std::string& note = c.Notitie;
  bool ok = CheckNoQuotes(c.Naam, Vertaal("Naam"), Msg, Repair) &&
            CheckNoQuotes(c.FirstVeld, Vertaal("Veld1"), Msg, Repair) &&
            CheckNoQuotes(c.SecVeld, Vertaal("Veld2"), Msg, Repair) &&
            CheckFloatRangeOrClamp(c.EigenBmax, 0, 150, "Bmax", Msg, Repair, note) &&
            CheckFloatRangeOrClamp(c.EigenBmaxmax, 0, 200, "Bmax", Msg, Repair, note);
  size_t nummer = 0;
  for (const auto& deel : c.Kabeldelen) {
    if (!ok) break;
    ++nummer;
    if (deel) ok = CheckKabeldeel(*deel, DeelLabel("kabeldeel", nummer), Msg, Repair, note);
  }

  // A cable without reactance cannot be calculated: give every part's type a
  // small one. A part without a type has nothing to set (and has failed).
  if (Repair && KabelTotaleX(c) < MinTotaleX) {
    for (const auto& deel : c.Kabeldelen)
      if (deel && deel->Kabeltype) deel->Kabeltype->X = RepairKabeltypeX;
  }
  if (!ok) return false;
  return CheckFloatRange(KabelTotaleX(c), MinTotaleX, CheckUnbounded, Vertaal("Totale X"), Msg);
}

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
  if (!s.SmoorSpoelType) return Fail(Msg, "type niet toegekend;");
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

bool CheckVerbinding(TVerbinding* Verbinding_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Verbinding_ == nullptr) {
    Msg = NietToegekend(TakSoortNoun(TTakSoort::Verbinding));
    return false;
  }
  return CheckTakWithPrefix(*Verbinding_, Msg, Repair, NoPrefix,
                            [&] { return VerbindingChecks(*Verbinding_, Msg, Repair); });
}

bool CheckKabel(TKabel* Kabel_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Kabel_ == nullptr) {
    Msg = NietToegekend(TakSoortNoun(TTakSoort::Kabel));
    return false;
  }
  return CheckTakWithPrefix(*Kabel_, Msg, Repair, NoPrefix, [&] { return KabelChecks(*Kabel_, Msg, Repair); });
}

bool CheckLink(TLink* Link_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (Link_ == nullptr) {
    Msg = NietToegekend(TakSoortNoun(TTakSoort::Link));
    return false;
  }
  return CheckTakWithPrefix(*Link_, Msg, Repair, NoPrefix, [&] { return LinkChecks(*Link_, Msg, Repair); });
}

bool CheckSmoorSpoel(TSmoorSpoel* SmoorSpoel_, std::string& Msg, bool Repair, bool NoPrefix) {
  if (SmoorSpoel_ == nullptr) {
    Msg = NietToegekend(TakSoortNoun(TTakSoort::SmoorSpoel));
    return false;
  }
  return CheckTakWithPrefix(*SmoorSpoel_, Msg, Repair, NoPrefix,
                            [&] { return SmoorSpoelChecks(*SmoorSpoel_, Msg, Repair); });
}

}  // namespace norvath::inline NORVATH_PRODUCT
