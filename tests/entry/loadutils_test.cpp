/*
 * Exercises the load-time steps that turn GUIDs read from a file into pointers between network
 * objects, plus the field getters and clean-up that go with them. The resolve tests follow one
 * path: build objects, enter them in a GUID dictionary, park pairs of GUID and role on a holder,
 * run ResolveGuidReferences, then check the targets and that the parked list is gone. The
 * dictionary keeps bare addresses, while the network lists or local owners keep the objects alive.
 * Objects must therefore be entered before resolving and must outlive the lookups. Other tests
 * cover transfer trip derivation, growth warnings and the clearing of creation times.
 */
#include "entry/loadutils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/nieuw.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::NewNetwerk;
using testing::TNetwerkPtr;

// Only D1 varies, so different numbers give different GUIDs. The tests number from 1, which lets
// them check separately that EmptyGUID is not found.
TGUID G(uint32_t n) {
  TGUID g;
  g.D1 = n;
  return g;
}

// Parks (Guid, Role) on Obj the way a reader does.
void Park(TKetmarObject& Obj, uint32_t Guid, std::string Role) {
  // Goes through the text form on purpose: the GUID is written as a quoted field, parsed into the
  // field dictionary and read back under the key Ref. The role is stored as given; nothing is
  // looked up until ResolveGuidReferences runs.
  TFieldDict fields;
  ParseRecordFields("Ref:'" + GUIDToString(G(Guid)) + "'", fields);
  AddDeferredReference(Obj, fields, "Ref", std::move(Role));
}

// Slot 1 of DevObject carries the parked list between reading and resolving. Null means no pairs
// are waiting, which is the state every successful resolve must leave behind.
bool HoldsPairs(const TKetmarObject& Obj) { return Obj.DevObject[1].Parked != nullptr; }

// Hands ownership to the node's element list and returns a plain pointer for the test to use. That
// pointer is valid as long as the node keeps the element.
template <class T>
T* AddElement(TKnooppunt* K, TOwned<T> E) {
  // Taken before the move, because E no longer holds the object afterwards.
  T* e = E.get();
  e->ForceUndeleted = true;  // no presentation: counts as present all the same
  K->ElementLijst.push_back(std::move(E));
  return e;
}

// The returned pointer addresses the node itself and not its slot in the list, so adding more
// nodes later does not invalidate it.
TKnooppunt* AddKnoop(TNetwerk& N) {
  N.KnoopLijst.push_back(CreateKnooppunt(&N));
  N.KnoopLijst.back()->ForceUndeleted = true;
  return N.KnoopLijst.back().get();
}

// Branch counterpart of AddElement: the network's branch list becomes the owner and the caller
// gets a borrowed pointer. Double transformers do not go through here, they have a list of their
// own.
template <class T>
T* AddTak(TNetwerk& N, TOwned<T> Tak) {
  T* t = Tak.get();
  t->ForceUndeleted = true;
  N.TakLijst.push_back(std::move(Tak));
  return t;
}

// Same ownership rule for breakers and measure fields. The order of adding matters to the transfer
// trip tests, which compare derived lists element by element.
template <class T>
T* AddSecundair(TNetwerk& N, TOwned<T> S) {
  T* s = S.get();
  s->ForceUndeleted = true;
  N.SecundairLijst.push_back(std::move(S));
  return s;
}

// A small network whose objects are entered in a GUID dictionary.
struct LoadUtilsResolveTest : ::testing::Test {
  // Declared before Dict, so it is destroyed after it: the dictionary never outlives the objects
  // it points to.
  TNetwerkPtr N = NewNetwerk();
  TGuidDict Dict;
  TKnooppunt* K1 = nullptr;
  TKnooppunt* K2 = nullptr;

  void SetUp() override {
    // Built-in objects go in first because the first entry under a GUID wins; nothing entered
    // later can take their place. K1 and K2 then answer to G(1) and G(2) in every test of this
    // fixture.
    AddBuiltinGuidObjects(Dict);
    K1 = AddKnoop(*N);
    K2 = AddKnoop(*N);
    EnterGuidObject(Dict, G(1), K1);
    EnterGuidObject(Dict, G(2), K2);
  }
  // Makes a breaker on K1 that can be the target of a parked pair. Breakers that only hold pairs
  // need no entry and are added with AddSecundair directly.
  TVermogenSchakelaar* Schakelaar(uint32_t Guid) {
    auto* s = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), K1, 0));
    EnterGuidObject(Dict, G(Guid), s);
    return s;
  }
  // As Schakelaar, for a measure field. Being of another class, it also serves as the wrong target
  // in the tests that expect EInvalidCast.
  TMeetveld* Meetveld(uint32_t Guid) {
    auto* m = AddSecundair(*N, CreateMeetveld(N.get(), K1, 0));
    EnterGuidObject(Dict, G(Guid), m);
    return m;
  }
};

