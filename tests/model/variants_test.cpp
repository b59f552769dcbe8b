/*
 * Checks how ApplyVariantsAndScenarios turns a network's base values into working values, the
 * fields with a leading underscore, and its Variant flags into VariantDeleted. A test builds a
 * small network through Net, which keeps the objects in N's own lists and hands out raw pointers
 * to them, then calls Run and reads the working fields. The expected results rest on one sequence:
 * reset from the base, then apply the items dated up to the setting date, oldest first, with
 * growth steps sorted in among the scenario items. Objects and items must therefore be in place
 * before Run. A few tests call the date comparisons, the variant item collection or the growth
 * item builder directly.
 */
#include "model/variants.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/data.h"

using namespace norvath;

namespace {

// The default date of scenario items and the last date still in force: an item dated 45000
// applies, one dated 45001 does not.
constexpr int32_t kInstelDatum = 45000;

// T has to be named by the caller, while the list type is deduced. The list owns the new object,
// and the returned pointer stays good while the list keeps it, since the object lives on the heap
// and does not move when the list grows.
template <class T, class TList>
T* Put(TList& Lijst) {
  auto obj = std::make_unique<T>();
  // Taken before the move, because obj is null afterwards.
  T* raw = obj.get();
  Lijst.push_back(std::move(obj));
  return raw;
}

// A network with one node at the setting date; objects are added per test.
struct Net {
  TNetwerk N;
  // Must stay declared after N: members are initialized in declaration order, and this initializer
  // already appends to N.KnoopLijst.
  TKnooppunt* K = Put<TKnooppunt>(N.KnoopLijst);

  Net() { N.InstelDatum = kInstelDatum; }

  // Hangs the element under the single node K and sets the link back to it, so both directions
  // agree.
  template <class T>
  T* AddElement() {
    T* e = Put<T>(K->ElementLijst);
    e->Knooppunt = K;
    return e;
  }

  TScenario* AddScenario(bool Actief = true, bool Deleted = false) {
    TScenario* s = Put<TScenario>(N.ScenarioLijst);
    s->Actief = Actief;
    s->Deleted = Deleted;
    return s;
  }

  // An item on an active scenario of its own.
  void Item(TKetmarObject* Obj, int32_t Code, const std::string& Waarde, int32_t Datum = kInstelDatum) {
    // Because every call makes a new scenario, two Item calls with equal dates also test the order
    // across scenarios, not just within one.
    AddItem(AddScenario(), Obj, Code, Waarde, Datum);
  }

  // Links the item to the object without owning it. A null Obj is allowed, and the value stays
  // text, so tests can pass unreadable input.
  static void AddItem(TScenario* S, TKetmarObject* Obj, int32_t Code, const std::string& Waarde, int32_t Datum) {
    TScenarioItem* i = Put<TScenarioItem>(S->Items);
    i->Datum = Datum;
    i->KetmarObject = Obj;
    i->Attribuut = Code;
    i->Waarde = Waarde;
  }

  TVariant* AddVariant(bool Actief = true, bool Deleted = false) {
    TVariant* v = Put<TVariant>(N.VariantLijst);
    v->Actief = Actief;
    v->Deleted = Deleted;
    return v;
  }

  static void AddVariantItem(TVariant* V, TKetmarObject* Obj, int32_t Datum, bool Aanwezig) {
    TVariantItem* i = Put<TVariantItem>(V->Items);
    i->Datum = Datum;
    i->KetmarObject = Obj;
    i->Aanwezig = Aanwezig;
  }

  // The two arrays are matched by index but may differ in length, which
  // ShortScaleArraySkipsMissingSteps uses.
  TGroei* AddGroei(std::vector<int32_t> Datum, std::vector<double> Schaling) {
    TGroei* g = Put<TGroei>(N.GroeiLijst);
    g->Datum = std::move(Datum);
    g->Schaling = std::move(Schaling);
    return g;
  }

