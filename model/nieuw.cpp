/*
 * Builds the objects of a network with their starting values: sheets, nodes, branches, elements,
 * profiles, secondary objects and their presentations. A Create function hands an owned object to
 * the caller and puts it in no network list, whereas an Add function appends to its owner's list
 * and returns a plain pointer to what the owner now holds. Network objects pass through InitKop
 * for their identity, then get their defaults and type objects, with product steps at fixed points
 * between. A reader opens a TIdentityFromRecord scope, creates its objects, fills them from the
 * record and lets CompleteIdentity supply what the record left out. The last creation time is
 * shared by all threads; the scope counter belongs to one thread.
 */
#include "model/nieuw.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/nieuw_hulp.h"
#include "model/product_steps.h"
#include "platform/madeonce.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

using namespace nieuwhulp;

namespace {

// The creation time handed out last in this process. It only grows and is
// never reset, also not when a reader clears the creation times it read.
std::atomic<TDateTime> LaatsteCreatietijd{0};

// One ten-billionth of a day (8.64 microseconds): the step when the clock has
// not moved past the last creation time.
constexpr TDateTime CreatietijdStap = 1e-10;

// The next creation time: the clock, or the last one plus the step when the
// clock has not passed it. One atomic read-compare-write, so creation times
// stay strictly increasing when several threads convert at once.
TDateTime NieuweCreatietijd() {
  // The clock is read once, before the loop. A retry changes only what it is compared with, so a
  // thread that loses the exchange still ends up later than the winner.
  const TDateTime nu = Seam().Now();
  TDateTime laatste = LaatsteCreatietijd.load();
  TDateTime t = 0;
  // A failed exchange puts the value now stored into laatste, so the next round computes t anew
  // from it. The weak form may also fail without cause, which costs one more round and nothing
  // else.
  do {
    // With a last time of 10 and a clock of 10.5 the result is 10.5; with a clock of 10 or 9 it is
    // 10 plus the step. A clock that is set back therefore never yields an older or equal time.
    t = nu > laatste ? nu : laatste + CreatietijdStap;
  } while (!LaatsteCreatietijd.compare_exchange_weak(laatste, t));
  return t;
}

// How many TIdentityFromRecord scopes this thread is in.
thread_local int tIdentityFromRecord = 0;

// The creation time of an object whose identity its record gives: no time
// a record or the clock can give, since neither gives a non-finite one.
constexpr TDateTime kIdentityPending = std::numeric_limits<TDateTime>::quiet_NaN();

// What every network-object factory does first: a new identity and creation
// time (left to the record under TIdentityFromRecord), not deleted by force,
// not selected.
void InitKop(TKetmarObject& obj) {
  // Inside the scope neither a new GUID nor the clock is asked for, so reading an object does not
  // advance the last creation time. The empty GUID and the NaN are the two marks that
  // CompleteIdentity looks for.
  if (tIdentityFromRecord > 0) {
    obj.GUID = TGUID{};
    obj.Creatietijd = kIdentityPending;
  } else {
    obj.GUID = Seam().NewGUID();
    obj.Creatietijd = NieuweCreatietijd();
  }
  obj.ForceDeleted = false;
  obj.ForceUndeleted = false;
  obj.Selected = false;
}

// Winding rule of the transformers: delta for 1 to 30 kV (both included),
// earthed star otherwise, so also for a winding without a node.
TSchakeling WikkelingVoor(double unom) { return unom >= 1 && unom <= 30 ? sD : sYN; }

// Clock number 5 when exactly one of the two windings is an earthed star.
int8_t KlokVoor(TSchakeling a, TSchakeling b) { return (a == sYN) != (b == sYN) ? 5 : 0; }

// The earthing field of a side: 1 for an earthed star.
int8_t AardingVoor(TSchakeling s) { return s == sYN ? 1 : 0; }

// Limits of the load-dependent set-point characteristics: P< -100 %, P> 100 %.
void InitBelastingafhankelijk(TOffsetArray<TTrafoBelastingafhankelijk, 1, 4>& karakteristieken) {
  // The loop takes references, so the characteristics themselves change and not copies. Only the
  // first limit of each is set; the others keep the values they were constructed with.
  for (TTrafoBelastingafhankelijk& k : karakteristieken) {
    k.Pmin[1] = -100;
    k.Pmax[1] = 100;
  }
}

// Copies five pairs of input and output into a curve. The curve counts its points from 1 and the
// table its rows from 0, hence the i - 1. The parameter is a reference to an array of exactly five
// rows, so a table of another length does not compile.
void ZetCurve(TRegelCurve& curve, const double (&punten)[5][2]) {
  for (int i = 1; i <= 5; ++i) {
    curve.Input[i] = punten[i - 1][0];
    curve.Output[i] = punten[i - 1][1];
  }
}

// The control curves of the inverter of a wind turbine or PV installation.
template <class TInverter>
void InitInverterCurves(TInverter& inverter) {
  // Each row is an input with its output: in kPU the output is 1 up to 1.047 and 0 at 1.057. A
  // curve that needs fewer than five points repeats one, as kPU and kQ do with the row at 1, or
  // ends in zero rows, as kPI does after its third.
  static constexpr double kPU[5][2] = {{0.95, 1}, {1, 1}, {1, 1}, {1.047, 1}, {1.057, 0}};
  static constexpr double kPf[3][2] = {{50, 1}, {50.2, 1}, {51.5, 0.48}};
  static constexpr double kPI[5][2] = {{0, 1}, {0.95, 1}, {1.05, 0}, {0, 0}, {0, 0}};
  static constexpr double kQ[5][2] = {{0.95, 0.5}, {1, 0}, {1, 0}, {1.03, -0.5}, {1.05, -0.5}};
  ZetCurve(inverter.PUregeling.Curve, kPU);
  // This curve has three points and names its input Input_Hz, so ZetCurve does not fit and the
  // copy is written out here, with the same shift from rows at 0 to points at 1.
  for (int i = 1; i <= 3; ++i) {
    inverter.Pfregeling.Curve.Input_Hz[i] = kPf[i - 1][0];
    inverter.Pfregeling.Curve.Output[i] = kPf[i - 1][1];
  }
  ZetCurve(inverter.PIregeling.Curve, kPI);
  inverter.Qregeling.Cosref = 1.0;
  ZetCurve(inverter.Qregeling.Curve, kQ);
  inverter.Qregeling.GeenPgeenQ = true;
}

// Stator resistance of a synchronous machine from its subtransient reactance.
double RgVoor(double unom, double xd2sat) { return (unom <= 1 ? 0.15 : 0.07) * xd2sat; }

// A current-protection type of a circuit breaker with its default drop-off
// ratio and current limit.
TOwned<TStroomType> NieuwStroomType() {
  auto type = std::make_unique<TStroomType>();
  type->Afval = 0.95;
  type->Id = 20.0;
  return type;
}

// The 8-bit side of a secondary object; a value it cannot hold raises.
int8_t ZijdeVan(int32_t zijde) {
  // The test must come before the cast: 127 passes, while 128 raises instead of turning into -128
  // and naming another side.
  if (zijde < INT8_MIN || zijde > INT8_MAX) throw ERangeError();
  return static_cast<int8_t>(zijde);
}

// Common start of the secondary factories. The owner is only pointed to: its lists are not
// touched, and the caller decides where the new object goes. When ZijdeVan raises, the local
// owning pointer frees the half-made object, so nothing is left behind.
template <class T>
TOwned<T> NieuwSecundair(TKetmarObject* eigenaar, int32_t zijde) {
  auto secundair = std::make_unique<T>();
  InitSecundair(secundair.get());
  secundair->KetmarObject = eigenaar;
  secundair->Zijde = ZijdeVan(zijde);
  return secundair;
}

// What every presentation starts with; appended to the owner's list.
template <class T>
T* VoegPresentatieToe(TKetmarObject& eigenaar, TSheet* sheet) {
  auto presentatie = std::make_unique<T>();
  presentatie->Deleted = false;
  presentatie->Visible = true;
  presentatie->Sheet = sheet;
  presentatie->TekstGrootte = 10;
  presentatie->Lettertype = "Arial";
  // The plain pointer is taken before the move, which leaves presentatie empty. It stays good
  // while the owner keeps the presentation, because a growing list moves its owning pointers and
  // not the objects they point to.
  T* result = presentatie.get();
  eigenaar.Presentaties.push_back(std::move(presentatie));
  return result;
}

}  // namespace