TEST(LoadUtilsGuidDictTest, BuiltinsComeFirstAndTheFirstEntryWins) {
  TGuidDict dict;
  AddBuiltinGuidObjects(dict);
  EXPECT_EQ(dict.size(), 17u);
  // A second growth object with the GUID of a built-in one. Entering it must return false, and the
  // lookup after it must still give the built-in object.
  TOwned<TGroei> eigen = CreateGroeiWithoutNetwerk();
  eigen->GUID = GeenGroei()->GUID;
  EXPECT_FALSE(EnterGuidObject(dict, eigen->GUID, eigen.get()));
  EXPECT_EQ(FindGuidObject<TGroei>(dict, GeenGroei()->GUID), GeenGroei());
  EXPECT_EQ(FindGuidObject<TGroei>(dict, G(99)), nullptr);
  // An unknown GUID gives a null pointer, but a known GUID of another class raises. Callers can
  // thus tell a missing object from a wrongly typed one.
  EXPECT_THROW(FindGuidObject<TPatroon>(dict, GeenGroei()->GUID), EInvalidCast);
}

// The dictionary grows past its first table many times; every entry stays
// findable and the first object entered under a GUID stays.
TEST(LoadUtilsGuidDictTest, GrowsAndKeepsTheFirstEntry) {
  TGuidDict dict;
  std::vector<TOwned<TGroei>> objects;
  // Numbers run from 1 while the vector starts at 0, so G(i) belongs to objects[i - 1]. G(5001) is
  // the first number left out and serves as the missing key below.
  for (uint32_t i = 1; i <= 5000; ++i) {
    objects.push_back(CreateGroeiWithoutNetwerk());
    ASSERT_TRUE(EnterGuidObject(dict, G(i), objects.back().get()));
  }
  TOwned<TGroei> later = CreateGroeiWithoutNetwerk();
  EXPECT_FALSE(EnterGuidObject(dict, G(77), later.get()));
  EXPECT_EQ(dict.size(), 5000u);
  for (uint32_t i = 1; i <= 5000; ++i) ASSERT_EQ(dict.at(G(i)), objects[i - 1].get()) << i;
  EXPECT_EQ(dict.find(G(5001)), dict.end());
  EXPECT_EQ(dict.count(EmptyGUID), 0u);
  EXPECT_THROW(dict.at(G(5001)), std::out_of_range);
  // Unlike EnterGuidObject, insert_or_assign does replace an existing entry. The size stays 5000
  // because the key was already there.
  dict.insert_or_assign(G(77), later.get());
  EXPECT_EQ(dict.at(G(77)), later.get());
  EXPECT_EQ(dict.size(), 5000u);
}

TEST(LoadUtilsSheetTest, MakesANamedSheetOnceAndFindsItLater) {
  TNetwerkPtr n = NewNetwerk();
  TGuidDict dict;
  // Two sheets exist already but are not in the dictionary. The lookup for G(7) therefore finds
  // nothing and appends a third, whose name carries its place in the list: Blad 3.
  n->SheetLijst.push_back(CreateSheet(n.get()));
  n->SheetLijst.push_back(CreateSheet(n.get()));
  TSheet* s = SheetByGuid(dict, *n, G(7));
  ASSERT_EQ(n->SheetLijst.size(), 3u);
  EXPECT_EQ(n->SheetLijst.back().get(), s);
  EXPECT_EQ(s->Naam, "Blad 3");
  EXPECT_EQ(s->Kleur, 0xF0F0F0);
  EXPECT_EQ(s->GUID, G(7));
  // The first call also entered the new sheet in the dictionary, so the same GUID now gives the
  // same sheet and the list does not grow.
  EXPECT_EQ(SheetByGuid(dict, *n, G(7)), s);
  EXPECT_EQ(n->SheetLijst.size(), 3u);
  // A GUID that names another class is no sheet.
  TOwned<TKnooppunt> k = CreateKnooppunt(n.get());
  // The node is only borrowed by the dictionary and is never added to the network; its class alone
  // is what makes the sheet lookup raise.
  EnterGuidObject(dict, G(8), k.get());
  EXPECT_THROW(SheetByGuid(dict, *n, G(8)), EInvalidCast);
}

// A table of tens of MB, whose slots are made on threads, holds what was
// entered and nothing else, also after it grew into such a table.
TEST(LoadUtilsGuidDictTest, ALargeTableHoldsEveryEntry) {
  // Four objects stand in for 600000 entries: entry i points to objects[i % 4]. This keeps the
  // test about the table and not about making objects.
  std::vector<TOwned<TGroei>> objects;
  for (int i = 0; i < 4; ++i) objects.push_back(CreateGroeiWithoutNetwerk());
  // The two rounds reach the large table by different routes: once reserved at full size before
  // the first entry, once grown step by step with entries that have to be carried over.
  for (const bool reserved : {true, false}) {
    TGuidDict dict;
    if (reserved) dict.reserve(600000);
    for (uint32_t i = 1; i <= 600000; ++i) ASSERT_TRUE(EnterGuidObject(dict, G(i), objects[i % 4].get()));
    EXPECT_EQ(dict.size(), 600000u);
    // Samples every seventh entry to save time. As 7 and 4 share no factor, the sample still meets
    // all four objects: 1, 8, 15 and 22 give remainders 1, 0, 3 and 2.
    for (uint32_t i = 1; i <= 600000; i += 7) ASSERT_EQ(dict.at(G(i)), objects[i % 4].get()) << i;
    EXPECT_EQ(dict.find(G(600001)), dict.end());
    EXPECT_EQ(dict.count(EmptyGUID), 0u);
  }
}