  void Run() { ApplyVariantsAndScenarios(N); }
};

// ---- Variants ----

TEST(Variants, FlagStartsFromVariantOnEveryObjectKind) {
  Net n;
  TBelasting* e = n.AddElement<TBelasting>();
  std::vector<TKetmarObject*> objs = {n.K,
                                      e,
                                      Put<TKabel>(n.N.TakLijst),
                                      Put<TDwTrafo>(n.N.DwTrafoLijst),
                                      Put<TMeetveld>(n.N.SecundairLijst),
                                      Put<TTekst>(n.N.TekstLijst),
                                      Put<TKader>(n.N.KaderLijst),
                                      Put<TLegenda>(n.N.LegendaLijst)};
  for (size_t i = 0; i < objs.size(); ++i) {
    objs[i]->Variant = i % 2 == 0;
    // Starts as the opposite of the expected outcome, so an object kind that the reset passes over
    // fails its check. Object 0 has Variant true and VariantDeleted false, and must end as true.
    objs[i]->VariantDeleted = i % 2 != 0;
  }
  n.Run();
  for (size_t i = 0; i < objs.size(); ++i) EXPECT_EQ(objs[i]->VariantDeleted, i % 2 == 0) << i;
}

TEST(Variants, LatestItemUpToSettingDateDecides) {
  Net n;
  TKabel* a = Put<TKabel>(n.N.TakLijst);
  TKabel* b = Put<TKabel>(n.N.TakLijst);
  TKabel* c = Put<TKabel>(n.N.TakLijst);
  TVariant* v = n.AddVariant();
  // Listed latest first: the sort by date puts "absent" last.
  Net::AddVariantItem(v, a, kInstelDatum, false);
  // Sorted by date, a gets present at 44990 and then absent at 45000, so it ends deleted. Applied
  // in list order it would end present.
  Net::AddVariantItem(v, a, kInstelDatum - 10, true);
  // One day after the setting date: not yet in force.
  Net::AddVariantItem(v, b, kInstelDatum + 1, false);
  // Equal dates keep list order: the last listed wins.
  Net::AddVariantItem(v, c, 100, false);
  Net::AddVariantItem(v, c, 100, true);
  n.Run();
  EXPECT_TRUE(a->VariantDeleted);
  EXPECT_FALSE(b->VariantDeleted);
  EXPECT_FALSE(c->VariantDeleted);
}

TEST(Variants, InactiveDeletedAndObjectlessItemsAreIgnored) {
  Net n;
  TKabel* a = Put<TKabel>(n.N.TakLijst);
  Net::AddVariantItem(n.AddVariant(false, false), a, 1, false);
  Net::AddVariantItem(n.AddVariant(true, true), a, 1, false);
  // This variant is active and the date is in force, so the null object alone must keep the item
  // out of the collected list.
  Net::AddVariantItem(n.AddVariant(), nullptr, 1, false);
  n.Run();
  EXPECT_FALSE(a->VariantDeleted);
  EXPECT_EQ(CollectValidVariantItems(n.N).size(), 0u);
}

// Small and large networks: a large one is reset in pieces on threads, where
// every object is reset once, before any item applies, and the items still
// decide over the reset values, up to the last object of each list.
TEST(Variants, EveryObjectIsResetBeforeTheItemsInNetworksOfEverySize) {
  // The four kinds take turns, so each gets 10 objects in the small network and 10000 in the large
  // one.
  for (const int count : {40, 40000}) {
    Net n;
    std::vector<TKetmarObject*> objs;
    std::vector<TBelasting*> loads;
    std::vector<TKabel*> cables;
    for (int i = 0; i < count; ++i) {
      TKetmarObject* obj = nullptr;
      switch (i % 4) {
        case 0: {
          TBelasting* e = n.AddElement<TBelasting>();
          e->P = i;
          // A stale value that no load has as its base, since P is i and i is not negative. A load
          // that is not reset shows up as -1.
          e->_P = -1;
          loads.push_back(e);
          obj = e;
          break;
        }
        case 1: {
          TKabel* c = Put<TKabel>(n.N.TakLijst);
          // Cables sit at i = 1, 5, 9, 13 and so on, so this alternates between true and false.
          // The working value starts inverted, so both directions of the copy are tested.
          c->FirstClosed = i % 8 == 1;
          c->_FirstClosed = !c->FirstClosed;
          cables.push_back(c);
          obj = c;
          break;
        }
        case 2: obj = Put<TMeetveld>(n.N.SecundairLijst); break;
        default: obj = Put<TTekst>(n.N.TekstLijst); break;
      }
      obj->Variant = i % 3 == 0;
      obj->VariantDeleted = !obj->Variant;
      objs.push_back(obj);
    }
    TVariant* v = n.AddVariant();
    // In both sizes the last object has an index divisible by 3 (39 and 39999), so its Variant is
    // true and this item marks it present. The last cable, at 37 or 39997, has Variant false and
    // is marked absent. Both items thus reverse the reset value, and would be lost if the reset
    // ran after them.
    Net::AddVariantItem(v, objs.back(), 1, objs.back()->Variant);  // present when deleted, and the other way
    Net::AddVariantItem(v, cables.back(), 1, cables.back()->Variant);
    n.Item(loads.back(), 11, "7");
    n.Run();
    for (size_t i = 0; i < objs.size(); ++i) {
      const bool item = objs[i] == objs.back() || objs[i] == cables.back();
      // Without an item the flag equals Variant; with one it is the reverse, which is what
      // comparing with != item expresses.
      EXPECT_EQ(objs[i]->VariantDeleted, objs[i]->Variant != item) << count << " " << i;
    }
    // Leaves out the last load, whose working value comes from the scenario item and is checked
    // separately.
    for (size_t i = 0; i + 1 < loads.size(); ++i) EXPECT_EQ(loads[i]->_P, loads[i]->P) << count << " " << i;
    EXPECT_EQ(loads.back()->_P, 7) << count;
    for (const TKabel* c : cables) EXPECT_EQ(c->_FirstClosed, c->FirstClosed) << count;
  }
}

// The comparisons give -1, 0 or 1 by date alone. A result of 0 for equal dates leaves the order to
// the sort, which the tests on equal dates expect to keep list order.
TEST(Variants, CompareByDatum) {
  TVariantItem a, b;
  TScenarioItem c, d;
  a.Datum = c.Datum = 5;
  b.Datum = d.Datum = 7;
  EXPECT_EQ(CompareVariantItemDatum(a, b), -1);
  EXPECT_EQ(CompareVariantItemDatum(b, a), 1);
  EXPECT_EQ(CompareVariantItemDatum(a, a), 0);
  EXPECT_EQ(CompareScenarioItemDatum(c, d), -1);
  EXPECT_EQ(CompareScenarioItemDatum(d, c), 1);
  EXPECT_EQ(CompareScenarioItemDatum(d, d), 0);
}

// ---- Reset ----

TEST(Scenarios, WorkingValuesStartFromBaseValues) {
  Net n;
  n.K->G = 0.7;
  // A stale working value that the reset has to overwrite with 0.7.
  n.K->_G = 9;
  auto* tr = Put<TTrafo>(n.N.TakLijst);
  tr->FirstClosed = true;
  tr->SecClosed = true;
  tr->Trapstand = 3;
  tr->FaseDraaiing = 30;
  tr->SpanningsRegeling.Status = 2;
  auto* st = Put<TSpecialTrafo>(n.N.TakLijst);
  st->Trapstand = 1;
  st->Trapstand_b = 2;
  st->Trapstand_c = 3;
  st->FaseDraaiing = 4;
  st->SpanningsRegeling.Status = 1;
  auto* dw = Put<TDwTrafo>(n.N.DwTrafoLijst);
  dw->ThirdClosed = true;
  dw->Trapstand_u = 2.5;
  dw->Trapstand_i = -3;
  dw->FaseDraaiing12 = 150;
  dw->FaseDraaiing13 = 330;
  dw->SpanningsRegeling.Status = 3;
  TPatroon profiel;
  auto* sg = n.AddElement<TSynGen>();
  sg->Closed = true;
  // This profile is not in the network's PatroonLijst, so the working pointer can only match if
  // the reset copies it from the base.
  sg->Patroon = &profiel;
  sg->Pref = 5;
  sg->IsochroneRegeling = true;
  sg->Regeling = sgrU;
  sg->Cosref = 0.9;
  sg->Qref = 2;
  auto* sm = n.AddElement<TSynMot>();
  sm->Pmech = 6;
  sm->Regeling = smrQ;
  sm->Cosref = 0.8;
  sm->Qref = 1;
  auto* ag = n.AddElement<TAsynGen>();
  ag->Pref = 7;
  auto* am = n.AddElement<TAsynMot>();
  am->Pmech = 8;
  auto* tb = n.AddElement<TTrafoBel>();
  tb->Belasting.P = 1;
  tb->Belasting.Q = 2;
  tb->Opwekking.P = 3;
  tb->Opwekking.Q = 4;
  tb->PV.Pnom = 5;
  tb->Trapstand = -2;
  auto* co = n.AddElement<TCondensator>();
  co->Q = 9;
  auto* sp = n.AddElement<TSpoel>();
  sp->Q = 10;
  auto* wt = n.AddElement<TWindturbine>();
  wt->Windsnelheid = 11;
  wt->Pref = 12;
  auto* ac = n.AddElement<TAccu>();
  ac->Pref = 13;
  auto* pv = n.AddElement<TPV>();
  pv->Schaling = 14;
  auto* op = n.AddElement<TOpwekker>();
  op->P = 15;
  op->Q = 16;
  auto* nv = n.AddElement<TNetvoeding>();
  nv->Closed = true;
  nv->_Closed = false;

  n.Run();

  EXPECT_EQ(n.K->_G, 0.7);
  EXPECT_TRUE(tr->_FirstClosed && tr->_SecClosed);
  EXPECT_EQ(tr->_Trapstand, 3);
  // The base field is spelled FaseDraaiing and the working field _Fasedraaiing; the different
  // capital is part of the names.
  EXPECT_EQ(tr->_Fasedraaiing, 30);
  EXPECT_EQ(tr->SpanningsRegeling._Status, 2);
  EXPECT_EQ(st->_Trapstand, 1);
  EXPECT_EQ(st->_Trapstand_b, 2);
  EXPECT_EQ(st->_Trapstand_c, 3);
  EXPECT_EQ(st->_Fasedraaiing, 4);
  EXPECT_EQ(st->SpanningsRegeling._Status, 1);
  EXPECT_FALSE(dw->_FirstClosed);
  EXPECT_TRUE(dw->_ThirdClosed);
  EXPECT_EQ(dw->_Trapstand_u, 2.5);
  EXPECT_EQ(dw->_Trapstand_i, -3);
  EXPECT_EQ(dw->_Fasedraaiing12, 150);
  EXPECT_EQ(dw->_Fasedraaiing13, 330);
  EXPECT_EQ(dw->SpanningsRegeling._Status, 3);
  EXPECT_TRUE(sg->_Closed);
  EXPECT_EQ(sg->_Patroon, &profiel);
  EXPECT_EQ(sg->_Pref, 5);
  EXPECT_TRUE(sg->_IsochroneRegeling);
  EXPECT_EQ(sg->_Regeling, sgrU);
  EXPECT_EQ(sg->_Cosref, 0.9);
  EXPECT_EQ(sg->_Qref, 2);
  EXPECT_EQ(sm->_Pmech, 6);
  EXPECT_EQ(sm->_Regeling, smrQ);
  EXPECT_EQ(sm->_Cosref, 0.8);
  EXPECT_EQ(sm->_Qref, 1);
  EXPECT_EQ(ag->_Pref, 7);
  EXPECT_EQ(am->_Pmech, 8);
  EXPECT_EQ(tb->Belasting._P, 1);
  EXPECT_EQ(tb->Belasting._Q, 2);
  EXPECT_EQ(tb->Opwekking._P, 3);
  EXPECT_EQ(tb->Opwekking._Q, 4);
  EXPECT_EQ(tb->PV._Pnom, 5);
  EXPECT_EQ(tb->_Trapstand, -2);
  EXPECT_EQ(co->_Q, 9);
  EXPECT_EQ(sp->_Q, 10);
  EXPECT_EQ(wt->_Windsnelheid, 11);
  EXPECT_EQ(wt->_Pref, 12);
  EXPECT_EQ(ac->_Pref, 13);
  EXPECT_EQ(pv->_Schaling, 14);
  EXPECT_EQ(op->_P, 15);
  EXPECT_EQ(op->_Q, 16);
  EXPECT_TRUE(nv->_Closed);
}

// ---- Scenario items: selection and order ----

TEST(Scenarios, ItemsApplyUpToSettingDateInDateOrder) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->P = 1;
  TScenario* s = n.AddScenario();
  // Listed out of date order: the set comes before the factor.
  Net::AddItem(s, last, 16, "2", kInstelDatum);
  Net::AddItem(s, last, 11, "10", kInstelDatum - 5);
  Net::AddItem(s, last, 11, "99", kInstelDatum + 1);
  // Equal dates keep list order.
  Net::AddItem(s, last, 12, "3", 7);
  Net::AddItem(s, last, 12, "4", 7);
  // Inactive and deleted scenarios count for nothing.
  Net::AddItem(n.AddScenario(false), last, 11, "50", 1);
  Net::AddItem(n.AddScenario(true, true), last, 11, "60", 1);
  n.Run();
  // In date order: Q is set to 3, then 4, then P to 10, and on the setting date code 16 doubles
  // both, giving 20 and 8. In list order the factor would come first and P would end at 10 or 99.
  EXPECT_EQ(last->_P, 20);
  EXPECT_EQ(last->_Q, 8);
  EXPECT_EQ(last->P, 1);  // base values are never changed
  EXPECT_EQ(last->Q, 0);
}

