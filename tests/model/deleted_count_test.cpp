/*
 * Exercises the rules that decide whether a network object is deleted, variant-deleted, active or
 * passive, and the fetch, count, any-of-a-kind and numbering functions that work on the same
 * objects. The networks are built in memory: Put appends an owned object to a list, AddPres gives
 * an object a presentation, and SmallNet wires a small complete network from the two. A test then
 * changes plain fields such as Deleted, ForceDeleted or VariantDeleted and asks again, with no
 * refresh call in between, so the answers must follow the fields directly. Within a test the order
 * of steps matters, because later expectations build on flags left by earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/count.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/eiland.h"
#include "model/fetch.h"
#include "model/soort.h"
#include "productrows.h"

using namespace norvath;
using norvath::testrows::ByProduct;

namespace {

// Obj owns the new presentation; the returned pointer is only a handle for changing flags or
// linking, valid while Obj keeps it. With the defaults the presentation is live and lies on no
// sheet.
template <class TPres>
TPres* AddPres(TKetmarObject& Obj, TSheet* Sheet = nullptr, bool Deleted = false) {
  auto p = std::make_unique<TPres>();
  p->Sheet = Sheet;
  p->Deleted = Deleted;
  // Taken before the move below, which leaves p empty.
  TPres* raw = p.get();
  Obj.Presentaties.push_back(std::move(p));
  return raw;
}

// The list holds the object through a unique_ptr, so the returned pointer stays valid when the
// list later grows or has items inserted in front. Only ownership is arranged here: back links
// such as Knooppunt or KetmarObject are left for the caller to set.
template <class T, class TList>
T* Put(TList& Lijst) {
  auto obj = std::make_unique<T>();
  T* raw = obj.get();
  Lijst.push_back(std::move(obj));
  return raw;
}

// Two live nodes, a cable between them, a load on the first node, a measure
// field on the cable and a fuse on the load; every object has one live
// presentation on the sheet, linked to the presentations it hangs on.
struct SmallNet {
  // Members are initialised in declaration order. Net and Sheet must stay ahead of the pointers,
  // whose initialisers insert into Net and store the address of Sheet.
  TNetwerk Net;
  TSheet Sheet;
  TKnooppunt* K1 = Put<TKnooppunt>(Net.KnoopLijst);
  TKnooppunt* K2 = Put<TKnooppunt>(Net.KnoopLijst);
  TKnooppuntPresentatie* K1P = AddPres<TKnooppuntPresentatie>(*K1, &Sheet);
  TKnooppuntPresentatie* K2P = AddPres<TKnooppuntPresentatie>(*K2, &Sheet);
  TKabel* Kabel = Put<TKabel>(Net.TakLijst);
  TTakPresentatie* KabelP = AddPres<TTakPresentatie>(*Kabel, &Sheet);
  // Elements are owned by their node, not by the network, so K1 has to exist before this line
  // runs.
  TBelasting* Last = Put<TBelasting>(K1->ElementLijst);
  TElementPresentatie* LastP = AddPres<TElementPresentatie>(*Last, &Sheet);
  TMeetveld* Meetveld = Put<TMeetveld>(Net.SecundairLijst);
  TSecundairPresentatie* MeetveldP = AddPres<TSecundairPresentatie>(*Meetveld, &Sheet);
  TSmeltVeiligheid* Zekering = Put<TSmeltVeiligheid>(Net.SecundairLijst);

  SmallNet() {
    // Being in a list does not link an object to its hosts, so the links that carry deletion down
    // are set by hand, for the objects and separately for their presentations.
    Kabel->FirstKnoop = K1;
    Kabel->SecKnoop = K2;
    KabelP->FirstKnooppuntPresentatie = K1P;
    KabelP->SecKnooppuntPresentatie = K2P;
    Last->Knooppunt = K1;
    LastP->KnooppuntPresentatie = K1P;
    Meetveld->KetmarObject = Kabel;
    MeetveldP->KetmarObjectPresentatie = KabelP;
    Zekering->KetmarObject = Last;
    AddPres<TSecundairPresentatie>(*Zekering, &Sheet)->KetmarObjectPresentatie = LastP;
  }

  // A node is deleted by deleting all its presentations.
  static void DeleteNode(TKnooppunt& K) {
    // ForceDeleted is left alone, so a node with ForceUndeleted set would survive this.
    for (auto& p : K.Presentaties) p->Deleted = true;
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Deletion

TEST(Deleted, NodeByPresentationsAndForceFlags) {
  // The steps establish the precedence: ForceDeleted decides first, then ForceUndeleted, and only
  // without either do the presentations count, where a single live one is enough.
  TKnooppunt k;
  EXPECT_TRUE(IsKnooppuntDeleted(&k)) << "no presentation at all counts as deleted";
  AddPres<TKnooppuntPresentatie>(k, nullptr, true);
  EXPECT_TRUE(IsKnooppuntDeleted(&k));
  k.ForceUndeleted = true;
  EXPECT_FALSE(IsKnooppuntDeleted(&k)) << "ForceUndeleted keeps a node with only deleted presentations";
  k.ForceDeleted = true;
  EXPECT_TRUE(IsKnooppuntDeleted(&k)) << "ForceDeleted wins over ForceUndeleted";
  // Both flags are cleared so that the live presentation added next is the only thing that can
  // keep the node.
  k.ForceDeleted = false;
  k.ForceUndeleted = false;
  AddPres<TKnooppuntPresentatie>(k);
  EXPECT_FALSE(IsKnooppuntDeleted(&k)) << "one live presentation keeps the node";

  // The same holds for the other free-standing objects, also through the dispatcher.
  TTekst tekst;
  TKader kader;
  TLegenda legenda;
  // None of the three has a presentation yet, so they start out deleted just as the node did.
  EXPECT_TRUE(IsKetmarObjectDeleted(&tekst));
  EXPECT_TRUE(IsKetmarObjectDeleted(&kader));
  EXPECT_TRUE(IsKetmarObjectDeleted(&legenda));
  AddPres<TTekstPresentatie>(tekst);
  AddPres<TKaderPresentatie>(kader);
  AddPres<TLegendaPresentatie>(legenda);
  EXPECT_FALSE(IsTekstDeleted(&tekst));
  EXPECT_FALSE(IsKaderDeleted(&kader));
  EXPECT_FALSE(IsLegendaDeleted(&legenda));

  // Nil and objects of kind 0 are never deleted.
  TRailSysteem rail;
  EXPECT_FALSE(IsKetmarObjectDeleted(nullptr));
  EXPECT_FALSE(IsKetmarObjectDeleted(&rail));
  EXPECT_FALSE(IsKetmarObjectVariantDeleted(&rail));
}

TEST(Deleted, CarriesDownFromDeletedHosts) {
  SmallNet n;
  // Baseline: all six objects are live, so the deletions found below can only come from the
  // changes made in between. The list type is spelled out because the pointers have different
  // types and would not deduce to a common one.
  for (const TKetmarObject* o : std::initializer_list<const TKetmarObject*>{n.K1, n.K2, n.Kabel, n.Last, n.Meetveld,
                                                                            n.Zekering})
    EXPECT_FALSE(IsKetmarObjectDeleted(o));

  // The first node goes: the cable, the load and everything mounted on them go
  // with it, whatever their own presentations and ForceUndeleted say.
  n.Kabel->ForceUndeleted = true;
  n.Last->ForceUndeleted = true;
  n.Meetveld->ForceUndeleted = true;
  // Only K1 goes. The measure field is reached in two steps, node to cable to field, and the fuse
  // likewise through the load. K2 stays live, since deletion passes from host to dependant and not
  // from the cable back to its other node.
  SmallNet::DeleteNode(*n.K1);
  EXPECT_TRUE(IsTakDeleted(n.Kabel));
  EXPECT_TRUE(IsElementDeleted(n.Last));
  EXPECT_TRUE(IsSecundairDeleted(n.Meetveld)) << "a secondary on a deleted branch";
  EXPECT_TRUE(IsSecundairDeleted(n.Zekering)) << "a secondary on a deleted element";
  EXPECT_FALSE(IsKnooppuntDeleted(n.K2));

  // ForceUndeleted keeps an object with only deleted presentations while its hosts live.
  SmallNet m;
  // A fresh network is needed here: in n the deleted node would override the flags being tested.
  m.KabelP->Deleted = true;
  EXPECT_TRUE(IsTakDeleted(m.Kabel));
  m.Kabel->ForceUndeleted = true;
  EXPECT_FALSE(IsTakDeleted(m.Kabel));
  m.LastP->Deleted = true;
  m.Last->ForceUndeleted = true;
  EXPECT_FALSE(IsElementDeleted(m.Last));
  // ForceUndeleted is still set on the load, so this shows the same precedence for elements as for
  // nodes.
  m.Last->ForceDeleted = true;
  EXPECT_TRUE(IsElementDeleted(m.Last));
}

TEST(Deleted, ThreeWindingTransformerOnEachNode) {
  TKnooppunt k[3];
  // Without a presentation the nodes would count as deleted, and the transformer with them.
  for (auto& knoop : k) AddPres<TKnooppuntPresentatie>(knoop);
  TDwTrafo d;
  d.FirstKnoop = &k[0];
  d.SecKnoop = &k[1];
  d.ThirdKnoop = &k[2];
  AddPres<TDwTrafoPresentatie>(d);
  EXPECT_FALSE(IsDwTrafoDeleted(&d));
  for (auto& knoop : k) {
    knoop.ForceDeleted = true;
    EXPECT_TRUE(IsDwTrafoDeleted(&d));
    // Cleared again so that the next pass tests one node on its own; otherwise the second and
    // third passes would succeed because of the first node.
    knoop.ForceDeleted = false;
  }
  // The force flags are all clear by now, so the transformer is variant-deleted without being
  // deleted, which is what passive requires.
  k[2].VariantDeleted = true;
  EXPECT_TRUE(IsDwTrafoVariantDeleted(&d));
  EXPECT_TRUE(IsDwTrafoPassive(&d));
}

TEST(Deleted, PresentationsHangOnTheirNodePresentations) {
  SmallNet n;
  n.K2P->Deleted = true;
  EXPECT_TRUE(IsTakPresentatieDeleted(n.KabelP)) << "own flag clear, second node presentation deleted";
  EXPECT_TRUE(IsPresentatieDeleted(n.KabelP));
  // Only the node presentation's own flag is read: a node presentation is
  // never deleted by anything else.
  n.K2P->Deleted = false;
  // The load's presentation hangs on K1P directly; the measure field's reaches it in two steps,
  // through KabelP. Neither has its own flag set.
  n.K1P->Deleted = true;
  EXPECT_TRUE(IsElementPresentatieDeleted(n.LastP));
  EXPECT_TRUE(IsSecundairPresentatieDeleted(n.MeetveldP)) << "through the deleted cable presentation";
  n.K1P->Deleted = false;
  EXPECT_FALSE(IsSecundairPresentatieDeleted(n.MeetveldP));

  // This presentation belongs to no object and has no owner presentation, so nothing but its own
  // Deleted flag can decide.
  TSecundairPresentatie loose;
  EXPECT_FALSE(IsSecundairPresentatieDeleted(&loose)) << "nil owner presentation: own flag only";
  loose.Deleted = true;
  EXPECT_TRUE(IsSecundairPresentatieDeleted(&loose));

  // The dispatcher accepts objects of other kinds as well as null, and answers false for both.
  TKnooppunt notAPresentation;
  EXPECT_FALSE(IsPresentatieDeleted(&notAPresentation));
  EXPECT_FALSE(IsPresentatieDeleted(nullptr));
}

TEST(Deleted, SecondaryWithoutOwner) {
  // With no host to inherit from, the secondary follows the rules of a free-standing object:
  // deleted without presentations, live with one, and kept by ForceUndeleted once that one is
  // deleted.
  TMeetveld m;
  EXPECT_TRUE(IsSecundairDeleted(&m));
  auto* p = AddPres<TSecundairPresentatie>(m);
  EXPECT_FALSE(IsSecundairDeleted(&m));
  EXPECT_FALSE(IsSecundairVariantDeleted(&m));
  EXPECT_TRUE(IsSecundairActive(&m));
  p->Deleted = true;
  m.ForceUndeleted = true;
  EXPECT_FALSE(IsSecundairDeleted(&m));
}

// A secondary object or presentation that ends up owned by itself (a file can
// name any object as owner) must not recurse without end.
TEST(Deleted, OwnerCyclesEnd) {
  TMeetveld a;
  TVerklikker b;
  // The object is its own owner, and just below its presentation is made its own owner too. Both
  // are live, so following the loop must add nothing and the answers stay false.
  a.KetmarObject = &a;
  auto* pa = AddPres<TSecundairPresentatie>(a);
  pa->KetmarObjectPresentatie = pa;
  EXPECT_FALSE(IsSecundairDeleted(&a));
  EXPECT_FALSE(IsSecundairPresentatieDeleted(pa));
  EXPECT_FALSE(IsSecundairVariantDeleted(&a));

  // A cycle of two: the deletion of either member reaches both.
  a.KetmarObject = &b;
  b.KetmarObject = &a;
  // b needs a live presentation of its own; otherwise it would count as deleted and take a with it
  // through the cycle.
  AddPres<TSecundairPresentatie>(b);
  EXPECT_FALSE(IsSecundairDeleted(&a));
  // Asking a finds the flag one step away on b; asking b finds it on itself.
  b.ForceDeleted = true;
  EXPECT_TRUE(IsSecundairDeleted(&a));
  EXPECT_TRUE(IsSecundairDeleted(&b));
  // Cleared before the variant part, because a deleted object cannot be passive.
  b.ForceDeleted = false;
  b.VariantDeleted = true;
  EXPECT_TRUE(IsSecundairVariantDeleted(&a));
  EXPECT_TRUE(IsSecundairPassive(&a));
}

TEST(Deleted, VariantDeletionActiveAndPassive) {
  SmallNet n;
  EXPECT_TRUE(IsTakActive(n.Kabel));
  EXPECT_FALSE(IsTakPassive(n.Kabel));

  // K2 is the cable's second node. The load hangs on K1, so it must not be affected.
  n.K2->VariantDeleted = true;
  EXPECT_TRUE(IsTakVariantDeleted(n.Kabel)) << "a branch on a variant-deleted node";
  EXPECT_TRUE(IsTakPassive(n.Kabel));
  EXPECT_FALSE(IsTakActive(n.Kabel));
  EXPECT_TRUE(IsSecundairVariantDeleted(n.Meetveld)) << "through its variant-deleted branch";
  EXPECT_FALSE(IsElementVariantDeleted(n.Last));

  // Only the nodes' own flags count, not their derived state.
  n.K2->VariantDeleted = false;
  // K1 is now deleted but its VariantDeleted flag is clear, so the cable counts as deleted and not
  // as variant-deleted.
  SmallNet::DeleteNode(*n.K1);
  EXPECT_FALSE(IsTakVariantDeleted(n.Kabel));
  // A deleted object is neither active nor passive.
  n.Kabel->VariantDeleted = true;
  // The cable is deleted through K1 and variant-deleted by its own flag; deletion excludes both
  // states.
  EXPECT_FALSE(IsTakActive(n.Kabel));
  EXPECT_FALSE(IsTakPassive(n.Kabel));
  // K1 and the load on it are already deleted, yet the variant tests still answer true, so they do
  // not depend on deletion. The fuse gets its answer through the load, which gets it from K1.
  n.K1->VariantDeleted = true;
  EXPECT_TRUE(IsElementVariantDeleted(n.Last));
  EXPECT_TRUE(IsKetmarObjectVariantDeleted(n.Zekering));
}

TEST(Deleted, RailSystemsAndMutualCouplings) {
  TKnooppunt live;
  AddPres<TKnooppuntPresentatie>(live);
  // Having no presentation is enough to make this node deleted.
  TKnooppunt dead;
  TRailSysteem rail;
  EXPECT_TRUE(IsRailSysteemDeleted(&rail)) << "no nodes";
  rail.Knooppunten = {&dead};
  EXPECT_TRUE(IsRailSysteemDeleted(&rail)) << "all nodes deleted";
  // One live node keeps the rail system, even with a deleted node listed before it.
  rail.Knooppunten.push_back(&live);
  EXPECT_FALSE(IsRailSysteemDeleted(&rail));
  // The system's own flag decides although a live node is still in the list.
  rail.Deleted = true;
  EXPECT_TRUE(IsRailSysteemDeleted(&rail));

  TVerbinding v1;
  TVerbinding v2;
  // Both ends of both lines rest on the live node, so the first check starts from two live lines.
  v1.FirstKnoop = v1.SecKnoop = v2.FirstKnoop = v2.SecKnoop = &live;
  AddPres<TTakPresentatie>(v1);
  AddPres<TTakPresentatie>(v2);
  TMutueel mutueel;
  mutueel.Verbinding1 = &v1;
  mutueel.Verbinding2 = &v2;
  EXPECT_FALSE(IsMutueelDeleted(&mutueel));
  // One deleted end deletes v2, and one deleted line is enough to delete the coupling.
  v2.SecKnoop = &dead;
  EXPECT_TRUE(IsMutueelDeleted(&mutueel)) << "a line on a deleted node";
  // Restored first, so that the coupling's own flag is the only cause left for the next check.
  v2.SecKnoop = &live;
  mutueel.Deleted = true;
  EXPECT_TRUE(IsMutueelDeleted(&mutueel));
}

// ---------------------------------------------------------------------------
// Fetch modes

TEST(Fetch, EveryModeOnASmallTable) {
  TSheet a;
  TSheet b;
  TSheet other;
  // On sheet a present but invisible, on sheet b visible but not present,
  // plus a presentation on no sheet that is both.
  TKnooppunt k;
  // All three presentations are live, so the deletion modes pass for any sheet argument and only
  // the sheet modes tell the columns apart.
  AddPres<TKnooppuntPresentatie>(k, &a)->Present = true;
  AddPres<TKnooppuntPresentatie>(k, &b)->Visible = true;
  auto* unsheeted = AddPres<TKnooppuntPresentatie>(k);
  unsheeted->Present = unsheeted->Visible = true;

  struct Case {
    TFetchMode mode;
    // Expected answers when asking with sheet a, sheet b, a sheet the node is not on, and a null
    // sheet.
    bool onA, onB, onOther, noSheet;
  };
  // The sheet modes look for a presentation on the given sheet: fmsPresent holds for a alone and
  // fmsVisible for b alone. The "any" modes ignore which sheet is passed, so they also hold for
  // the unrelated sheet. With a null sheet fmsSheeted is false although the node has a
  // presentation without a sheet, so null does not match those. The cast values 14 and 255 must
  // pass nothing.
  const Case cases[] = {
      {fmAll, true, true, true, true},
      {fmNotDeleted, true, true, true, true},
      {fmActive, true, true, true, true},
      {fmPassive, false, false, false, false},
      {fmsSheeted, true, true, false, false},
      {fmAnySheeted, true, true, true, true},
      {fmLive, true, false, false, false},
      {fmsPresent, true, false, false, false},
      {fmAnyLive, true, true, true, true},
      {fmAnyPresent, true, true, true, true},
      {fmAlive, false, true, false, false},
      {fmsVisible, false, true, false, false},
      {fmAnyAlive, true, true, true, true},
      {fmAnyVisible, true, true, true, true},
      {static_cast<TFetchMode>(14), false, false, false, false},
      {static_cast<TFetchMode>(255), false, false, false, false},
  };
  for (const auto& t : cases) {
    // All rows share the expectations below, so the mode number is added to a failure message to
    // tell which row it came from.
    SCOPED_TRACE(static_cast<int>(t.mode));
    EXPECT_EQ(FetchKnooppunt(&k, &a, t.mode), t.onA);
    EXPECT_EQ(FetchKnooppunt(&k, &b, t.mode), t.onB);
    EXPECT_EQ(FetchKnooppunt(&k, &other, t.mode), t.onOther);
    EXPECT_EQ(FetchKnooppunt(&k, nullptr, t.mode), t.noSheet);
    // The form without a sheet argument has to agree with passing a null sheet.
    EXPECT_EQ(FetchKnooppunt(&k, t.mode), t.noSheet);
  }

  // Without a present or visible presentation on a sheet the "any" modes fail.
  TKnooppunt bare;
  // The presentation is visible but lies on no sheet, and that is not enough. In the table above
  // the "any" modes therefore pass because of the presentations on sheets a and b, not because of
  // the unsheeted one.
  AddPres<TKnooppuntPresentatie>(bare)->Visible = true;
  EXPECT_FALSE(FetchKnooppunt(&bare, fmAnySheeted));
  EXPECT_FALSE(FetchKnooppunt(&bare, fmAnyVisible));
}

TEST(Fetch, DeletionModesAndSheetModesAreIndependent) {
  TSheet a;
  TKnooppunt deleted;
  // The only presentation is deleted yet still lies on the sheet and is visible, which sets the
  // deletion modes and the sheet modes against each other.
  AddPres<TKnooppuntPresentatie>(deleted, &a, true)->Visible = true;
  EXPECT_TRUE(FetchKnooppunt(&deleted, &a, fmAll)) << "mode 0 passes even a deleted node";
  EXPECT_FALSE(FetchKnooppunt(&deleted, &a, fmNotDeleted));
  EXPECT_FALSE(FetchKnooppunt(&deleted, &a, fmActive));
  EXPECT_FALSE(FetchKnooppunt(&deleted, &a, fmPassive));
  EXPECT_TRUE(FetchKnooppunt(&deleted, &a, fmsVisible)) << "the sheet modes do not look at deletion";

  TKnooppunt passive;
  AddPres<TKnooppuntPresentatie>(passive);
  // Variant deletion is not deletion: the node still passes fmNotDeleted and moves from active to
  // passive.
  passive.VariantDeleted = true;
  EXPECT_TRUE(FetchKnooppunt(&passive, fmNotDeleted));
  EXPECT_FALSE(FetchKnooppunt(&passive, fmActive));
  EXPECT_TRUE(FetchKnooppunt(&passive, fmPassive));

  // The other kinds use their own tests.
  SmallNet n;
  // The cable becomes passive through its second node and the measure field through the cable,
  // while the load on K1 stays active.
  n.K2->VariantDeleted = true;
  EXPECT_TRUE(FetchTak(n.Kabel, fmPassive));
  EXPECT_TRUE(FetchSecundair(n.Meetveld, fmPassive));
  EXPECT_TRUE(FetchElement(n.Last, fmActive));
  SmallNet::DeleteNode(*n.K1);
  EXPECT_FALSE(FetchElement(n.Last, fmNotDeleted));
  // The load is deleted through its node, but its own presentation is still on the sheet and that
  // is all this mode asks.
  EXPECT_TRUE(FetchElement(n.Last, &n.Sheet, fmsSheeted));
}

// ---------------------------------------------------------------------------
// Counting

TEST(Count, EmptyNetworkResetsEveryOutput) {
  TNetwerk net;
  // The outputs start at 7, and the pointer at an unrelated node, so a function that added to them
  // or left them untouched would be noticed.
  int32_t n = 7;
  int32_t sel = 7;
  int32_t closed = 7;
  TKnooppunt stale;
  TKnooppunt* k = &stale;
  CountFetchedKnooppunten(net, nullptr, fmAll, n, sel, k);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(k, nullptr);
  n = sel = 7;
  CountTeksten(net, n, sel);
  EXPECT_EQ(n + sel, 0);
  n = sel = 7;
  CountVarianten(net, n, sel);
  EXPECT_EQ(n + sel, 0);
  n = sel = 7;
  // A null node is accepted and has to reset the outputs as well.
  CountKnooppuntElementen(nullptr, MakeSoortSet({Belasting}), n, sel, closed);
  EXPECT_EQ(n + sel + closed, 0);
}

TEST(Count, SelectionAndTheSelectedObject) {
  TNetwerk net;
  auto addNode = [&](bool deleted, bool selected) {
    auto* k = Put<TKnooppunt>(net.KnoopLijst);
    AddPres<TKnooppuntPresentatie>(*k, nullptr, deleted);
    k->Selected = selected;
    return k;
  };
  // With the two calls below this gives three nodes, one of them deleted: two are counted, and one
  // of those is selected.
  addNode(false, false);
  TKnooppunt* first = addNode(false, true);
  addNode(true, true);  // deleted and selected: counts nowhere

  int32_t n = 0;
  int32_t sel = 0;
  TKnooppunt* selected = nullptr;
  CountFetchedKnooppunten(net, nullptr, fmNotDeleted, n, sel, selected);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(selected, first);
  // The short form must give the same numbers as the general form with fmNotDeleted.
  CountKnooppunten(net, n, sel);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(sel, 1);

  addNode(false, true);
  CountFetchedKnooppunten(net, nullptr, fmNotDeleted, n, sel, selected);
  EXPECT_EQ(sel, 2);
  EXPECT_EQ(selected, nullptr) << "two selected name no single object";
  // fmAll brings the deleted node back in: four nodes in the list, three of them selected.
  CountFetchedKnooppunten(net, nullptr, fmAll, n, sel, selected);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(sel, 3);
}

TEST(Count, KindFiltersAndFetchModes) {
  SmallNet n;
  Put<TVerbinding>(n.Net.TakLijst)->ForceUndeleted = true;  // no presentation, no nodes
  Put<TKabel>(n.Net.TakLijst);                              // deleted: no presentation
  TSynGen* gen = Put<TSynGen>(n.K2->ElementLijst);
  // Set by hand because the generator's deletion is derived from this link, not from the list that
  // owns it.
  gen->Knooppunt = n.K2;
  AddPres<TElementPresentatie>(*gen);
  gen->_Closed = true;

  int32_t c = 0;
  int32_t sel = 0;
  // The branch list now holds a live cable, a connection kept by its force flag and a deleted
  // cable. Asking for cables gives 1, and adding connections to the set gives 2.
  CountTakken(n.Net, MakeSoortSet({Kabel}), c, sel);
  EXPECT_EQ(c, 1);
  CountTakken(n.Net, MakeSoortSet({Kabel, Verbinding}), c, sel);
  EXPECT_EQ(c, 2);
  CountTakken(n.Net, TTakSoortSet{}, c, sel);
  EXPECT_EQ(c, 0) << "the empty set counts nothing";
  // The elements are gathered over the nodes: the load from K1 and the generator from K2.
  CountElementen(n.Net, MakeSoortSet({Belasting, SynGen}), c, sel);
  EXPECT_EQ(c, 2);
  CountSecundairen(n.Net, MakeSoortSet({SmeltVeiligheid}), c, sel);
  EXPECT_EQ(c, 1);

  // The general form with a sheet mode: the unsheeted generator drops out.
  TElement* selected = nullptr;
  gen->Selected = true;
  // The generator is selected but has no presentation on this sheet, so it drops out of the
  // selected count as well as the total.
  CountFetchedElementen(n.Net, &n.Sheet, fmsSheeted, MakeSoortSet({Belasting, SynGen}), c, sel, selected);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(sel, 0);
  CountFetchedElementen(n.Net, nullptr, fmAnyVisible, MakeSoortSet({Belasting, SynGen}), c, sel, selected);
  EXPECT_EQ(c, 0);
  // The generator is the only selected element that passes the filter, so the object output names
  // it.
  CountFetchedElementen(n.Net, nullptr, fmAll, MakeSoortSet({SynGen}), c, sel, selected);
  EXPECT_EQ(selected, gen);

  // Elements of a deleted node are not counted; its deletion carries down.
  // Switched in is the product's test: the Ketmar generator is closed; the
  // Dorv one, closed but with no phase switch set, is not switched in.
  int32_t closed = 0;
  CountKnooppuntElementen(n.K2, MakeSoortSet({SynGen}), c, sel, closed);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(closed, ByProduct(1, 0));
  // This form leaves out the switched-in output. K2 carries no load, since the one in the network
  // hangs on K1.
  CountKnooppuntElementen(n.K2, MakeSoortSet({Belasting}), c, sel);
  EXPECT_EQ(c, 0);
  SmallNet::DeleteNode(*n.K2);
  CountKnooppuntElementen(n.K2, MakeSoortSet({SynGen}), c, sel, closed);
  EXPECT_EQ(c + sel + closed, 0);
  // Only the load on K1 is left, as the generator went with its node.
  CountElementen(n.Net, MakeSoortSet({Belasting, SynGen}), c, sel);
  EXPECT_EQ(c, 1);
}

TEST(Count, AnyFormsAgreeWithTheCountsWhileObjectsGo) {
  // Deleted objects ahead of live ones in every list, then the live ones
  // deleted one after another: the Any forms say what the counts say at
  // every step, for every single kind and the empty set.
  SmallNet n;
  // Inserting at the front means a search that stopped at the first item would find a deleted
  // object. The raw pointers in SmallNet stay valid, because only the owning pointers shift.
  n.Net.KnoopLijst.insert(n.Net.KnoopLijst.begin(), std::make_unique<TKnooppunt>());  // no presentation: deleted
  n.Net.TakLijst.insert(n.Net.TakLijst.begin(), std::make_unique<TKabel>());
  n.Net.SecundairLijst.insert(n.Net.SecundairLijst.begin(), std::make_unique<TSmeltVeiligheid>());
  Put<TBelasting>(n.K1->ElementLijst);  // no presentation: deleted
  // This connection has no nodes that could take it along, so a live branch remains even after
  // both nodes are deleted.
  Put<TVerbinding>(n.Net.TakLijst)->ForceUndeleted = true;
  // Compares the two families of functions on the current state of n; step ends up in the failure
  // message to show how far the deletions had come.
  auto agree = [&](const char* step) {
    int32_t c = 0;
    int32_t sel = 0;
    CountKnooppunten(n.Net, c, sel);
    EXPECT_EQ(AnyKnooppunt(n.Net), c > 0) << step;
    // Trafo does not occur in this network and the empty set matches nothing, so both cover the
    // case where the count is zero from the start.
    for (const TTakSoortSet& kinds : {MakeSoortSet({Kabel}), MakeSoortSet({Verbinding}), MakeSoortSet({Trafo}),
                                      TTakSoortSet{}}) {
      CountTakken(n.Net, kinds, c, sel);
      EXPECT_EQ(AnyTak(n.Net, kinds), c > 0) << step;
    }
    for (const TElementSoortSet& kinds : {MakeSoortSet({Belasting}), MakeSoortSet({SynGen}), TElementSoortSet{}}) {
      CountElementen(n.Net, kinds, c, sel);
      EXPECT_EQ(AnyElement(n.Net, kinds), c > 0) << step;
    }
    for (const TSecundairSoortSet& kinds :
         {MakeSoortSet({SmeltVeiligheid}), MakeSoortSet({Meetveld}), MakeSoortSet({Verklikker})}) {
      CountSecundairen(n.Net, kinds, c, sel);
      EXPECT_EQ(AnySecundair(n.Net, kinds), c > 0) << step;
    }
  };
  agree("all live");
  // Agreement alone would also hold if both sides were wrong in the same way, so a few answers are
  // fixed outright.
  EXPECT_TRUE(AnyTak(n.Net, MakeSoortSet({Kabel})));
  // This also takes the measure field, which is mounted on the cable.
  n.KabelP->Deleted = true;
  agree("cable deleted");
  EXPECT_FALSE(AnyTak(n.Net, MakeSoortSet({Kabel})));
  // The fuse goes with the load. The other fuse and the other load have no presentation, so
  // neither kind has a live object from here on.
  n.LastP->Deleted = true;
  agree("load deleted");
  SmallNet::DeleteNode(*n.K1);
  agree("first node deleted");
  SmallNet::DeleteNode(*n.K2);
  agree("every node deleted");
  EXPECT_FALSE(AnyKnooppunt(n.Net));
}

TEST(Count, OtherObjectsByTheirDeletedFlags) {
  TNetwerk net;
  // Three variants follow: one active, one deleted but active, one neither. The expected result is
  // two counted and one active, so a deleted variant adds to neither number.
  Put<TVariant>(net.VariantLijst)->Actief = true;
  auto* deletedActive = Put<TVariant>(net.VariantLijst);
  deletedActive->Deleted = true;
  deletedActive->Actief = true;
  Put<TVariant>(net.VariantLijst);
  Put<TSelectie>(net.SelectieLijst);  // empty, but not deleted
  Put<TSelectie>(net.SelectieLijst)->Deleted = true;
  Put<TScenario>(net.ScenarioLijst)->Actief = true;
  Put<TGedrag>(net.GedragLijst)->Deleted = true;
  Put<TGroei>(net.GroeiLijst);
  Put<TPatroon>(net.PatroonLijst);
  Put<TDynamischenCasus>(net.DynamischenCasusLijst);

  int32_t n = 0;
  int32_t actief = 0;
  CountVarianten(net, n, actief);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(actief, 1);
  CountScenarios(net, n, actief);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(actief, 1);
  CountSelecties(net, n);
  EXPECT_EQ(n, 1);
  CountGedragingen(net, n);
  EXPECT_EQ(n, 0);
  CountGroeien(net, n);
  EXPECT_EQ(n, 1);
  CountPatronen(net, n);
  EXPECT_EQ(n, 1);
  CountDynamischenCasussen(net, n);
  EXPECT_EQ(n, 1);

  // Rail systems and mutual couplings by their derived deletion.
  auto* live = Put<TKnooppunt>(net.KnoopLijst);
  AddPres<TKnooppuntPresentatie>(*live);
  auto* dead = Put<TKnooppunt>(net.KnoopLijst);
  // Of the two rail systems, the empty one is deleted and the other is kept by its live node,
  // which gives 1.
  Put<TRailSysteem>(net.RailsysteemLijst);  // no nodes
  Put<TRailSysteem>(net.RailsysteemLijst)->Knooppunten = {dead, live};
  CountRailSystemen(net, n);
  EXPECT_EQ(n, 1);
  auto* v1 = Put<TVerbinding>(net.TakLijst);
  auto* v2 = Put<TVerbinding>(net.TakLijst);
  v1->FirstKnoop = v1->SecKnoop = v2->FirstKnoop = live;
  // This deletes v2, and with it the coupling that names it below.
  v2->SecKnoop = dead;
  AddPres<TTakPresentatie>(*v1);
  AddPres<TTakPresentatie>(*v2);
  auto* m = Put<TMutueel>(net.MutueelLijst);
  m->Verbinding1 = v1;
  // Both sides name the same live line, which is enough for the coupling to count.
  m->Verbinding2 = v1;
  Put<TMutueel>(net.MutueelLijst)->Verbinding1 = v2;
  CountMutuelen(net, n);
  EXPECT_EQ(n, 1);
}

// ---------------------------------------------------------------------------
// Numbering

TEST(Count, GridFeedThatIsNotDeleted) {
  TKnooppunt k;
  // The node needs a live presentation, since a deleted node would make the elements on it deleted
  // too.
  k.Presentaties.push_back(std::make_unique<TKnooppuntPresentatie>());
  EXPECT_TRUE(HasNoNetvoeding(&k));
  // Links the element both ways, to the node and into its list, and gives it a live presentation.
  // The raw pointer is returned because ownership passes to the node.
  auto add = [&k](std::unique_ptr<TElement> e) {
    e->Knooppunt = &k;
    e->Presentaties.push_back(std::make_unique<TElementPresentatie>());
    TElement* result = e.get();
    k.ElementLijst.push_back(std::move(e));
    return result;
  };
  add(std::make_unique<TBelasting>());
  EXPECT_TRUE(HasNoNetvoeding(&k));
  TElement* voeding = add(std::make_unique<TNetvoeding>());
  EXPECT_FALSE(HasNoNetvoeding(&k));
  // A deleted feed counts as no feed, although it is still in the node's list.
  voeding->ForceDeleted = true;
  EXPECT_TRUE(HasNoNetvoeding(&k));
}

TEST(Numbering, EveryObjectInListOrder) {
  TNetwerk empty;
  int32_t count = -1;
  EXPECT_EQ(NumberAllObjects(empty, count), 0);
  EXPECT_EQ(count, 0);

  TNetwerk net;
  auto* k1 = Put<TKnooppunt>(net.KnoopLijst);
  auto* k2 = Put<TKnooppunt>(net.KnoopLijst);
  // Created before e1 on purpose: the numbers must follow the order of the nodes, not the order of
  // creation.
  auto* e2 = Put<TCondensator>(k2->ElementLijst);
  auto* e1 = Put<TBelasting>(k1->ElementLijst);
  auto* tak = Put<TLink>(net.TakLijst);
  tak->ForceDeleted = true;  // deleted objects are numbered too
  auto* dw = Put<TDwTrafo>(net.DwTrafoLijst);
  auto* sec = Put<TVerklikker>(net.SecundairLijst);
  auto* tekst = Put<TTekst>(net.TekstLijst);
  auto* kader = Put<TKader>(net.KaderLijst);
  auto* legenda = Put<TLegenda>(net.LegendaLijst);
  // Preset to -1 so that an object skipped by the numbering cannot pass with a leftover index.
  for (auto* o : std::initializer_list<TKetmarObject*>{k1, k2, e1, e2, tak, dw, sec, tekst, kader, legenda})
    o->AdhocIndex = -1;

  EXPECT_EQ(NumberAllObjects(net, count), 10);
  EXPECT_EQ(count, 10);
  // The elements are numbered after the branches and three-winding transformers and not directly
  // after their nodes, so e1 gets 4 and e2 gets 5. The result is one gapless run from 0 to 9 over
  // all kinds.
  const TKetmarObject* order[] = {k1, k2, tak, dw, e1, e2, sec, tekst, kader, legenda};
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(order[i]->AdhocIndex, i);
}