#if defined(NORVATH_PRODUCT_KETMAR)
// Only Ketmar nodes park references.
TEST_F(LoadUtilsResolveTest, NodeListsKeepTheirPairOrder) {
  // The two roles are parked interleaved. Each list must receive only its own role, in parked
  // order: b in one, and a, c, c in the other. A repeated pair is kept twice, and the pair with
  // unknown GUID 13 adds no entry.
  TVermogenSchakelaar* a = Schakelaar(10);
  TVermogenSchakelaar* b = Schakelaar(11);
  TVermogenSchakelaar* c = Schakelaar(12);
  Park(*K1, 10, "differentiaalbeveiligingmeeneemschakelaar");
  Park(*K1, 11, "differentiaalbeveiligingvermogenschakelaar");
  Park(*K1, 12, "differentiaalbeveiligingmeeneemschakelaar");
  Park(*K1, 12, "differentiaalbeveiligingmeeneemschakelaar");
  Park(*K1, 13, "differentiaalbeveiligingvermogenschakelaar");  // unknown GUID
  ResolveGuidReferences(Dict, *N);
  const auto& d = K1->DifferentiaalBeveiliging;
  EXPECT_EQ(d.VermogenSchakelaars, (TRefList<TVermogenSchakelaar>{b}));
  EXPECT_EQ(d.MeeneemSchakelaars, (TRefList<TVermogenSchakelaar>{a, c, c}));
  EXPECT_FALSE(HoldsPairs(*K1));
}
#endif

TEST_F(LoadUtilsResolveTest, ElementRolesSetTheirTargetsAndEveryListIsFreed) {
  TMeetveld* m1 = Meetveld(20);
  TMeetveld* m2 = Meetveld(21);
  auto* accu = AddElement(K1, CreateAccu(K1));
  // Pregelingmeetveld and PIregelingmeetveld[1] both write Meetvelden[1], so order decides. Here
  // m1 is written first and m2 replaces it; accu2 parks the same two the other way round and ends
  // with m1. Index 3 is set on its own and index 2 stays null.
  Park(*accu, 20, "Pregelingmeetveld");
  Park(*accu, 21, "PIregelingmeetveld[1]");
  Park(*accu, 20, "PIregelingmeetveld[3]");
  auto* accu2 = AddElement(K2, CreateAccu(K2));  // the same two in the other order
  Park(*accu2, 21, "PIregelingmeetveld[1]");
  Park(*accu2, 20, "Pregelingmeetveld");
  auto* gen = AddElement(K1, CreateSynGen(K1));
  // Remembers the earthing node the generator was created with, so that the check afterwards shows
  // that an unknown GUID leaves the old value alone and does not clear it.
  TKnooppunt* aarding = gen->AardingsKnooppunt;
  Park(*gen, 2, "regelknooppunt");
  Park(*gen, 21, "regelmeetveld");
  Park(*gen, 1, "meestertrafo");        // not a role of a generator
  Park(*gen, 99, "aardingsknooppunt");  // unknown GUID keeps the value
  auto* spoel = AddElement(K2, CreateSpoel(K2));
  Park(*spoel, 2, "aardingsknooppunt");
  Park(*spoel, 1, "Aardingsknooppunt");  // roles compare exactly
  auto* mot = AddElement(K2, CreateAsynMot(K2));
  Park(*mot, 1, "aardingsknooppunt");  // a kind without roles
  auto* kabel = AddTak(*N, CreateKabel(N.get(), K1, K2));
  Park(*kabel, 1, "meestertrafo");
  // A measure field resolves no role here, but its list must still be freed, like those of the
  // motor and the cable.
  Park(*m1, 1, "regelknooppunt");

  ResolveGuidReferences(Dict, *N);

  EXPECT_EQ(accu->Inverter.PIregeling.Meetvelden[1], m2);  // the later pair wins
  EXPECT_EQ(accu->Inverter.PIregeling.Meetvelden[2], nullptr);
  EXPECT_EQ(accu->Inverter.PIregeling.Meetvelden[3], m1);
  EXPECT_EQ(accu2->Inverter.PIregeling.Meetvelden[1], m1);
  EXPECT_EQ(gen->RegelKnooppunt, K2);
  EXPECT_EQ(gen->RegelMeetveld, m2);
  EXPECT_EQ(gen->AardingsKnooppunt, aarding);
  EXPECT_EQ(spoel->AardingsKnooppunt, K2);
  for (const TKetmarObject* o : std::initializer_list<const TKetmarObject*>{accu, accu2, gen, spoel, mot, kabel, m1})
    EXPECT_FALSE(HoldsPairs(*o));
}