TEST(Scenarios, SwitchValueMustBeExactlyZeroOrOne) {
  struct Case {
    const char* Waarde;
    bool Expected;
  };
  // The base is True; a first item sets False, then the case's value follows.
  const Case cases[] = {{"1", true},  {"0", false}, {" 1", false}, {"1 ", false},
                        {"true", false}, {"2", false}, {"", false},  {"01", false}};
  for (const Case& c : cases) {
    Net n;
    auto* kabel = Put<TKabel>(n.N.TakLijst);
    kabel->FirstClosed = true;
    // Dates 1 and 2 fix the order, as the two items are in different scenarios. With the switch
    // already opened here, a true result can only come from the case's own value being read as
    // closed.
    n.Item(kabel, 1, "0", 1);
    n.Item(kabel, 1, c.Waarde, 2);
    n.Run();
    EXPECT_EQ(kabel->_FirstClosed, c.Expected) << '"' << c.Waarde << '"';
  }
}

TEST(Scenarios, ItemsOnOtherKindsChangeNothing) {
  Net n;
  auto* mv = Put<TMeetveld>(n.N.SecundairLijst);
  auto* tekst = Put<TTekst>(n.N.TekstLijst);
  auto* kader = Put<TKader>(n.N.KaderLijst);
  // The vector type is spelled out because a plain braced list of different pointer types and
  // nullptr has no common type to deduce. The null entry covers an item without an object.
  for (TKetmarObject* o : std::vector<TKetmarObject*>{mv, tekst, kader, nullptr}) n.Item(o, 1, "1");
  EXPECT_NO_THROW(n.Run());
  EXPECT_FALSE(mv->VariantDeleted);
}