// The scope is a count and not a flag, so scopes may be nested: after two constructions and one
// destruction the count is 1 and identities are still left to the record. As the count is per
// thread, a scope must end on the thread that began it, and it has no effect on objects made by
// other threads.
TIdentityFromRecord::TIdentityFromRecord() { ++tIdentityFromRecord; }
TIdentityFromRecord::~TIdentityFromRecord() { --tIdentityFromRecord; }

// NaN is unequal to everything, itself included, so a comparison with kIdentityPending would be
// false for every object; isnan is the test that works. The GUID is not looked at here.
bool IsIdentityPending(const TKetmarObject& Obj) { return std::isnan(Obj.Creatietijd); }

// The two halves are tested apart: a record that gave a GUID but no creation time keeps its GUID
// and gets a time, and the other way round. Both values come straight from their source and not
// through InitKop, so this also works while the scope is still open.
void CompleteIdentity(TKetmarObject& Obj) {
  if (Obj.GUID.IsEmpty()) Obj.GUID = Seam().NewGUID();
  if (std::isnan(Obj.Creatietijd)) Obj.Creatietijd = NieuweCreatietijd();
}

// ---------------------------------------------------------------------------
// Sheets and nodes

TOwned<TSheet> CreateSheet(TNetwerk* /*ignored*/) { return CreateSheetWithoutNetwerk(); }

// A sheet does not pass through InitKop, so it gets a new GUID even inside a TIdentityFromRecord
// scope; a reader that knows the GUID has to overwrite it.
TOwned<TSheet> CreateSheetWithoutNetwerk() {
  auto sheet = std::make_unique<TSheet>();
  sheet->GUID = Seam().NewGUID();
  return sheet;
}

// The product step comes last, when the identity and the common values are in place, so it can
// build on them or replace them.
TOwned<TKnooppunt> CreateKnooppunt(TNetwerk* /*ignored*/) {
  auto knoop = std::make_unique<TKnooppunt>();
  InitKop(*knoop);
  knoop->G = 1.0;
  knoop->_G = 1.0;
  productstep::Knooppunt(*knoop);
  return knoop;
}

// ---------------------------------------------------------------------------
// Branches