TEST_F(LoadUtilsResolveTest, TransformersTakeTheFirstObjectUnderARepeatedGuid) {
  // Both cables claim G(30) and the second is refused. Every master reference to that GUID must
  // then lead to kabel1, for the ordinary and the double transformer alike. The target is a cable,
  // so the master role is not restricted to transformers.
  auto* kabel1 = AddTak(*N, CreateKabel(N.get(), K1, K2));
  auto* kabel2 = AddTak(*N, CreateKabel(N.get(), K1, K2));
  EXPECT_TRUE(EnterGuidObject(Dict, G(30), kabel1));
  EXPECT_FALSE(EnterGuidObject(Dict, G(30), kabel2));
  auto* trafo = AddTak(*N, CreateTrafo(N.get(), K1, K2));
  Park(*trafo, 30, "meestertrafo");
  Park(*trafo, 2, "aardingsknooppunt2");
  Park(*trafo, 1, "spanningsregelknooppunt");
  // Double transformers live in DwTrafoLijst, so this covers a separate part of the walk from the
  // branches in TakLijst.
  N->DwTrafoLijst.push_back(CreateDwTrafo(N.get(), K1, K2, K1));
  TDwTrafo* dw = N->DwTrafoLijst.back().get();
  Park(*dw, 30, "meestertrafo");
  ResolveGuidReferences(Dict, *N);
  EXPECT_EQ(trafo->SpanningsRegeling.MeesterTrafo, kabel1);
  EXPECT_EQ(trafo->AardingsKnooppunt2, K2);
  EXPECT_EQ(trafo->SpanningsRegeling.RegelKnooppunt, K1);
  EXPECT_EQ(dw->SpanningsRegeling.MeesterTrafo, kabel1);
  EXPECT_FALSE(HoldsPairs(*trafo));
  EXPECT_FALSE(HoldsPairs(*dw));
}

TEST_F(LoadUtilsResolveTest, BreakerRolesCarryTheirIndices) {
  TVermogenSchakelaar* s = Schakelaar(40);
  TVermogenSchakelaar* t = Schakelaar(41);
  TMeetveld* m = Meetveld(42);
  // One role text with the indices expected from it. Blokkeer is not used by the meeneem cases,
  // which carry a single index.
  struct Case {
    std::string Role;
    int16_t Beveiliging;
    int16_t Blokkeer;
  };
  // Each index is read on its own: an unreadable, missing or out-of-range part becomes -1 while
  // the other part keeps its value. 40000 does not fit in 16 bits and must give -1, not the
  // wrapped value -25536. The limits -32768 and 32767 themselves are accepted.
  const Case blokkeer[] = {{"blokkeerbeveiliging:2:1", 2, 1},     {"blokkeerbeveiliging:2:x", 2, -1},
                           {"blokkeerbeveiliging:y:3", -1, 3},    {"blokkeerbeveiliging:1:40000", 1, -1},
                           {"blokkeerbeveiliging:-32768:32767", -32768, 32767},
                           {"blokkeerbeveiliging", -1, -1}};
  // The same rule for one index: -40000 gives -1 and not 25536, and text with trailing characters
  // such as 1x is rejected as a whole.
  const Case meeneem[] = {{"meeneemvermogenschakelaar:3", 3, 0},
                          {"meeneemvermogenschakelaar:-40000", -1, 0},
                          {"meeneemvermogenschakelaar: 1x", -1, 0}};
  for (const Case& c : blokkeer) Park(*s, 41, c.Role);
  for (const Case& c : meeneem) Park(*s, 41, c.Role);
  Park(*s, 41, "reservevermogenschakelaar");
  // The unknown GUID must add nothing, not even a null entry: the reserve list below holds t
  // alone.
  Park(*s, 99, "reservevermogenschakelaar");
  Park(*s, 42, "differentiaalbeveiligingandermeetpunt");
  ResolveGuidReferences(Dict, *N);

  // Sizes are asserted first because the loops index both sides together. An unreadable index does
  // not drop the entry, so there is one result per parked role.
  ASSERT_EQ(s->BlokkeerBeveiligingen.size(), std::size(blokkeer));
  for (size_t i = 0; i < std::size(blokkeer); ++i) {
    SCOPED_TRACE(blokkeer[i].Role);
    EXPECT_EQ(s->BlokkeerBeveiligingen[i].BeveiligingIndex, blokkeer[i].Beveiliging);
    EXPECT_EQ(s->BlokkeerBeveiligingen[i].BlokkeerSchakelaar, t);
    EXPECT_EQ(s->BlokkeerBeveiligingen[i].BlokkeerBeveiligingIndex, blokkeer[i].Blokkeer);
  }
  ASSERT_EQ(s->MeeneemSchakelaars.size(), std::size(meeneem));
  for (size_t i = 0; i < std::size(meeneem); ++i) {
    SCOPED_TRACE(meeneem[i].Role);
    EXPECT_EQ(s->MeeneemSchakelaars[i].BeveiligingIndex, meeneem[i].Beveiliging);
    EXPECT_EQ(s->MeeneemSchakelaars[i].MeeneemSchakelaar, t);
  }
  EXPECT_EQ(s->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{t}));
  EXPECT_EQ(s->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{m}));
  EXPECT_FALSE(HoldsPairs(*s));
}