TEST(Scenarios, RunningTwiceGivesTheSameResult) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->P = 100;
  last->Groei = n.AddGroei({1, 2}, {1.0, 1.5});
  n.Item(last, 16, "2");
  n.Run();
  n.Run();
  // 100 times the growth of 1.5 times the item's factor 2. If the second run started from the
  // first run's result instead of the base, it would give 900.
  EXPECT_DOUBLE_EQ(last->_P, 300);
}

// ---- Nodes, branches, three-winding transformers ----

TEST(Scenarios, NodeSimultaneityLimited) {
  struct Case {
    const char* Waarde;
    double Expected;
  };
  // The value is limited to 0 through 10, so "12" becomes 10 and "-1" becomes 0. Text that is not
  // a number leaves the base 0.3, and a decimal comma reads like a point.
  const Case cases[] = {{"0.5", 0.5}, {"12", 10}, {"-1", 0}, {"abc", 0.3}, {"0,25", 0.25}};
  for (const Case& c : cases) {
    Net n;
    n.K->G = 0.3;
    n.Item(n.K, 11, c.Waarde);
    n.Item(n.K, 12, "1");  // a code the node does not know
    n.Run();
    EXPECT_DOUBLE_EQ(n.K->_G, c.Expected) << c.Waarde;
  }
}

TEST(Scenarios, SpecialTrafoTapSetsAllPhasesWithinTypeRange) {
  struct Case {
    const char* Waarde;
    double Expected;
  };
  const Case cases[] = {{"7.5", 7.5}, {"12", 10}, {"-12", -10}, {"x", 1}};
  for (const Case& c : cases) {
    Net n;
    auto* st = Put<TSpecialTrafo>(n.N.TakLijst);
    st->SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
    // The minimum lies above the maximum on purpose: limiting must work from the lower of the two
    // to the higher, whichever field holds it. So "12" ends at 10 and "-12" at -10, while "7.5"
    // stays a fraction.
    st->SpecialTrafoType->Tapmin = 10;
    st->SpecialTrafoType->Tapmax = -10;
    st->Trapstand = st->Trapstand_b = st->Trapstand_c = 1;
    n.Item(st, 11, c.Waarde);
    n.Run();
    EXPECT_EQ(st->_Trapstand, c.Expected) << c.Waarde;
    EXPECT_EQ(st->_Trapstand_b, c.Expected) << c.Waarde;
    EXPECT_EQ(st->_Trapstand_c, c.Expected) << c.Waarde;
  }
}