void InitTak(TTak* tak, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  // The nodes are stored as plain pointers: the branch does not own them and they are not told
  // about it. Tak, the step common to all branches, runs at the end of this function and so before
  // a factory sets the fields of its own kind; a value it gives such a field would be overwritten
  // there.
  InitKop(*tak);
  tak->FirstKnoop = firstKnoop;
  tak->SecKnoop = secKnoop;
  tak->FirstClosed = true;
  tak->_FirstClosed = true;
  tak->SecClosed = true;
  tak->_SecClosed = true;
  productstep::Tak(*tak);
}

// The factory itself adds no cable parts; the caller does that with AddKabeldeel. The Kabel step
// follows the Dyn defaults and can therefore replace them.
TOwned<TKabel> CreateKabel(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  auto kabel = std::make_unique<TKabel>();
  InitTak(kabel.get(), firstKnoop, secKnoop);
  kabel->DynModel = U'P';
  kabel->DynSecties = 1;
  kabel->DynGeenC = false;
  productstep::Kabel(*kabel);
  return kabel;
}

TOwned<TVerbinding> CreateVerbinding(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  auto verbinding = std::make_unique<TVerbinding>();
  InitTak(verbinding.get(), firstKnoop, secKnoop);
  return verbinding;
}

// Both the connections and the earthing follow from the voltages of the nodes. If UnomVan gives
// 110 and 10, winding 1 becomes sYN and winding 2 sD, the clock number 5, N1 1 and N2 0. With 20
// and 10 both windings are sD, and the clock number, N1 and N2 are all 0.
TOwned<TTrafo> CreateTrafo(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  auto trafo = std::make_unique<TTrafo>();
  InitTak(trafo.get(), firstKnoop, secKnoop);

  auto type = std::make_unique<TTrafotype>();
  type->Unom1 = UnomVan(firstKnoop);
  type->Unom2 = UnomVan(secKnoop);
  type->Schak1 = WikkelingVoor(type->Unom1);
  type->Schak2 = WikkelingVoor(type->Unom2);
  type->Klok = KlokVoor(type->Schak1, type->Schak2);
  type->Tapzijde = 1;
  trafo->N1 = AardingVoor(type->Schak1);
  trafo->N2 = AardingVoor(type->Schak2);
  // The move leaves the local pointer empty, so everything derived from the type, such as N1 and
  // N2 above, has to be read before this line.
  trafo->TrafoType = std::move(type);

  trafo->SpanningsRegeling.Terugc = true;
  InitBelastingafhankelijk(trafo->SpanningsRegeling.Belastingafhankelijk);
  TTrafoThermisch& th = trafo->Thermisch;
  th.x = 0.8;
  th.y = 1.3;
  th.k11 = 0.5;
  th.k21 = 2.0;
  th.k22 = 2.0;
  th.tto = 210;
  th.ttw = 10;
  th.HotspotFactor = 1.3;
  th.RatedWindingOilGradient = 14.5;
  th.RatedTopOilRise = 60.0;
  th.Paper.IsThermallyUpgraded = true;
  th.Paper.Condition = icFreeAir_Moist0_5;
  th.Ambient.EnclosureType = etOutside;
  // The step runs after the type has been attached and the regulation and thermal values are set,
  // so it finds a complete transformer. It gets the secondary node as it was passed in, which may
  // be null.
  productstep::Trafo(*trafo, secKnoop);
  return trafo;
}

TOwned<TSmoorSpoel> CreateSmoorSpoel(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  auto spoel = std::make_unique<TSmoorSpoel>();
  InitTak(spoel.get(), firstKnoop, secKnoop);
  spoel->SmoorSpoelType = std::make_unique<TSmoorSpoelType>();
  spoel->SmoorSpoelType->Unom = UnomVan(firstKnoop);
  return spoel;
}

// Unlike CreateTrafo this derives no winding connections, clock number or earthing from the
// voltages. The regulation holds its limits directly, with the same -100 and 100 that
// InitBelastingafhankelijk gives.
TOwned<TSpecialTrafo> CreateSpecialTrafo(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop,
                                         TKnooppunt* secKnoop) {
  auto trafo = std::make_unique<TSpecialTrafo>();
  InitTak(trafo.get(), firstKnoop, secKnoop);
  trafo->SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
  trafo->SpecialTrafoType->Unom1 = UnomVan(firstKnoop);
  trafo->SpecialTrafoType->Unom2 = UnomVan(secKnoop);
  trafo->SpecialTrafoType->Tapzijde = 1;
  trafo->SpanningsRegeling.Terugc = true;
  trafo->SpanningsRegeling.Pmin[1] = -100;
  trafo->SpanningsRegeling.Pmax[1] = 100;
  productstep::SpecialTrafo(*trafo, secKnoop);
  return trafo;
}

TOwned<TLink> CreateLink(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop) {
  auto link = std::make_unique<TLink>();
  InitTak(link.get(), firstKnoop, secKnoop);
  link->RailVastheid = 1;
  link->Beperkt = false;
  link->Inom = 10000.0;
  link->Ik1s = 1000.0;
  productstep::Link(*link);
  return link;
}