TEST_F(LoadUtilsResolveTest, AGuidOfAnotherClassRaises) {
  Meetveld(50);
  // Three wrong-class cases share this network. The parked list of a finished case is reset by
  // hand before the next, since a pair left waiting could make the following call raise for the
  // earlier reason.
  auto* bel = AddElement(K1, CreateBelasting(K1));
  Park(*bel, 50, "aardingsknooppunt");
  EXPECT_THROW(ResolveGuidReferences(Dict, *N), EInvalidCast);
  // So does a node where a measure field belongs.
  bel->DevObject[1].Parked.reset();
  auto* accu = AddElement(K1, CreateAccu(K1));
  Park(*accu, 1, "Pregelingmeetveld");
  EXPECT_THROW(ResolveGuidReferences(Dict, *N), EInvalidCast);
  accu->DevObject[1].Parked.reset();
  // A breaker entry naming a measure field raises too.
  TVermogenSchakelaar* s = Schakelaar(51);
  bel->DevObject[1].Parked.reset();
  Park(*s, 50, "reservevermogenschakelaar");
  EXPECT_THROW(ResolveGuidReferences(Dict, *N), EInvalidCast);
}

// A network large enough to be resolved in pieces on threads gives what one
// walk gives: every object its own targets, in its pairs' order, every list
// freed; a GUID of another class raises, late in the walk as well.
TEST_F(LoadUtilsResolveTest, ALargeNetworkIsResolvedInPiecesAsInOneWalk) {
  TMeetveld* m1 = Meetveld(20);
  TMeetveld* m2 = Meetveld(21);
  TVermogenSchakelaar* s = Schakelaar(22);
  std::vector<TAccu*> accus;
  std::vector<TKabel*> kabels;
  for (int i = 0; i < 20000; ++i) {
    TKnooppunt* k = AddKnoop(*N);
    accus.push_back(AddElement(k, CreateAccu(k)));
    // Two pairs aim at the same slot and the second decides. For i = 1 the order is m2 then m1,
    // for i = 6 it is m1 then m2, so the outcome depends only on i % 3. Pairs applied out of order
    // would show up as a wrong target.
    Park(*accus.back(), i % 2 ? 21 : 20, "PIregelingmeetveld[1]");
    Park(*accus.back(), i % 3 ? 20 : 21, "PIregelingmeetveld[1]");  // the later pair wins
    kabels.push_back(AddTak(*N, CreateKabel(N.get(), K1, k)));
    // Not a role a cable acts on; it is parked to check that lists without any effect are freed
    // too.
    Park(*kabels.back(), 1, "meestertrafo");
  }
  std::vector<TVermogenSchakelaar*> schakelaars;
  for (int i = 0; i < 4000; ++i) {
    // These breakers only hold pairs and all point to the one entered breaker s, so many holders
    // share a single target.
    schakelaars.push_back(AddSecundair(*N, CreateVermogenSchakelaar(N.get(), K1, 0)));
    Park(*schakelaars.back(), 22, "reservevermogenschakelaar");
  }
  ResolveGuidReferences(Dict, *N);
  // Every round added one battery and one cable, so one index serves both vectors.
  for (size_t i = 0; i < accus.size(); ++i) {
    ASSERT_EQ(accus[i]->Inverter.PIregeling.Meetvelden[1], i % 3 ? m1 : m2) << i;
    ASSERT_FALSE(HoldsPairs(*accus[i])) << i;
    ASSERT_FALSE(HoldsPairs(*kabels[i])) << i;
  }
  for (TVermogenSchakelaar* r : schakelaars) {
    ASSERT_EQ(r->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{s}));
    ASSERT_FALSE(HoldsPairs(*r));
  }

  // All earlier lists are gone, so this is the only pair in the second run. Its holder sits close
  // to the end of the 20000 nodes, and the slot must still be null after the raise.
  Park(*accus[19990], 22, "PIregelingmeetveld[2]");  // a breaker where a measure field belongs
  EXPECT_THROW(ResolveGuidReferences(Dict, *N), EInvalidCast);
  EXPECT_EQ(accus[19990]->Inverter.PIregeling.Meetvelden[2], nullptr);
}

// The measure fields of a load's PI control are a Ketmar role; a Dorv load
// has none and passes the pairs by. In both, the earthing node stays, nothing
// raises and the list goes.
TEST_F(LoadUtilsResolveTest, LoadMeasureFieldPairsAreTheProducts) {
  // Used only in the Ketmar checks at the end, so in the other product the variable would
  // otherwise be reported as unused.
  [[maybe_unused]] TMeetveld* m = Meetveld(70);
  auto* bel = AddElement(K1, CreateBelasting(K1));
  // Set beforehand so that a measure field pair wrongly treated as an earthing node would be
  // noticed.
  bel->AardingsKnooppunt = K2;
  Park(*bel, 70, "PIregelingmeetveld[1]");
  Park(*bel, 70, "PIregelingmeetveld[3]");
  EXPECT_NO_THROW(ResolveGuidReferences(Dict, *N));
  EXPECT_EQ(bel->AardingsKnooppunt, K2);
  EXPECT_FALSE(HoldsPairs(*bel));
#if defined(NORVATH_PRODUCT_KETMAR)
  EXPECT_EQ(bel->PIregeling.Meetvelden[1], m);
  EXPECT_EQ(bel->PIregeling.Meetvelden[2], nullptr);
  EXPECT_EQ(bel->PIregeling.Meetvelden[3], m);
#endif
}