TEST(Scenarios, TrafoCodes) {
  Net n;
  auto* tr = Put<TTrafo>(n.N.TakLijst);
  tr->TrafoType = std::make_unique<TTrafotype>();
  tr->TrafoType->Tapmin = -5;
  tr->TrafoType->Tapmax = 5;
  auto* st = Put<TSpecialTrafo>(n.N.TakLijst);
  st->SpecialTrafoType = std::make_unique<TSpecialTrafotype>();
  auto* kabel = Put<TKabel>(n.N.TakLijst);
  n.Item(tr, 11, "9");
  n.Item(tr, 12, "-30");
  n.Item(tr, 15, "3");
  n.Item(tr, 15, "4");  // out of 0..3: ignored
  n.Item(tr, 2, "1");
  n.Item(st, 12, "15");
  n.Item(st, 15, "2");  // a special transformer takes 0 and 1 only
  // A cable has no tap or regulation. These two items have no expectation of their own; they only
  // have to pass through without disturbing the run.
  n.Item(kabel, 11, "3");
  n.Item(kabel, 15, "1");
  n.Run();
  EXPECT_EQ(tr->_Trapstand, 5);
  EXPECT_EQ(tr->_Fasedraaiing, -30);
  EXPECT_EQ(tr->SpanningsRegeling._Status, 3);
  EXPECT_TRUE(tr->_SecClosed);
  EXPECT_EQ(st->_Fasedraaiing, 15);
  EXPECT_EQ(st->SpanningsRegeling._Status, 0);
}

TEST(Scenarios, DwTrafoCodes) {
  Net n;
  auto* dw = Put<TDwTrafo>(n.N.DwTrafoLijst);
  dw->DwTrafotype = std::make_unique<TDwTrafoType>();
  // The u range is reversed and the i range is not, so both orders are covered: "-9.5" is held at
  // -8 and "-7" at -2.
  dw->DwTrafotype->Tapmin_u = 8;
  dw->DwTrafotype->Tapmax_u = -8;
  dw->DwTrafotype->Tapmin_i = -2;
  dw->DwTrafotype->Tapmax_i = 2;
  dw->Trapstand_i = 1;
  n.Item(dw, 3, "1");
  n.Item(dw, 11, "-9.5");
  n.Item(dw, 12, "-7");
  n.Item(dw, 13, "150");
  n.Item(dw, 14, "-30");
  n.Item(dw, 15, "2");
  n.Run();
  EXPECT_TRUE(dw->_ThirdClosed);
  EXPECT_EQ(dw->_Trapstand_u, -8);
  EXPECT_EQ(dw->_Trapstand_i, -2);
  EXPECT_EQ(dw->_Fasedraaiing12, 150);
  EXPECT_EQ(dw->_Fasedraaiing13, -30);
  EXPECT_EQ(dw->SpanningsRegeling._Status, 2);
}

// A tap position that does not fit 16 bits is skipped like an unreadable value.
TEST(Scenarios, TapOutside16BitsIsSkipped) {
  for (const char* w : {"40000", "-40000", "2.5"}) {
    Net n;
    auto* dw = Put<TDwTrafo>(n.N.DwTrafoLijst);
    dw->DwTrafotype = std::make_unique<TDwTrafoType>();
    // Wide enough to tell skipping from wrapping or limiting. Cut to 16 bits, 40000 would become
    // -25536 and end at -100; limited directly it would end at 100. Neither is the base value 4 or
    // 5.
    dw->DwTrafotype->Tapmin_i = -100;
    dw->DwTrafotype->Tapmax_i = 100;
    dw->Trapstand_i = 4;
    auto* tb = n.AddElement<TTrafoBel>();
    tb->TrafoType = std::make_unique<TTrafotype>();
    tb->TrafoType->Tapmin = -100;
    tb->TrafoType->Tapmax = 100;
    tb->Trapstand = 5;
    n.Item(dw, 12, w);
    n.Item(tb, 15, w);
    EXPECT_NO_THROW(n.Run()) << w;
    EXPECT_EQ(dw->_Trapstand_i, 4) << w;
    EXPECT_EQ(tb->_Trapstand, 5) << w;
  }
}

// ---- Elements ----

TEST(Scenarios, ApparentPowerKeepsPowerFactor) {
  struct Case {
    double P, Q;
    const char* V;
    double ExpP, ExpQ;
  };
  // The value replaces the apparent power and its sign becomes the sign of P, while Q keeps its
  // ratio to P. From -3 and 4 the size is 5, so "10" gives 6 and -8, and "-10" gives -6 and 8.
  // With no base power there is no ratio, and all of it goes to P.
  const Case cases[] = {
      {-3, 4, "10", 6, -8}, {-3, 4, "-10", -6, 8}, {0, 0, "10", 10, 0}, {3, -4, "10", 6, -8}};
  for (const Case& c : cases) {
    Net n;
    auto* last = n.AddElement<TBelasting>();
    last->P = c.P;
    last->Q = c.Q;
    auto* tb = n.AddElement<TTrafoBel>();
    tb->Opwekking.P = c.P;
    tb->Opwekking.Q = c.Q;
    n.Item(last, 17, c.V);
    // On this element code 19 does for the generation part what code 17 does for a plain load.
    n.Item(tb, 19, c.V);
    n.Run();
    EXPECT_DOUBLE_EQ(last->_P, c.ExpP) << c.P << ' ' << c.Q << ' ' << c.V;
    EXPECT_DOUBLE_EQ(last->_Q, c.ExpQ) << c.P << ' ' << c.Q << ' ' << c.V;
    EXPECT_DOUBLE_EQ(tb->Opwekking._P, c.ExpP);
    EXPECT_DOUBLE_EQ(tb->Opwekking._Q, c.ExpQ);
  }
}