// The order of the list is the order of the parts. Adding A, B and C at the front gives C, B, A;
// adding them at the back gives A, B, C. The cable owns the part, and the returned pointer
// survives later insertions because these shift only the owning pointers.
TKabeldeel* AddKabeldeel(TKabel* kabel, bool atFront) {
  auto deel = std::make_unique<TKabeldeel>();
  deel->Kabeltype = std::make_unique<TKabeltype>();
  deel->Kabeltype->TR = 20.0;
  deel->Kabeltype->Frequentie = 50.0;
  deel->Rf = 1.0;
  deel->Parallel = 1;
  productstep::Kabeldeel(*deel);
  TKabeldeel* result = deel.get();
  if (atFront) {
    kabel->Kabeldelen.insert(kabel->Kabeldelen.begin(), std::move(deel));
  } else {
    kabel->Kabeldelen.push_back(std::move(deel));
  }
  return result;
}

// Appends at the end; there is no choice of place as with a cable part. TR sits on the part itself
// here, while a cable part keeps it in its type.
TVerbindingdeel* AddVerbindingdeel(TVerbinding* verbinding) {
  auto deel = std::make_unique<TVerbindingdeel>();
  deel->TR = 30.0;
  TVerbindingdeel* result = deel.get();
  verbinding->Verbindingdelen.push_back(std::move(deel));
  return result;
}

// ---------------------------------------------------------------------------
// Three-winding transformers

TOwned<TDwTrafo> CreateDwTrafo(TNetwerk* /*ignored*/, TKnooppunt* firstKnoop, TKnooppunt* secKnoop,
                               TKnooppunt* thirdKnoop) {
  // Does not go through InitTak, which knows two sides, so the head, the three nodes and their
  // switch states are set here and the common Tak step is not run.
  auto trafo = std::make_unique<TDwTrafo>();
  trafo->DwTrafotype = std::make_unique<TDwTrafoType>();
  InitKop(*trafo);
  trafo->FirstKnoop = firstKnoop;
  trafo->SecKnoop = secKnoop;
  trafo->ThirdKnoop = thirdKnoop;
  trafo->FirstClosed = true;
  trafo->_FirstClosed = true;
  trafo->SecClosed = true;
  trafo->_SecClosed = true;
  trafo->ThirdClosed = true;
  trafo->_ThirdClosed = true;

  TDwTrafoType& type = *trafo->DwTrafotype;
  type.Unom1 = UnomVan(firstKnoop);
  type.Unom2 = UnomVan(secKnoop);
  type.Unom3 = UnomVan(thirdKnoop);
  type.Schak1 = WikkelingVoor(type.Unom1);
  type.Schak2 = WikkelingVoor(type.Unom2);
  type.Schak3 = WikkelingVoor(type.Unom3);
  // Both clock numbers are relative to winding 1; none is kept between 2 and 3. With 150, 50 and
  // 10 from UnomVan the windings are sYN, sYN and sD, which gives Klok12 0, Klok13 5, N1 1, N2 1
  // and N3 0.
  type.Klok12 = KlokVoor(type.Schak1, type.Schak2);
  type.Klok13 = KlokVoor(type.Schak1, type.Schak3);
  trafo->N1 = AardingVoor(type.Schak1);
  trafo->N2 = AardingVoor(type.Schak2);
  trafo->N3 = AardingVoor(type.Schak3);
  type.Tapzijde_u = 1;
  type.Tapzijde_i = 2;

  trafo->SpanningsRegeling.Terugc = true;
  InitBelastingafhankelijk(trafo->SpanningsRegeling.Belastingafhankelijk);
  return trafo;
}

// ---------------------------------------------------------------------------
// One-terminal elements

void InitElement(TElement* element, TKnooppunt* knoop) {
  // Common start of the one-terminal elements. The node is only pointed to, may be null and is
  // handed to the product step unchecked. DefaultPatroon is a built-in that belongs to the
  // process: many elements point to the same one, so it must not be changed or deleted through an
  // element.
  InitKop(*element);
  element->Closed = true;
  element->_Closed = true;
  element->Knooppunt = knoop;
  element->Patroon = DefaultPatroon();
  element->_Patroon = DefaultPatroon();
  productstep::Element(*element, knoop);
}

TOwned<TNetvoeding> CreateNetvoeding(TKnooppunt* knoop) {
  auto e = std::make_unique<TNetvoeding>();
  InitElement(e.get(), knoop);
  // The value grows with the node's voltage: 10 gives 1000 and 110 gives 11000. Without a node it
  // is a plain 100, as there is no voltage to multiply by.
  e->Sk2nom = knoop != nullptr ? 100 * knoop->Unom : 100.0;
  productstep::Netvoeding(*e, knoop);
  return e;
}

TOwned<TSynGen> CreateSynGen(TKnooppunt* knoop) {
  auto e = std::make_unique<TSynGen>();
  InitElement(e.get(), knoop);
  // Here the product step runs before the fields below are filled, not after them as in most
  // factories. The values assigned after it win, and the step finds no SynGenType that this
  // factory has made.
  productstep::SynGen(*e, knoop);
  e->Cosref = 0.95;
  e->_Cosref = 0.95;
  e->UQstatiek = 1.0;
  e->QgrensTaktiek = 1;
  auto type = std::make_unique<TSynGenType>();
  type->Unom = UnomVan(knoop);
  type->Cosnom = 0.95;
  type->Xd2sat = 0.2;
  // Needs Unom and Xd2sat, so it must follow both. With Xd2sat 0.2 the result is 0.15 * 0.2 = 0.03
  // for a voltage up to and including 1, and 0.07 * 0.2 = 0.014 above it.
  type->Rg = RgVoor(type->Unom, type->Xd2sat);
  type->Ufmax = 1.3;
  type->Xdsat = 1.6;
  type->nnom = 3000.0;
  e->SynGenType = std::move(type);
  e->HarmonischenType = std::make_unique<THarmonischenType>();
  return e;
}