TEST_F(LoadUtilsResolveTest, TheEmptyGuidNeverNamesAnObject) {
  // The presentations keep a shared sheet under the empty GUID.
  TSheet* gedeeld = SheetByGuid(Dict, *N, EmptyGUID);
  // The shared sheet is really in the dictionary: asking again gives the same one. A resolve step
  // that looked up the empty GUID would therefore find a sheet where a node is expected.
  EXPECT_EQ(SheetByGuid(Dict, *N, EmptyGUID), gedeeld);
  auto* bel = AddElement(K1, CreateBelasting(K1));
  TFieldDict fields;
  // Three ways of naming no object: an empty GUID, text that is not a GUID, and below a key absent
  // from the fields. All three must pass quietly and leave the earthing node null.
  ParseRecordFields("Leeg:'{00000000-0000-0000-0000-000000000000}' Fout:abc", fields);
  for (const char* key : {"Leeg", "Fout"}) AddDeferredReference(*bel, fields, key, "aardingsknooppunt");
  AddDeferredReference(*bel, fields, "Ontbreekt", "aardingsknooppunt");
  // Makes sure there is something to resolve; without a parked list the checks after it would pass
  // without testing anything.
  ASSERT_TRUE(HoldsPairs(*bel));
  // A transformer whose control node is the empty GUID: the shared sheet is
  // not looked up, so nothing raises and the control node stays nil.
  auto* trafo = AddTak(*N, CreateTrafo(N.get(), K1, K2));
  AddDeferredReference(*trafo, fields, "Leeg", "spanningsregelknooppunt");
  EXPECT_NO_THROW(ResolveGuidReferences(Dict, *N));
  EXPECT_EQ(bel->AardingsKnooppunt, nullptr);
  EXPECT_EQ(trafo->SpanningsRegeling.RegelKnooppunt, nullptr);
  EXPECT_FALSE(HoldsPairs(*bel));
  EXPECT_FALSE(HoldsPairs(*trafo));

  // Starts from K2 and not from null, to show that the getter leaves the caller's value as it was
  // in all three cases.
  TKnooppunt* k = K2;
  for (const char* key : {"Leeg", "Fout", "Ontbreekt"}) {
    EXPECT_NO_THROW(DictionaryUtils::TryGetKnooppunt(fields, key, k, Dict));
    EXPECT_EQ(k, K2);
  }
}

TEST_F(LoadUtilsResolveTest, TryGetKnooppuntByGuid) {
  auto* kabel = AddTak(*N, CreateKabel(N.get(), K1, K2));
  EnterGuidObject(Dict, G(60), kabel);
  TFieldDict fields;
  ParseRecordFields("Knoop:'" + GUIDToString(G(2)) + "' Onbekend:'" + GUIDToString(G(61)) + "' Kabel:'" +
                        GUIDToString(G(60)) + "'",
                    fields);
  TKnooppunt* k = K1;
  // The key is knoop while the field was written as Knoop: field names match regardless of case,
  // unlike the roles of parked pairs. Starting from K1 makes the change to K2 visible.
  DictionaryUtils::TryGetKnooppunt(fields, "knoop", k, Dict);
  EXPECT_EQ(k, K2);
  // G(61) is well formed but not entered, so k keeps the K2 of the previous call. The cable's GUID
  // is entered under another class and raises.
  DictionaryUtils::TryGetKnooppunt(fields, "Onbekend", k, Dict);
  EXPECT_EQ(k, K2);
  EXPECT_THROW(DictionaryUtils::TryGetKnooppunt(fields, "Kabel", k, Dict), EInvalidCast);
}