TEST(Scenarios, PerUnitPowerKeepsSigns) {
  struct Case {
    double P, Q;
    double ExpP, ExpQ;
  };
  // v = 0.5 of Snom 20.
  const Case cases[] = {{-3, 4, -6, 8}, {3, -4, 6, -8}, {0, 0, 10, 0}};
  for (const Case& c : cases) {
    Net n;
    auto* op = n.AddElement<TOpwekker>();
    op->Snom = 20;
    op->P = c.P;
    op->Q = c.Q;
    auto* tb = n.AddElement<TTrafoBel>();
    tb->TrafoType = std::make_unique<TTrafotype>();
    tb->TrafoType->Snom = 20;
    tb->Belasting.P = c.P;
    tb->Belasting.Q = c.Q;
    n.Item(op, 14, "0.5");
    n.Item(tb, 14, "0.5");
    n.Run();
    EXPECT_DOUBLE_EQ(op->_P, c.ExpP);
    EXPECT_DOUBLE_EQ(op->_Q, c.ExpQ);
    EXPECT_DOUBLE_EQ(tb->Belasting._P, c.ExpP);
    EXPECT_DOUBLE_EQ(tb->Belasting._Q, c.ExpQ);
  }
}

// One item on a fresh element; the getter reads the working value checked.
struct ElementCase {
  const char* Name;
  std::function<TElement*(Net&)> Make;
  int32_t Code;
  const char* Waarde;
  std::function<double(TElement*)> Get;
  double Expected;
};

// Returns a factory, so that each case can build its element in its own network. Init runs after
// the element has been added to the node; the default is an empty function, which must be tested
// before calling because calling it would throw.
template <class T>
std::function<TElement*(Net&)> Make(std::function<void(T&)> Init = nullptr) {
  // Captures Init by value, since the returned function is used after this call has ended.
  return [Init](Net& n) -> TElement* {
    T* e = n.AddElement<T>();
    if (Init) Init(*e);
    return e;
  };
}

// Takes a pointer to a member of type double, so it reaches only fields directly on the element,
// not those inside its parts.
template <class T>
std::function<double(TElement*)> Get(double T::*Field) {
  return [Field](TElement* e) { return CheckedCast<T>(e)->*Field; };
}