TOwned<TSynMot> CreateSynMot(TKnooppunt* knoop) {
  auto e = std::make_unique<TSynMot>();
  InitElement(e.get(), knoop);
  e->Cosref = 0.85;
  e->_Cosref = 0.85;
  auto type = std::make_unique<TSynMotType>();
  type->Unom = UnomVan(knoop);
  type->Cosnom = 0.85;
  type->Rendement = 96.0;
  // The p and n values belong together by number: 1.25 goes with 95, 0.75 with 97, 0.5 with 96 and
  // 0.25 with 92. Change them as pairs.
  type->p2 = 1.25;
  type->n2 = 95.0;
  type->p3 = 0.75;
  type->n3 = 97.0;
  type->p4 = 0.5;
  type->n4 = 96.0;
  type->p5 = 0.25;
  type->n5 = 92.0;
  type->Xd2sat = 0.2;
  type->Rg = RgVoor(type->Unom, type->Xd2sat);
  type->IaInom = 5.0;
  type->R_Xa = type->Unom <= 1 ? 0.42 : 0.15;
  e->SynMotType = std::move(type);
  return e;
}

TOwned<TAsynGen> CreateAsynGen(TKnooppunt* knoop) {
  auto e = std::make_unique<TAsynGen>();
  InitElement(e.get(), knoop);
  auto type = std::make_unique<TAsynGenType>();
  // Without a node both Unom and R_X keep what the new type was constructed with, so no ratio is
  // chosen for a voltage that is not known. With a node at 0.4 R_X becomes 0.42, at 10 it becomes
  // 0.1, and exactly 1 still counts as low.
  if (knoop != nullptr) {
    type->Unom = knoop->Unom;
    type->R_X = type->Unom <= 1 ? 0.42 : 0.1;
  }
  type->IaInom = 5.0;
  type->Polen = 2;
  type->Cosnom = 0.85;
  type->p2 = 1.25;
  type->cos2 = 0.86;
  type->p3 = 0.75;
  type->cos3 = 0.81;
  type->p4 = 0.5;
  type->cos4 = 0.72;
  type->p5 = 0.25;
  type->cos5 = 0.5;
  e->AsynGenType = std::move(type);
  productstep::AsynGen(*e);
  return e;
}

TOwned<TAsynMot> CreateAsynMot(TKnooppunt* knoop) {
  auto e = std::make_unique<TAsynMot>();
  InitElement(e.get(), knoop);
  e->CosOmvormer = 1.0;
  // IaInom exists on the motor and on its type, and both start at 5.
  e->IaInom = 5.0;
  auto type = std::make_unique<TAsynMotType>();
  if (knoop != nullptr) {
    type->Unom = knoop->Unom;
    type->R_X = type->Unom <= 1 ? 0.42 : 0.1;
  }
  type->IaInom = 5.0;
  type->Polen = 2;
  type->Cosnom = 0.85;
  type->Rendement = 95.0;
  type->p2 = 1.25;
  type->cos2 = 0.86;
  type->n2 = 95.0;
  type->p3 = 0.75;
  type->cos3 = 0.81;
  type->n3 = 95.0;
  type->p4 = 0.5;
  type->cos4 = 0.75;
  type->n4 = 94.0;
  type->p5 = 0.25;
  type->cos5 = 0.54;
  type->n5 = 90.0;
  e->AsynMotType = std::move(type);
  e->HarmonischenType = std::make_unique<THarmonischenType>();
  productstep::AsynMot(*e);
  return e;
}

TOwned<TBelasting> CreateBelasting(TKnooppunt* knoop) {
  auto e = std::make_unique<TBelasting>();
  InitElement(e.get(), knoop);
  // The behaviour and growth are built-ins shared by all loads that start this way. The load
  // merely refers to them, and FreeNetwerk leaves them alive; give the load another object rather
  // than changing these.
  e->Gedrag = DefaultGedrag();
  e->Groei = GeenGroei();
  e->HarmonischeImpedantie = true;
  productstep::Belasting(*e);
  return e;
}