TEST(LoadUtilsGetterTest, ModelDependentGetters) {
  TFieldDict f;
  ParseRecordFields("X:19 Y:-30 Bad:abc Sym:12 St:11 Sch:yn Opg:258 Neg:-1 Big:99999999999", f);
  bool error = false;
  int32_t x = 5;
  // Coordinates snap to multiples of 20: 19 becomes 20, and -30, halfway between -20 and -40,
  // becomes -40. A missing field leaves both x and the error flag unchanged, while unreadable text
  // sets the flag.
  DictionaryUtils::TryGetGridInt(f, "X", x, error);
  EXPECT_EQ(x, 20);
  DictionaryUtils::TryGetGridInt(f, "Y", x, error);
  EXPECT_EQ(x, -40);
  DictionaryUtils::TryGetGridInt(f, "Missing", x, error);
  EXPECT_EQ(x, -40);
  EXPECT_FALSE(error);
  DictionaryUtils::TryGetGridInt(f, "Bad", x, error);
  EXPECT_TRUE(error);

  // One flag is shared by successive calls, so it is cleared here to make sure that what is seen
  // next comes from the symbol getter.
  error = false;
  TKnooppuntSymbool sym = ksDichteCirkel;
  DictionaryUtils::TryGetKnooppuntSymbool(f, "Sym", sym, error);
  EXPECT_EQ(sym, ksOpenCirkel);
  EXPECT_FALSE(error);
  DictionaryUtils::TryGetKnooppuntSymbool(f, "Bad", sym, error);
  EXPECT_TRUE(error);
  error = false;
  TSpecialTrafoSoort st = stGeen;
  DictionaryUtils::TryGetSpecialTrafoSoort(f, "St", st, error);
  EXPECT_EQ(st, stBooster);
  EXPECT_FALSE(error);
  // 99999999999 is beyond 32 bits and counts as an error, not as a truncated number.
  DictionaryUtils::TryGetSpecialTrafoSoort(f, "Big", st, error);
  EXPECT_TRUE(error);

  TSchakeling sch = sD;
  DictionaryUtils::TryGetSchakeling(f, "Missing", sch);
  EXPECT_EQ(sch, sD);
  // The field holds yn in lower case and still gives sYN. The missing key before it left sD in
  // place.
  DictionaryUtils::TryGetSchakeling(f, "Sch", sch);
  EXPECT_EQ(sch, sYN);

  struct Case {
    const char* Key;
    uint8_t Expected;
  };
  // These getters keep only the low byte of a readable number: 258 becomes 2 and -1 becomes 255.
  // Big does not fit in 32 bits and is treated as unreadable, so the starting value 7 stays; its
  // low byte would have been 255.
  for (const Case& c : {Case{"Opg", 2}, Case{"Neg", 255}, Case{"Bad", 7}, Case{"Big", 7}, Case{"Missing", 7}}) {
    SCOPED_TRACE(c.Key);
    auto opgave = static_cast<TWindturbineOpgave>(7);
    auto soort = static_cast<TKaderSoort>(7);
    DictionaryUtils::TryGetWindturbineOpgave(f, c.Key, opgave);
    DictionaryUtils::TryGetKaderSoort(f, c.Key, soort);
    EXPECT_EQ(static_cast<uint8_t>(opgave), c.Expected);
    EXPECT_EQ(static_cast<uint8_t>(soort), c.Expected);
  }
}

// Transfer trip by side. The group numbers set below are the ones the group
// determination gives this network: K1 and cable C (cut by P at its side 2)
// form group 1, K2 with its loads group 2, K3 with its load group 3.
struct LoadUtilsMeeneemTest : ::testing::Test {
  TNetwerkPtr N = NewNetwerk();
  TVermogenSchakelaar* P = nullptr;
  TVermogenSchakelaar* Q0 = nullptr;
  TVermogenSchakelaar* Q1 = nullptr;
  TVermogenSchakelaar* Q2 = nullptr;
  TVermogenSchakelaar* Q3 = nullptr;

  void SetUp() override {
    TKnooppunt* k1 = AddKnoop(*N);
    TKnooppunt* k2 = AddKnoop(*N);
    TKnooppunt* k3 = AddKnoop(*N);
    auto* c = AddTak(*N, CreateKabel(N.get(), k1, k2));
    auto* l2 = AddElement(k2, CreateBelasting(k2));
    auto* l2b = AddElement(k2, CreateBelasting(k2));
    auto* l3 = AddElement(k3, CreateBelasting(k3));
    // Set by hand to the numbers the derivation is expected to find, so that the groups are the
    // same whether or not they are determined anew.
    k1->GroepInt = c->GroepInt = 1;
    k2->GroepInt = l2->GroepInt = l2b->GroepInt = 2;
    k3->GroepInt = l3->GroepInt = 3;
    // P cuts the cable at side 2, between groups 1 and 2. Q0 lies on the cable's other side in
    // group 1, Q1 and Q2 on the loads of group 2, and Q3 in group 3, which P does not touch.
    P = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), c, 2));
    P->Stroom1.Aanwezig = P->Stroom1.Actief = true;
    Q0 = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), c, 1));
    Q1 = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), l2, 1));
    Q2 = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), l2b, 1));
    Q3 = AddSecundair(*N, CreateVermogenSchakelaar(N.get(), l3, 1));
  }
};

TEST_F(LoadUtilsMeeneemTest, SideValueChoosesTheGroups) {
  struct Case {
    int32_t Kant;
    TRefList<TVermogenSchakelaar> Expected;
  };
  // The side value is parked in DevInt[1]: 1 takes the group on the cable's side, -1 the group
  // beyond P, 0 both, and 2 neither. P itself and Q3 are absent from every result.
  const Case cases[] = {{-1, {Q1, Q2}}, {0, {Q0, Q1, Q2}}, {1, {Q0}}, {2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kant);
    // The derivation fills the list and resets the side value, so each case has to set up its
    // input afresh.
    P->Meeneem = true;
    P->MeeneemSchakelaars.clear();
    P->DevInt[1] = c.Kant;
    // Q3 has a side value but no transfer trip of its own; the value must be cleared all the same.
    Q3->DevInt[1] = 1;
    DeriveMeeneemSchakelaars(*N);
    TRefList<TVermogenSchakelaar> got;
    for (const TMeeneemSchakelaar& m : P->MeeneemSchakelaars) {
      EXPECT_EQ(m.BeveiligingIndex, 0);
      got.push_back(m.MeeneemSchakelaar);
    }
    // Compares order as well as content: the targets come in the order in which the breakers were
    // added to the network.
    EXPECT_EQ(got, c.Expected);
    EXPECT_EQ(P->DevInt[1], 0);
    EXPECT_EQ(Q3->DevInt[1], 0);
    EXPECT_TRUE(Q1->MeeneemSchakelaars.empty());
  }
}