TEST(Scenarios, ElementCodes) {
  // Per unit power is the factor times Snom times Cosnom: 0.5 * 10 * 0.8 = 4. Results below zero
  // are held at 0, and the power factor is kept within 0.1 and 1.
  auto synGen = Make<TSynGen>([](TSynGen& e) {
    e.Pref = 1;
    e.SynGenType = std::make_unique<TSynGenType>();
    e.SynGenType->Snom = 10;
    e.SynGenType->Cosnom = 0.8;
  });
  auto synMot = Make<TSynMot>([](TSynMot& e) {
    e.Pmech = 4;
    e.SynMotType = std::make_unique<TSynMotType>();
    e.SynMotType->Pmnom = 6;
  });
  auto asynGen = Make<TAsynGen>([](TAsynGen& e) {
    e.AsynGenType = std::make_unique<TAsynGenType>();
    e.AsynGenType->Pnom = 3;
  });
  // The motor keeps a negative power where the asynchronous generator stops at 0: -1 per unit of
  // Pmnom 5 gives -5.
  auto asynMot = Make<TAsynMot>([](TAsynMot& e) {
    e.Pmech = 2;
    e.AsynMotType = std::make_unique<TAsynMotType>();
    e.AsynMotType->Pmnom = 5;
  });
  // Opgave decides what per unit values and factors act on. With wtoV, 0.5 of WindNom 12 gives a
  // speed of 6 and leaves the power at 2; with wtoP, 0.5 of Pnom 3 gives a power of 1.5 and leaves
  // the speed at 10. A factor of 4 would make the speed 40, but it is held at 35.
  auto wind = [](TWindturbineOpgave Opgave) {
    return Make<TWindturbine>([Opgave](TWindturbine& e) {
      e.Opgave = Opgave;
      e.Windsnelheid = 10;
      e.Pref = 2;
      e.WindturbineType = std::make_unique<TWindturbineType>();
      e.WindturbineType->WindNom = 12;
      e.WindturbineType->Pnom = 3;
    });
  };
  auto accu = Make<TAccu>([](TAccu& e) {
    e.Pref = 2;
    e.Inverter.Snom = 8;
  });
  // The scale is held within 0 and 1500, also after a factor: 1000 * 2 ends at 1500 and 1000 * -2
  // at 0.
  auto pv = Make<TPV>([](TPV& e) { e.Schaling = 1000; });
  auto cond = Make<TCondensator>([](TCondensator& e) { e.Q = 2; });
  auto spoel = Make<TSpoel>([](TSpoel& e) { e.Q = 2; });
  auto last = Make<TBelasting>([](TBelasting& e) { e.P = 2; });
  auto opw = Make<TOpwekker>([](TOpwekker& e) { e.Q = 2; });
  // No transformer type is set, so the per unit code 14 has no rated power to work from and must
  // leave the load at 1.
  auto trafoBel = Make<TTrafoBel>([](TTrafoBel& e) {
    e.Belasting.P = 1;
    e.Opwekking.P = 2;
    e.Opwekking.Q = -1;
    e.PV.Pnom = 3;
  });
  // The values of this element sit inside its load, generation and PV parts, which a member
  // pointer cannot reach, so a small function picks the field.
  auto tbGet = [](auto Field) {
    return std::function<double(TElement*)>([Field](TElement* e) { return Field(*CheckedCast<TTrafoBel>(e)); });
  };

  // A code the element does not take, or a value that is not wholly a number such as "1x", must
  // leave the base value standing. When adding a row, choose a base that differs from the result
  // unless the row is about being ignored.
  const ElementCase cases[] = {
      {"syngen P", synGen, 11, "-5", Get(&TSynGen::_Pref), 0},
      {"syngen Q", synGen, 12, "-1", Get(&TSynGen::_Qref), 0},
      {"syngen cos low", synGen, 13, "0.05", Get(&TSynGen::_Cosref), 0.1},
      {"syngen cos high", synGen, 13, "1.2", Get(&TSynGen::_Cosref), 1},
      {"syngen pu", synGen, 14, "0.5", Get(&TSynGen::_Pref), 4},
      {"syngen factor", synGen, 16, "-2", Get(&TSynGen::_Pref), 0},
      {"syngen code 17", synGen, 17, "9", Get(&TSynGen::_Pref), 1},
      {"synmot pu", synMot, 14, "0.5", Get(&TSynMot::_Pmech), 3},
      {"synmot factor", synMot, 16, "1.5", Get(&TSynMot::_Pmech), 6},
      {"asyngen pu", asynGen, 14, "2", Get(&TAsynGen::_Pref), 6},
      {"asyngen neg", asynGen, 11, "-2", Get(&TAsynGen::_Pref), 0},
      {"asynmot neg kept", asynMot, 11, "-5", Get(&TAsynMot::_Pmech), -5},
      {"asynmot pu", asynMot, 14, "-1", Get(&TAsynMot::_Pmech), -5},
      {"asynmot factor", asynMot, 16, "-1", Get(&TAsynMot::_Pmech), -2},
      {"wind V", wind(wtoV), 13, "40", Get(&TWindturbine::_Windsnelheid), 35},
      {"wind V pu", wind(wtoV), 14, "0.5", Get(&TWindturbine::_Windsnelheid), 6},
      {"wind V pu keeps P", wind(wtoV), 14, "0.5", Get(&TWindturbine::_Pref), 2},
      {"wind P pu", wind(wtoP), 14, "0.5", Get(&TWindturbine::_Pref), 1.5},
      {"wind P pu keeps V", wind(wtoP), 14, "0.5", Get(&TWindturbine::_Windsnelheid), 10},
      {"wind V factor", wind(wtoV), 16, "4", Get(&TWindturbine::_Windsnelheid), 35},
      {"wind P factor", wind(wtoP), 16, "-1", Get(&TWindturbine::_Pref), 0},
      {"wind P", wind(wtoV), 11, "-1", Get(&TWindturbine::_Pref), 0},
      {"accu set", accu, 11, "-3", Get(&TAccu::_Pref), -3},
      {"accu pu", accu, 14, "0.5", Get(&TAccu::_Pref), 4},
      {"accu factor", accu, 16, "3", Get(&TAccu::_Pref), 6},
      {"accu apparent", accu, 17, "-7", Get(&TAccu::_Pref), -7},
      {"pv set", pv, 13, "2000", Get(&TPV::_Schaling), 1500},
      {"pv factor", pv, 16, "2", Get(&TPV::_Schaling), 1500},
      {"pv factor neg", pv, 16, "-2", Get(&TPV::_Schaling), 0},
      {"condensator", cond, 12, "-4", Get(&TCondensator::_Q), 0},
      {"condensator factor", cond, 16, "3", Get(&TCondensator::_Q), 6},
      {"spoel factor", spoel, 16, "-3", Get(&TSpoel::_Q), 0},
      {"belasting P", last, 11, "-4", Get(&TBelasting::_P), -4},
      {"belasting code 13", last, 13, "9", Get(&TBelasting::_P), 2},
      {"opwekker Q", opw, 12, "-4", Get(&TOpwekker::_Q), -4},
      {"opwekker factor", opw, 16, "2", Get(&TOpwekker::_Q), 4},
      {"trafobel 18", trafoBel, 18, "2", tbGet([](TTrafoBel& e) { return e.Opwekking._Q; }), -2},
      {"trafobel 23", trafoBel, 23, "2", tbGet([](TTrafoBel& e) { return e.PV._Pnom; }), 6},
      {"trafobel 24", trafoBel, 24, "-1", tbGet([](TTrafoBel& e) { return e.PV._Pnom; }), -1},
      {"trafobel 11", trafoBel, 11, "5", tbGet([](TTrafoBel& e) { return e.Belasting._P; }), 5},
      {"trafobel 14 no type", trafoBel, 14, "3", tbGet([](TTrafoBel& e) { return e.Belasting._P; }), 1},
      {"code 2", last, 2, "1", Get(&TBelasting::_P), 2},
      {"code 20", last, 20, "1", Get(&TBelasting::_P), 2},
      {"not a number", last, 11, "1x", Get(&TBelasting::_P), 2},
  };
  for (const ElementCase& c : cases) {
    Net n;
    TElement* e = c.Make(n);
    n.Item(e, c.Code, c.Waarde);
    n.Run();
    EXPECT_DOUBLE_EQ(c.Get(e), c.Expected) << c.Name;
  }
}