// The load, the generation and the PV inside this element each refer to a growth of their own,
// apart from the pattern that InitElement sets on the element as a whole. Generation and PV also
// get a pattern.
TOwned<TTrafoBel> CreateTrafoBel(TKnooppunt* knoop) {
  auto e = std::make_unique<TTrafoBel>();
  InitElement(e.get(), knoop);
  e->Belasting.Gedrag = DefaultGedrag();
  e->Belasting.Groei = GeenGroei();
  e->Opwekking.Groei = GeenGroei();
  e->PV.Groei = GeenGroei();
  e->Opwekking.Patroon = DefaultPatroon();
  e->PV.Patroon = DefaultPatroon();
  e->PV.IkInom = 1.0;
  e->Thermisch.HotspotFactor = 1.3;
  e->Thermisch.GeupgradePapier = true;
  e->HarmonischenType = std::make_unique<THarmonischenType>();

  // The distribution transformer: delta on the primary only strictly between
  // 1 and 35 kV, the secondary always an earthed star.
  auto type = std::make_unique<TTrafotype>();
  type->Unom1 = UnomVan(knoop);
  // WikkelingVoor does not fit here because its bounds differ: at exactly 1 it gives delta and
  // this gives star, and at 33 it gives star and this gives delta. The node is tested first, so a
  // missing one yields star without being read.
  type->Schak1 = knoop != nullptr && knoop->Unom > 1 && knoop->Unom < 35 ? sD : sYN;
  type->Schak2 = sYN;
  // The same rule as KlokVoor, shortened because the secondary is fixed at sYN: the windings
  // differ exactly when the primary is delta.
  type->Klok = type->Schak1 == sD ? 5 : 0;
  type->Tapzijde = 1;
  e->TrafoType = std::move(type);
  return e;
}

// The loop over the filter sets 49 orders, 3 to 99 in steps of 2. Order 1 and the even orders keep
// their constructed value.
TOwned<TCondensator> CreateCondensator(TKnooppunt* knoop) {
  auto e = std::make_unique<TCondensator>();
  InitElement(e.get(), knoop);
  e->Unom = UnomVan(knoop);
  // An active filter compensates the odd harmonics fully, the even ones not.
  for (int orde = 3; orde <= 99; orde += 2) e->ActiefFilter.Percentages[orde] = 100.0;
  return e;
}

TOwned<TSpoel> CreateSpoel(TKnooppunt* knoop) {
  auto e = std::make_unique<TSpoel>();
  InitElement(e.get(), knoop);
  e->Unom = UnomVan(knoop);
  return e;
}

TOwned<TNultrafo> CreateNultrafo(TKnooppunt* knoop) {
  auto e = std::make_unique<TNultrafo>();
  InitElement(e.get(), knoop);
  e->N = 1;
  e->NulTrafoType = std::make_unique<TNulTrafoType>();
  productstep::Nultrafo(*e);
  return e;
}

TOwned<TWindturbine> CreateWindturbine(TKnooppunt* knoop) {
  auto e = std::make_unique<TWindturbine>();
  InitElement(e.get(), knoop);
  e->Aantal = 1;
  e->Opgave = wtoV;
  e->Ashoogte = 30.0;
  auto type = std::make_unique<TWindturbineType>();
  type->Unom = UnomVan(knoop);
  type->R_X = 0.1;
  type->IkInom = 1.0;
  type->WindCutIn = 3.0;
  type->WindNom = 14.0;
  type->WindCuttingOut = 25.0;
  type->WindCuttedOut = 30.0;
  // The turbine starts at its type's nominal wind speed, 14, between cut-in at 3 and cutting out
  // at 25. This has to be read before the type is moved into the turbine two lines below.
  e->Windsnelheid = type->WindNom;
  e->_Windsnelheid = type->WindNom;
  e->WindturbineType = std::move(type);
  InitInverterCurves(e->Inverter);
  return e;
}

TOwned<TAccu> CreateAccu(TKnooppunt* knoop) {
  auto e = std::make_unique<TAccu>();
  InitElement(e.get(), knoop);
  e->SoC = 50.0;
  e->Inverter.Unom = UnomVan(knoop);
  e->Inverter.IkInom = 1.0;
  e->Inverter.OplaadRendementType = NieuwAccuRendementType();
  e->Inverter.OntlaadRendementType = NieuwAccuRendementType();
  // The battery does not take the curves of InitInverterCurves. Each of these three curves gets 1
  // as its first input, and the remaining points stay as constructed.
  e->Inverter.PUregeling.Curve.Input[1] = 1.0;
  e->Inverter.PIregeling.Curve.Input[1] = 1.0;
  e->Inverter.Qregeling.Curve.Input[1] = 1.0;
  e->Inverter.Qregeling.Cosref = 1.0;
  e->Inverter.Qregeling.GeenPgeenQ = true;
  e->HarmonischenType = std::make_unique<THarmonischenType>();
  return e;
}

TOwned<TPV> CreatePV(TKnooppunt* knoop) {
  auto e = std::make_unique<TPV>();
  InitElement(e.get(), knoop);
  e->Schaling = 1000.0;
  e->_Schaling = 1000.0;
  e->Breedtegraad = 52.0;
  e->Lengtegraad = 5.0;
  // The reference makes the loop change the panels themselves. Every panel gets the same
  // orientation and tilt, so none depends on how many the caller goes on to use.
  for (TPVPaneel& paneel : e->Paneel) {
    paneel.Orientatie = 180.0;
    paneel.Helling = 30.0;
  }
  e->Inverter.Unom = UnomVan(knoop);
  e->Inverter.IkInom = 1.0;
  e->Inverter.Cosk = 0.01;
  e->Inverter.RendementType = NieuwPVRendementType();
  // Sets the curves, Cosref and GeenPgeenQ of the inverter, but not its voltage, current or
  // efficiency type; those are filled separately above.
  InitInverterCurves(e->Inverter);
  e->HarmonischenType = std::make_unique<THarmonischenType>();
  return e;
}

TOwned<TOpwekker> CreateOpwekker(TKnooppunt* knoop) {
  auto e = std::make_unique<TOpwekker>();
  InitElement(e.get(), knoop);
  e->Soort = SynGen;
  e->IkInom = 1.0;
  return e;
}