TEST_F(LoadUtilsMeeneemTest, WithoutTransferTripNothingIsNumbered) {
  // A number the group determination would not give this node. If it survives, no numbering took
  // place, because no breaker here has Meeneem set. The leftover side value on Q1 is cleared even
  // so.
  N->KnoopLijst[0]->GroepInt = 77;
  Q1->DevInt[1] = -1;
  DeriveMeeneemSchakelaars(*N);
  EXPECT_EQ(N->KnoopLijst[0]->GroepInt, 77);
  EXPECT_EQ(Q1->DevInt[1], 0);
  EXPECT_TRUE(Q1->MeeneemSchakelaars.empty());
}

TEST(LoadUtilsPostReadTest, GrowthStartWarning) {
  TNetwerkPtr n = NewNetwerk();
  TKnooppunt* k = AddKnoop(*n);
  TOwned<TGroei> afwijkend = CreateGroeiWithoutNetwerk();
  // Only the first scaling value counts: 0.9 differs from 1, while the 1.1 in second place below
  // does not matter. A growth without values set does not count as different.
  afwijkend->Schaling = {0.9, 1.0};
  TOwned<TGroei> leeg = CreateGroeiWithoutNetwerk();
  TOwned<TGroei> een = CreateGroeiWithoutNetwerk();
  een->Schaling = {1.0, 1.1};
  EXPECT_TRUE(GroeiStartScalingDiffers(*afwijkend));
  EXPECT_FALSE(GroeiStartScalingDiffers(*leeg));
  EXPECT_FALSE(GroeiStartScalingDiffers(*een));

  for (TGroei* g : {een.get(), leeg.get()}) AddElement(k, CreateBelasting(k))->Groei = g;
  auto* tb = AddElement(k, CreateTrafoBel(k));
  // A transformer load carries three growths. All start at a scaling of 1 here, so the first run
  // must stay silent.
  tb->Belasting.Groei = tb->Opwekking.Groei = tb->PV.Groei = een.get();
  TStringList warnings;
  WarnGroeiStartScaling(*n, warnings);
  EXPECT_TRUE(warnings.empty());

  // Three loads share the growth; a deleted one counts too.
  for (int i = 0; i < 3; ++i) AddElement(k, CreateBelasting(k))->Groei = afwijkend.get();
  k->ElementLijst.back()->VariantDeleted = true;
  // Two of the three parts now use the differing growth, yet the element counts once: three loads
  // plus this one make the 4 in the message. Counting by part would give 5.
  tb->Opwekking.Groei = afwijkend.get();
  tb->PV.Groei = afwijkend.get();
  WarnGroeiStartScaling(*n, warnings);
  ASSERT_EQ(warnings.size(), 2u);
  // The two escaped bytes are the UTF-8 form of one accented letter. The letter l may follow
  // directly because it is not a hexadecimal digit; a letter from a to f would be read as part of
  // the escape.
  EXPECT_EQ(warnings[0], "De initi\xC3\xABle schaling (jaar 0) van de groei was niet gelijk aan 1 voor 4 belastingen.");
  EXPECT_EQ(warnings[1], "Nu is het kiezen van de eerste datum noodzakelijk om deze schaling toe te passen.");
}

TEST(LoadUtilsPostReadTest, ClearCreatietijdenClearsTheListedKinds) {
  TNetwerkPtr n = NewNetwerk();
  TKnooppunt* k = AddKnoop(*n);
  auto* bel = AddElement(k, CreateBelasting(k));
  auto* kabel = AddTak(*n, CreateKabel(n.get(), k, k));
  auto* s = AddSecundair(*n, CreateVermogenSchakelaar(n.get(), kabel, 1));
  n->KaderLijst.push_back(CreateKader(n.get()));
  n->SheetLijst.push_back(CreateSheet(n.get()));
  // A value other than zero, so that the clearing can be seen. One object of each checked kind
  // takes part: node, element, branch, secondary object and frame.
  for (TKetmarObject* o : std::initializer_list<TKetmarObject*>{k, bel, kabel, s, n->KaderLijst[0].get()})
    o->Creatietijd = 5;
  ClearCreatietijden(*n);
  for (TKetmarObject* o : std::initializer_list<TKetmarObject*>{k, bel, kabel, s, n->KaderLijst[0].get()})
    EXPECT_EQ(o->Creatietijd, 0);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
