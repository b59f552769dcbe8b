/*
 * Tests MakeGUIDsUnique, which walks a network's objects in a fixed order, lets the first holder
 * keep a GUID and renews later ones. The GUIDRepair fixture routes GUID creation through a
 * scripted seam, so replacements are predictable. Tests fill the network's lists with small
 * numbered GUIDs, run the repair and compare GUIDs and the notes left in Bijzonderheden. Since new
 * GUIDs are handed out in walk order, their numbers also reveal that order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/GUIDutils.h"
#include "model/data.h"
#include "platform/guid.h"
#include "platform/seam.h"

using namespace norvath;

namespace {

// Just D1 varies, so equal arguments give equal GUIDs. Guid(0) still has D3 set and therefore
// differs from EmptyGUID; tests that need the empty one assign it explicitly.
TGUID Guid(uint32_t d1) {
  TGUID g;
  g.D1 = d1;
  g.D3 = 0x4000;
  return g;
}

// Hands out GUIDs from a script first, then counts up from 0xF0000000.
class TScriptedGUIDSeam : public TPlatformSeam {
 public:
  std::vector<TGUID> Script;

  // The clock and the random number are constant, so results depend on nothing but the GUID
  // sequence.
  TDateTime Now() override { return 45000; }
  TGUID NewGUID() override {
    if (next_ < Script.size()) return Script[next_++];
    // Counted up before use, so the first unscripted GUID is 0xF0000001. Scripted ones do not
    // advance the counter.
    return Guid(0xF0000000u + ++count_);
  }
  int32_t Random(int32_t) override { return 0; }

 private:
  size_t next_ = 0;
  uint32_t count_ = 0;
};

// Builds the expected note from the old GUID. One test compares it with literal text, so a change
// in the formatting cannot slip through on both sides at once.
std::string Note(const TGUID& old) { return "voorheen=" + GUIDToString(old); }

class GUIDRepair : public ::testing::Test {
 protected:
  TKnooppunt* AddKnooppunt(uint32_t d1) {
    net.KnoopLijst.push_back(std::make_unique<TKnooppunt>());
    net.KnoopLijst.back()->GUID = Guid(d1);
    return net.KnoopLijst.back().get();
  }
  TBelasting* AddBelasting(TKnooppunt* k, uint32_t d1) {
    auto e = std::make_unique<TBelasting>();
    e->GUID = Guid(d1);
    e->Knooppunt = k;
    k->ElementLijst.push_back(std::move(e));
    // The node's list holds elements by their base class, so the concrete type has to be recovered
    // by a checked cast.
    return CheckedCast<TBelasting>(k->ElementLijst.back().get());
  }
  // For lists whose item type is a base of T, such as cables among the branches; Add below serves
  // lists that hold T itself.
  template <class T, class Base>
  T* AddTo(TOwnedList<Base>& list, uint32_t d1) {
    auto obj = std::make_unique<T>();
    obj->GUID = Guid(d1);
    T* result = obj.get();
    list.push_back(std::move(obj));
    return result;
  }
  template <class T>
  T* Add(TOwnedList<T>& list, uint32_t d1) {
    list.push_back(std::make_unique<T>());
    list.back()->GUID = Guid(d1);
    return list.back().get();
  }

  // Must be declared before use, which is bound to it. Members are destroyed in reverse order, so
  // the seam also outlives the override.
  TScriptedGUIDSeam seam;
  TSeamOverride use{seam};
  TNetwerk net;
};

}  // namespace

TEST_F(GUIDRepair, DistinctGUIDsStayAsTheyAre) {
  TKnooppunt* k = AddKnooppunt(1);
  TBelasting* b = AddBelasting(k, 2);
  TKabel* kabel = AddTo<TKabel>(net.TakLijst, 3);
  TTekst* tekst = Add(net.TekstLijst, 4);
  TSheet* sheet = Add(net.SheetLijst, 5);
  MakeGUIDsUnique(&net);
  EXPECT_EQ(k->GUID, Guid(1));
  EXPECT_EQ(b->GUID, Guid(2));
  EXPECT_EQ(kabel->GUID, Guid(3));
  EXPECT_EQ(tekst->GUID, Guid(4));
  EXPECT_EQ(sheet->GUID, Guid(5));
  EXPECT_TRUE(k->Bijzonderheden.empty());
  EXPECT_TRUE(b->Bijzonderheden.empty());
  EXPECT_TRUE(kabel->Bijzonderheden.empty());
}

TEST_F(GUIDRepair, LaterHoldersOfATakenGUIDGetANewOneAndANote) {
  TKnooppunt* k1 = AddKnooppunt(1);
  TBelasting* b = AddBelasting(k1, 1);  // same as its own node: the node comes first
  TKnooppunt* k2 = AddKnooppunt(1);
  k2->Bijzonderheden = {"ID=7"};
  TKabel* kabel = AddTo<TKabel>(net.TakLijst, 1);  // branches are walked after the nodes
  TMeetveld* meetveld = AddTo<TMeetveld>(net.SecundairLijst, 1);
  TKader* kader = Add(net.KaderLijst, 1);

  // Six objects hold Guid(1). k1 is met first and keeps it; the load, k2, the cable, the field and
  // the frame then draw 0xF0000001 to 0xF0000005 in that order.
  MakeGUIDsUnique(&net);
  EXPECT_EQ(k1->GUID, Guid(1));
  EXPECT_TRUE(k1->Bijzonderheden.empty());
  EXPECT_EQ(b->GUID, Guid(0xF0000001));
  EXPECT_EQ(k2->GUID, Guid(0xF0000002));
  EXPECT_EQ(kabel->GUID, Guid(0xF0000003));
  EXPECT_EQ(meetveld->GUID, Guid(0xF0000004));
  EXPECT_EQ(kader->GUID, Guid(0xF0000005));
  const std::string note = "voorheen={00000001-0000-4000-0000-000000000000}";
  EXPECT_EQ(Note(Guid(1)), note);
  EXPECT_EQ(b->Bijzonderheden, TStringList{note});
  // The note is appended, and particulars that were already there stay in front.
  EXPECT_EQ(k2->Bijzonderheden, (TStringList{"ID=7", note}));
  EXPECT_EQ(kabel->Bijzonderheden, TStringList{note});
  EXPECT_EQ(meetveld->Bijzonderheden, TStringList{note});
  EXPECT_EQ(kader->Bijzonderheden, TStringList{note});
}

TEST_F(GUIDRepair, EmptyGUIDIsAlwaysReplaced) {
  TKnooppunt* k = AddKnooppunt(1);
  TBelasting* b = AddBelasting(k, 0);
  // Replaces the placeholder number given above. This load is the sole holder of the empty GUID,
  // so it is renewed for being empty and not for being a repeat.
  b->GUID = EmptyGUID;
  MakeGUIDsUnique(&net);
  EXPECT_FALSE(b->GUID.IsEmpty());
  EXPECT_EQ(b->Bijzonderheden, TStringList{"voorheen={00000000-0000-0000-0000-000000000000}"});
}

TEST_F(GUIDRepair, ObjectsWithoutParticularsGetNoNote) {
  // The node is walked before the four objects below, so it keeps Guid(1) and all of them must
  // change.
  AddKnooppunt(1);
  TTekst* tekst = Add(net.TekstLijst, 1);
  TLegenda* legenda = Add(net.LegendaLijst, 1);
  TSheet* sheet = Add(net.SheetLijst, 1);
  TRailSysteem* rail = Add(net.RailsysteemLijst, 1);
  MakeGUIDsUnique(&net);
  for (const TGUID& g : {tekst->GUID, legenda->GUID, sheet->GUID, rail->GUID}) EXPECT_NE(g, Guid(1));
  // The text fields these classes do have must not receive the note instead.
  EXPECT_TRUE(tekst->Tekst.empty());
  EXPECT_TRUE(sheet->Commentaar.empty());
}

TEST_F(GUIDRepair, BuiltInGUIDsAreTakenAndTheBuiltInsKeepThem) {
  // A copy, so that a change to the built-in object itself would show in the later comparison.
  const TGUID defaultGedrag = DefaultGedrag()->GUID;
  TGedrag* gedrag = Add(net.GedragLijst, 0);
  gedrag->GUID = defaultGedrag;
  TPatroon* patroon = Add(net.PatroonLijst, 0);
  patroon->GUID = AvondPatroon()->GUID;
  TKnooppunt* k = AddKnooppunt(0);
  // A node colliding with a built-in growth: taken GUIDs are compared across kinds of object, not
  // per list.
  k->GUID = TeVerlatenAnderhalfProcentGroei()->GUID;
  MakeGUIDsUnique(&net);
  EXPECT_NE(gedrag->GUID, defaultGedrag);
  EXPECT_EQ(DefaultGedrag()->GUID, defaultGedrag);
  EXPECT_NE(patroon->GUID, AvondPatroon()->GUID);
  EXPECT_NE(k->GUID, TeVerlatenAnderhalfProcentGroei()->GUID);
  EXPECT_EQ(k->Bijzonderheden, TStringList{"voorheen={F97BCFEA-8155-4E60-A69E-A501B005D5A2}"});
}

TEST_F(GUIDRepair, WalkOrderDecidesWhoKeepsIt) {
  // Behaviours, growths and profiles come before the nodes; sheets before rail systems.
  TGroei* groei = Add(net.GroeiLijst, 9);
  TKnooppunt* k = AddKnooppunt(9);
  TSheet* sheet = Add(net.SheetLijst, 8);
  TRailSysteem* rail = Add(net.RailsysteemLijst, 8);
  // Added last and still the one that keeps Guid(8): the order of the lists in the walk decides,
  // not the order of creation.
  TDwTrafo* dw = Add(net.DwTrafoLijst, 8);  // three-winding transformers come before sheets
  // Not examined: the network's own GUIDs and the selections.
  net.GUID = Guid(9);
  net.Staat = Guid(9);
  // Shares Guid(9) with the growth and the network. The growth keeps its GUID all the same, so
  // GUIDs outside the walk neither change nor count as taken.
  TSelectie* selectie = Add(net.SelectieLijst, 9);
  MakeGUIDsUnique(&net);
  EXPECT_EQ(groei->GUID, Guid(9));
  EXPECT_NE(k->GUID, Guid(9));
  EXPECT_EQ(dw->GUID, Guid(8));
  EXPECT_NE(sheet->GUID, Guid(8));
  EXPECT_NE(rail->GUID, Guid(8));
  EXPECT_NE(sheet->GUID, rail->GUID);
  EXPECT_EQ(net.GUID, Guid(9));
  EXPECT_EQ(net.Staat, Guid(9));
  EXPECT_EQ(selectie->GUID, Guid(9));
}

TEST_F(GUIDRepair, ASecondRepairChangesNothing) {
  TKnooppunt* k1 = AddKnooppunt(1);
  AddBelasting(k1, 1);
  // An empty GUID beside the repeats, so both reasons for renewal have been dealt with before the
  // second run.
  AddKnooppunt(0)->GUID = EmptyGUID;
  Add(net.TekstLijst, 1);
  Add(net.SheetLijst, 1);
  MakeGUIDsUnique(&net);

  // Snapshot after the first repair. Notes are recorded too, because a second run that appended
  // another note would leave the GUIDs equal.
  std::vector<TGUID> before;
  std::vector<TStringList> notes;
  for (const auto& k : net.KnoopLijst) {
    before.push_back(k->GUID);
    notes.push_back(k->Bijzonderheden);
    for (const auto& e : k->ElementLijst) {
      before.push_back(e->GUID);
      notes.push_back(e->Bijzonderheden);
    }
  }
  before.push_back(net.TekstLijst[0]->GUID);
  before.push_back(net.SheetLijst[0]->GUID);

  MakeGUIDsUnique(&net);
  std::vector<TGUID> after;
  std::vector<TStringList> notesAfter;
  for (const auto& k : net.KnoopLijst) {
    after.push_back(k->GUID);
    notesAfter.push_back(k->Bijzonderheden);
    for (const auto& e : k->ElementLijst) {
      after.push_back(e->GUID);
      notesAfter.push_back(e->Bijzonderheden);
    }
  }
  after.push_back(net.TekstLijst[0]->GUID);
  after.push_back(net.SheetLijst[0]->GUID);
  EXPECT_EQ(after, before);
  EXPECT_EQ(notesAfter, notes);
}

TEST_F(GUIDRepair, AFreshGUIDThatIsAlreadyTakenIsDrawnAgain) {
  // The generator first repeats a GUID the walk has already met.
  TKnooppunt* k1 = AddKnooppunt(1);
  TKnooppunt* k2 = AddKnooppunt(1);
  // Both scripted draws must be rejected, the first as taken and the second as empty, which leaves
  // the counter's first value for k2. The note names the GUID k2 had, not the rejected draws.
  seam.Script = {Guid(1), EmptyGUID};
  MakeGUIDsUnique(&net);
  EXPECT_EQ(k1->GUID, Guid(1));
  EXPECT_EQ(k2->GUID, Guid(0xF0000001));
  EXPECT_EQ(k2->Bijzonderheden, TStringList{Note(Guid(1))});
}

// A network far longer than the walk looks ahead, with an empty place in the
// node list and repeats everywhere: the first holder in walk order keeps each
// GUID, every later one gets the next fresh GUID and a note, in walk order.
TEST_F(GUIDRepair, ALongWalkRenewsEveryLaterHolderInWalkOrder) {
  // Points into the live objects, which stay in place while the lists grow. Given keeps the
  // original number, since the repair overwrites the GUID.
  struct THolder {
    TGUID* Guid;
    TStringList* Notes;
    uint32_t Given;
  };
  std::vector<THolder> order;  // the walk order
  for (uint32_t i = 0; i < 60; ++i) {
    // The empty place is not added to order: the walk must step over it without drawing a GUID.
    if (i == 25) net.KnoopLijst.push_back(nullptr);
    TKnooppunt* k = AddKnooppunt(1 + i % 7);
    order.push_back({&k->GUID, &k->Bijzonderheden, 1 + i % 7});
    // Loads follow directly after their own node, as in the walk. Nodes get 0, 1 or 2 of them by
    // turns, which makes 60 loads on 60 nodes.
    for (uint32_t e = 0; e < i % 3; ++e) {
      TBelasting* b = AddBelasting(k, 1 + (i + e) % 11);
      order.push_back({&b->GUID, &b->Bijzonderheden, 1 + (i + e) % 11});
    }
  }
  // Branches come after all nodes and use numbers 20 to 24, apart from the 1 to 11 of nodes and
  // loads.
  for (uint32_t i = 0; i < 40; ++i) {
    TKabel* kabel = AddTo<TKabel>(net.TakLijst, 20 + i % 5);
    order.push_back({&kabel->GUID, &kabel->Bijzonderheden, 20 + i % 5});
  }
  MakeGUIDsUnique(&net);

  // Replays the rule independently: a number seen for the first time must be kept without a note,
  // a repeat must have the next fresh GUID. Indexed by Given, which is at most 24 here.
  std::vector<bool> met(32, false);
  uint32_t fresh = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    if (!met[order[i].Given]) {
      met[order[i].Given] = true;
      EXPECT_EQ(*order[i].Guid, Guid(order[i].Given));
      EXPECT_TRUE(order[i].Notes->empty());
    } else {
      EXPECT_EQ(*order[i].Guid, Guid(0xF0000000u + ++fresh));
      EXPECT_EQ(*order[i].Notes, TStringList{Note(Guid(order[i].Given))});
    }
  }
  // Ensures the data really repeats. There are 160 holders and 16 distinct numbers, 11 among nodes
  // and loads and 5 among cables, so 144 are renewed.
  EXPECT_GT(fresh, 80u);
}