// ---------------------------------------------------------------------------
// Behaviours, growths, profiles and grouping objects

TOwned<TGedrag> CreateGedrag(TNetwerk* /*ignored*/) {
  // Behaviours, growths, profiles, selections and rail systems carry a GUID but do not pass
  // through InitKop. They get no creation time here, and the GUID is new even inside a
  // TIdentityFromRecord scope.
  auto gedrag = std::make_unique<TGedrag>();
  gedrag->GUID = Seam().NewGUID();
  gedrag->ConstP = 100;
  gedrag->ConstQ = 100;
  return gedrag;
}

TOwned<TGroei> CreateGroei(TNetwerk* /*ignored*/) { return CreateGroeiWithoutNetwerk(); }

TOwned<TGroei> CreateGroeiWithoutNetwerk() {
  auto groei = std::make_unique<TGroei>();
  groei->GUID = Seam().NewGUID();
  return groei;
}

namespace {

// A new profile's type: 300 factors of 1. New types are copied from this one
// in one piece instead of being cleared and then filled factor by factor.
const TNeverDestroyed<TPatroonType> kNewPatroonType([] {
  TPatroonType t;
  t.Soort = 300;
  for (double& f : t.f) f = 1.0;
  return t;
});

}  // namespace

TOwned<TPatroon> CreatePatroon(TNetwerk* /*ignored*/) {
  auto patroon = std::make_unique<TPatroon>();
  patroon->GUID = Seam().NewGUID();
  // Each profile owns a full copy, so changing its factors leaves the shared starting type and the
  // other profiles alone.
  patroon->PatroonType = std::make_unique<TPatroonType>(*kNewPatroonType);
  return patroon;
}

// Made without a GUID, as are the dynamic case, the variant and the scenario below; they hold just
// what their constructors give.
TOwned<TMutueel> CreateMutueel() { return std::make_unique<TMutueel>(); }

TOwned<TDynamischenCasus> CreateDynamischenCasus() { return std::make_unique<TDynamischenCasus>(); }

TOwned<TSelectie> CreateSelectie() {
  auto selectie = std::make_unique<TSelectie>();
  selectie->GUID = Seam().NewGUID();
  return selectie;
}

TOwned<TVariant> CreateVariant() { return std::make_unique<TVariant>(); }

TOwned<TScenario> CreateScenario() { return std::make_unique<TScenario>(); }

TOwned<TRailSysteem> CreateRailSysteem(TNetwerk* /*ignored*/) {
  auto railSysteem = std::make_unique<TRailSysteem>();
  railSysteem->GUID = Seam().NewGUID();
  return railSysteem;
}

// ---------------------------------------------------------------------------
// Texts, frames and legends

TOwned<TTekst> CreateTekst(TNetwerk* /*ignored*/) {
  auto tekst = std::make_unique<TTekst>();
  InitKop(*tekst);
  return tekst;
}

TOwned<TKader> CreateKader(TNetwerk* /*ignored*/) {
  auto kader = std::make_unique<TKader>();
  InitKop(*kader);
  kader->Container = true;
  return kader;
}

TOwned<TLegenda> CreateLegenda(TNetwerk* /*ignored*/) {
  auto legenda = std::make_unique<TLegenda>();
  // The size is only a pair of numbers. No cells are made for these 5 rows and 5 columns; the
  // caller adds them with AddLegendaCel.
  legenda->Rijen = 5;
  legenda->Kolommen = 5;
  InitKop(*legenda);
  return legenda;
}

// Appends one cell, so cells stand in the order of the calls. The count is not compared with the
// rows and columns of the legend.
TLegendaCel* AddLegendaCel(TLegenda* legenda) {
  auto cel = std::make_unique<TLegendaCel>();
  TLegendaCel* result = cel.get();
  legenda->Cellen.push_back(std::move(cel));
  return result;
}

// ---------------------------------------------------------------------------
// Secondary objects

void InitSecundair(TSecundair* secundair) { InitKop(*secundair); }

TOwned<TMeetveld> CreateMeetveld(TNetwerk* /*ignored*/, TKetmarObject* eigenaar, int32_t zijde) {
  auto meetveld = NieuwSecundair<TMeetveld>(eigenaar, zijde);
  meetveld->SpanningMeetTrafo.SpanningMeetTrafoType = std::make_unique<TSpanningMeetTrafoType>();
  // Each current transformer in the array needs its own type object. The loop must go by
  // reference: it fills the array inside the measuring field.
  for (TStroomMeetTrafo& trafo : meetveld->StroomMeetTrafo) {
    trafo.StroomMeetTrafoType = std::make_unique<TStroomMeetTrafoType>();
  }
  return meetveld;
}

TOwned<TLastSchakelaar> CreateLastSchakelaar(TNetwerk* /*ignored*/, TKetmarObject* eigenaar, int32_t zijde) {
  auto schakelaar = NieuwSecundair<TLastSchakelaar>(eigenaar, zijde);
  schakelaar->LastSchakelaarType = std::make_unique<TLastSchakelaarType>();
  return schakelaar;
}