TEST(Scenarios, ElementSwitchProfileAndModes) {
  Net n;
  TPatroon* wonen = Put<TPatroon>(n.N.PatroonLijst);
  wonen->Naam = "Wonen";
  auto* sg = n.AddElement<TSynGen>();
  auto* sm = n.AddElement<TSynMot>();
  // Set to something other than the default request so that the later mode "2" visibly leaves it
  // alone.
  sm->Regeling = smrQ;
  auto* tb = n.AddElement<TTrafoBel>();
  tb->TrafoType = std::make_unique<TTrafotype>();
  tb->TrafoType->Tapmin = 5;
  tb->TrafoType->Tapmax = -5;
  n.Item(sg, 1, "1");
  // Profiles are found by name in PatroonLijst. The motor's unknown name below ends with no
  // profile.
  n.Item(sg, 3, "Wonen");
  n.Item(sm, 3, "Onbekend");
  n.Item(sg, 21, "2");
  n.Item(sm, 21, "2");  // a motor has no mode 2
  n.Item(sg, 22, "1");
  n.Item(sm, 22, "1");
  n.Item(tb, 15, "7");
  n.Run();
  EXPECT_TRUE(sg->_Closed);
  EXPECT_EQ(sg->_Patroon, wonen);
  EXPECT_EQ(sm->_Patroon, nullptr);
  EXPECT_EQ(sg->_Regeling, sgrU);
  EXPECT_EQ(sm->_Regeling, smrQ);
  EXPECT_TRUE(sg->_IsochroneRegeling);
  EXPECT_EQ(tb->_Trapstand, 5);
}

// ---- Growth ----

TEST(Growth, StepsMultiplyToLastValidScale) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->P = 100;
  last->Q = 50;
  // Each step is the scale divided by the one before, so the product 1.0 * 1.02 * 1.02 comes back
  // to the last valid scale, 1.0404. The scale 5 is dated a day too late and takes no part.
  last->Groei = n.AddGroei({100, 200, 300, kInstelDatum + 1}, {1.0, 1.02, 1.0404, 5});
  n.Run();
  // A tolerance is needed because the steps are divided and multiplied in floating point.
  EXPECT_NEAR(last->_P, 104.04, 1e-9);
  EXPECT_NEAR(last->_Q, 52.02, 1e-9);
  EXPECT_EQ(last->P, 100);
}

TEST(Growth, StepFactorsAndCodes) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->Groei = n.AddGroei({10, 20}, {0, 3});
  auto* tb = n.AddElement<TTrafoBel>();
  tb->Belasting.Groei = n.AddGroei({10}, {2});
  tb->Opwekking.Groei = n.AddGroei({10}, {3});
  tb->PV.Groei = n.AddGroei({10}, {4});
  // This scenario stands outside the network, so the generated items can be read as they are,
  // without being applied.
  TScenario s;
  AddGrowthScenarioItems(n.N, s);
  struct Expect {
    TElement* Obj;
    int32_t Code;
    const char* Waarde;
  };
  // The first step of a zero scale is 0.001, the next one divides by 0.001.
  const Expect want[] = {{last, 16, "0.001"}, {last, 16, "3000"}, {tb, 16, "2"}, {tb, 18, "3"}, {tb, 23, "4"}};
  // Stops the test on a different count, as the loop below indexes want by the number of items.
  // The order is also checked: by element, then load, generation and PV.
  ASSERT_EQ(s.Items.size(), std::size(want));
  for (size_t i = 0; i < s.Items.size(); ++i) {
    EXPECT_EQ(s.Items[i]->KetmarObject, want[i].Obj) << i;
    EXPECT_EQ(s.Items[i]->Attribuut, want[i].Code) << i;
    EXPECT_EQ(s.Items[i]->Waarde, want[i].Waarde) << i;
  }
}

// A date without a scale has no step and is skipped; the steps before it hold.
TEST(Growth, ShortScaleArraySkipsMissingSteps) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->P = 100;
  last->Groei = n.AddGroei({10, 20, 30}, {1.0, 2.0});
  EXPECT_NO_THROW(n.Run());
  // The steps are 1 and 2 / 1, giving 200; date 30 has no scale.
  EXPECT_DOUBLE_EQ(last->_P, 200);
}

TEST(Growth, ScenarioItemsAndGrowthShareOneDateOrder) {
  Net n;
  auto* last = n.AddElement<TBelasting>();
  last->P = 100;
  last->Groei = n.AddGroei({20}, {2});
  n.Item(last, 11, "10", 10);  // before the growth step: grown afterwards
  n.Run();
  // The item sets 10 on date 10 and growth doubles it on date 20. Applying growth first would
  // leave 10.
  EXPECT_DOUBLE_EQ(last->_P, 20);
}

}  // namespace