TOwned<TSmeltVeiligheid> CreateSmeltVeiligheid(TNetwerk* /*ignored*/, TKetmarObject* eigenaar,
                                               int32_t zijde) {
  auto zekering = NieuwSecundair<TSmeltVeiligheid>(eigenaar, zijde);
  zekering->SmeltveiligheidType = std::make_unique<TSmeltveiligheidType>();
  productstep::SmeltVeiligheid(*zekering);
  return zekering;
}

TOwned<TVermogenSchakelaar> CreateVermogenSchakelaar(TNetwerk* /*ignored*/, TKetmarObject* eigenaar,
                                                     int32_t zijde) {
  auto vs = NieuwSecundair<TVermogenSchakelaar>(eigenaar, zijde);
  // Seven separate current-protection types, one per function.
  vs->Stroom1.Type_ = NieuwStroomType();
  vs->Stroom2.Type_ = NieuwStroomType();
  vs->Stroom3.Type_ = NieuwStroomType();
  vs->Aard1.Type_ = NieuwStroomType();
  vs->Aard2.Type_ = NieuwStroomType();
  vs->Aard3.Type_ = NieuwStroomType();
  vs->Onbalans.Type_ = NieuwStroomType();
  // Only the first two phase and earth functions get an RCA here, 45 for phase and 0 for earth;
  // Stroom3 and Aard3 are left as constructed.
  vs->Stroom1.RCA = 45.0;
  vs->Stroom2.RCA = 45.0;
  vs->Aard1.RCA = 0;
  vs->Aard2.RCA = 0;
  vs->Thermisch.Fa = 1.0;
  vs->Thermisch.q = 3.0;
  vs->Thermisch.Afval = 0.95;
  vs->Spanning.Type_ = std::make_unique<TSpanningType>();
  vs->Spanning.RCA = 45.0;
  vs->Distantie.Type_ = std::make_unique<TDistantieType>();
  InitDifferentiaalType(vs->Differentiaal.Type_);
  vs->VermogenSchakelaarType = std::make_unique<TVermogenSchakelaarType>();
  // Runs last, so the step finds the protection types and the breaker type already made and can
  // adjust them without creating them.
  productstep::VermogenSchakelaar(*vs);
  return vs;
}

TOwned<TVerklikker> CreateVerklikker(TNetwerk* /*ignored*/, TKetmarObject* eigenaar, int32_t zijde) {
  return NieuwSecundair<TVerklikker>(eigenaar, zijde);
}

// ---------------------------------------------------------------------------
// Presentations

TKnooppuntPresentatie* AddKnooppuntPresentatie(TKnooppunt* knoop, TSheet* sheet, int32_t x, int32_t y) {
  auto* p = VoegPresentatieToe<TKnooppuntPresentatie>(*knoop, sheet);
  p->X = x;
  p->Y = y;
  p->Dikte = 1;
  p->Grootte = 1;
  return p;
}

// A branch presentation gets no coordinates here, unlike that of a node, which takes its X and Y
// as arguments. Whoever adds it has to supply its course.
TTakPresentatie* AddTakPresentatie(TTak* tak, TSheet* sheet) {
  auto* p = VoegPresentatieToe<TTakPresentatie>(*tak, sheet);
  p->Dikte = 1;
  p->Grootte = 1;
  return p;
}

TDwTrafoPresentatie* AddDwTrafoPresentatie(TDwTrafo* dwTrafo, TSheet* sheet) {
  auto* p = VoegPresentatieToe<TDwTrafoPresentatie>(*dwTrafo, sheet);
  // The position is a separate object owned by the presentation. It is made here so that the
  // caller can fill in the point straight away.
  p->Positie = std::make_unique<THoekPunt>();
  p->Dikte = 1;
  p->Grootte = 1;
  return p;
}

TElementPresentatie* AddElementPresentatie(TElement* element, TSheet* sheet) {
  auto* p = VoegPresentatieToe<TElementPresentatie>(*element, sheet);
  p->Dikte = 1;
  p->Grootte = 1;
  return p;
}

TTekstPresentatie* AddTekstPresentatie(TTekst* tekst, TSheet* sheet, int32_t x, int32_t y) {
  auto* p = VoegPresentatieToe<TTekstPresentatie>(*tekst, sheet);
  p->X = x;
  p->Y = y;
  return p;
}

TKaderPresentatie* AddKaderPresentatie(TKader* kader, TSheet* sheet) {
  auto* p = VoegPresentatieToe<TKaderPresentatie>(*kader, sheet);
  p->Soort = ksRechtHoek;
  p->Dikte = 1;
  p->AfbeeldingGrootte = 100;
  return p;
}

TLegendaPresentatie* AddLegendaPresentatie(TLegenda* legenda, TSheet* sheet, int32_t x1, int32_t y1,
                                           int32_t x2, int32_t y2) {
  // The two corners are stored as given: they are not put in order, so X1 may be larger than X2.
  auto* p = VoegPresentatieToe<TLegendaPresentatie>(*legenda, sheet);
  p->X1 = x1;
  p->Y1 = y1;
  p->X2 = x2;
  p->Y2 = y2;
  p->Dikte = 1;
  return p;
}

TSecundairPresentatie* AddSecundairPresentatie(TSecundair* secundair, TSheet* sheet) {
  auto* p = VoegPresentatieToe<TSecundairPresentatie>(*secundair, sheet);
  p->Dikte = 1;
  p->Grootte = 1;
  return p;
}

}  // namespace norvath::inline NORVATH_PRODUCT
