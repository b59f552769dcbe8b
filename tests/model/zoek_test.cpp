/*
 * Checks the lookups that find a network's objects by number, by name, by kind and sub-number, or
 * by sheet. Each test builds its own small model in memory, fills the lists through the Put
 * helpers or a local lambda, and compares the pointer a lookup returns with the one kept from the
 * filling. Comparing pointers rather than contents matters here, because many objects share a
 * number or name on purpose and only identity tells which was chosen. Built-in behaviours, growths
 * and patterns come from accessor functions and are not in the network's lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data.h"
#include "model/ketmarobjectutils.h"
#include "model/zoek.h"

using namespace norvath;

namespace {

// The list owns the new object through its unique_ptr. The pointer returned is only borrowed: it
// stays good while the list grows, since the object itself does not move, and ends with the list.
template <class T, class TList>
T* Put(TList& Lijst) {
  auto obj = std::make_unique<T>();
  // Taken before the move, after which obj is null.
  T* raw = obj.get();
  Lijst.push_back(std::move(obj));
  return raw;
}

// Duplicate numbers are accepted without a check, which the tests use to see which of two equals
// is found.
template <class T, class TList>
T* PutNr(TList& Lijst, int32_t Nr, bool Deleted = false) {
  T* obj = Put<T>(Lijst);
  obj->Nr = Nr;
  obj->Deleted = Deleted;
  return obj;
}

template <class T, class TList>
T* PutNaam(TList& Lijst, const std::string& Naam, bool Deleted = false) {
  T* obj = Put<T>(Lijst);
  obj->Naam = Naam;
  obj->Deleted = Deleted;
  return obj;
}

}  // namespace

// The lists are filled in the order 0, -1, -6, -7, -15, so index 2 holds -6, index 3 holds -7 and
// index 4 holds -15. The expected pointers below depend on that order.
TEST(Zoek, BuiltInNumbersComeFirst) {
  TNetwerk net;
  // Network objects that carry the numbers of built-ins are never found by them.
  for (int32_t nr : {0, -1, -6, -7, -15}) {
    PutNr<TGedrag>(net.GedragLijst, nr);
    PutNr<TGroei>(net.GroeiLijst, nr);
    PutNr<TPatroon>(net.PatroonLijst, nr);
  }
  struct GedragCase {
    int32_t nr;
    TGedrag* expected;
  };
  // Behaviours have built-ins for 0 to -6. The number -7 has none, so the search goes on to the
  // network's list and finds index 3, while 5 is in neither place.
  const GedragCase gedragen[] = {{0, DefaultGedrag()},  {-1, ConstPQGedrag()},  {-2, ConstIGedrag()},
                                 {-3, ConstYGedrag()},  {-4, WonenGedrag()},    {-5, ZakelijkGedrag()},
                                 {-6, IndustrieGedrag()}, {-7, net.GedragLijst[3].get()}, {5, nullptr}};
  for (const auto& c : gedragen) EXPECT_EQ(FindGedragByNr(net, c.nr), c.expected) << c.nr;

  struct GroeiCase {
    int32_t nr;
    TGroei* expected;
  };
  // The built-in growths are 0 to -5 and, apart from that run, -15. So -6, a built-in among the
  // behaviours, is an ordinary number here and finds index 2 of the list.
  const GroeiCase groeien[] = {{0, GeenGroei()},
                               {-1, TeVerlatenEenProcentGroei()},
                               {-2, TeVerlatenTweeProcentGroei()},
                               {-3, TeVerlatenDrieProcentGroei()},
                               {-4, TeVerlatenVierProcentGroei()},
                               {-5, TeVerlatenVijfProcentGroei()},
                               {-15, TeVerlatenAnderhalfProcentGroei()},
                               {-6, net.GroeiLijst[2].get()},
                               {-7, net.GroeiLijst[3].get()}};
  for (const auto& c : groeien) EXPECT_EQ(FindGroeiByNr(net, c.nr), c.expected) << c.nr;

  EXPECT_EQ(FindPatroonByNr(net, 0), DefaultPatroon());
  EXPECT_EQ(FindPatroonByNr(net, -1), MiddagPatroon());
  EXPECT_EQ(FindPatroonByNr(net, -2), AvondPatroon());
  // Patterns have built-ins for 0, -1 and -2 only; -6 and -15 therefore come from the list.
  EXPECT_EQ(FindPatroonByNr(net, -6), net.PatroonLijst[2].get());
  EXPECT_EQ(FindPatroonByNr(net, -15), net.PatroonLijst[4].get());
  EXPECT_EQ(FindPatroonByNr(net, 3), nullptr);
}

// A lookup by number does not look at Deleted: with two objects numbered 4, the deleted one wins
// because it was added first. Lookups by name differ, as they pass over deleted objects.
TEST(Zoek, ByNumberTakesTheFirstIncludingDeleted) {
  TNetwerk net;
  TRailSysteem* deleted = PutNr<TRailSysteem>(net.RailsysteemLijst, 4, true);
  PutNr<TRailSysteem>(net.RailsysteemLijst, 4);
  EXPECT_EQ(FindRailSysteemByNr(net, 4), deleted);
  EXPECT_EQ(FindRailSysteemByNr(net, 5), nullptr);

  TGedrag* deletedGedrag = PutNr<TGedrag>(net.GedragLijst, 12, true);
  PutNr<TGedrag>(net.GedragLijst, 12);
  EXPECT_EQ(FindGedragByNr(net, 12), deletedGedrag);
}

// All three elements have sub-number 2, so the kind has to decide between the generator and the
// loads, and the order in the list between the two loads.
TEST(Zoek, ElementByKindAndSubNumber) {
  TKnooppunt k;
  auto* gen = Put<TSynGen>(k.ElementLijst);
  gen->SubNr = 2;
  auto* last = Put<TBelasting>(k.ElementLijst);
  last->SubNr = 2;
  // A second load with the same sub-number, placed after the expected one; a search that kept the
  // last match would return this one.
  Put<TBelasting>(k.ElementLijst)->SubNr = 2;
  EXPECT_EQ(FindElementBySoortAndSubNr(&k, Belasting, 2), last);
  EXPECT_EQ(FindElementBySoortAndSubNr(&k, SynGen, 2), gen);
  EXPECT_EQ(FindElementBySoortAndSubNr(&k, SynGen, 1), nullptr);
  EXPECT_EQ(FindElementBySoortAndSubNr(&k, AsynGen, 2), nullptr);
  // A null node is allowed and finds nothing.
  EXPECT_EQ(FindElementBySoortAndSubNr(nullptr, Belasting, 2), nullptr);
}

// Names are compared byte for byte, with case and blanks counting, and the built-in names go
// before the network's own. A blank name finds nothing, even where an object carries that very
// name.
TEST(Zoek, NamesAreExactAndBlankFindsNothing) {
  TNetwerk net;
  PutNaam<TPatroon>(net.PatroonLijst, "middag", true);
  TPatroon* middag = PutNaam<TPatroon>(net.PatroonLijst, "middag");
  TPatroon* spaced = PutNaam<TPatroon>(net.PatroonLijst, " Avond");
  PutNaam<TPatroon>(net.PatroonLijst, "  ");
  // A network pattern with a built-in's name stays hidden behind it: the search for this name must
  // give the built-in.
  PutNaam<TPatroon>(net.PatroonLijst, "Default");

  EXPECT_EQ(FindPatroonByName(net, "Default"), DefaultPatroon());
  EXPECT_EQ(FindPatroonByName(net, "Middag"), MiddagPatroon());
  EXPECT_EQ(FindPatroonByName(net, "Avond"), AvondPatroon());
  EXPECT_EQ(FindPatroonByName(net, "middag"), middag) << "case-sensitive; the deleted one is passed over";
  EXPECT_EQ(FindPatroonByName(net, " Avond"), spaced) << "untrimmed";
  EXPECT_EQ(FindPatroonByName(net, "Avond "), nullptr);
  EXPECT_EQ(FindPatroonByName(net, "  "), nullptr);
  EXPECT_EQ(FindPatroonByName(net, ""), nullptr);

  PutNaam<TSelectie>(net.SelectieLijst, "");
  PutNaam<TSelectie>(net.SelectieLijst, "Wijk", true);
  TSelectie* wijk = PutNaam<TSelectie>(net.SelectieLijst, "Wijk");
  EXPECT_EQ(FindSelectieByName(net, ""), nullptr) << "even when a selection has an empty name";
  EXPECT_EQ(FindSelectieByName(net, "Wijk"), wijk);
  EXPECT_EQ(FindSelectieByName(net, "wijk"), nullptr);

  TVariant* plan = PutNaam<TVariant>(net.VariantLijst, "Plan 2030");
  PutNaam<TVariant>(net.VariantLijst, " ");
  EXPECT_EQ(FindVariantByName(net, "Plan 2030"), plan);
  EXPECT_EQ(FindVariantByName(net, " "), nullptr);
  EXPECT_EQ(FindVariantByName(net, "Plan"), nullptr);

  PutNaam<TScenario>(net.ScenarioLijst, "Groei", true);
  // The only match is deleted, so nothing is found. Once a live scenario of the same name is added
  // behind it, that one is.
  EXPECT_EQ(FindScenarioByName(net, "Groei"), nullptr);
  TScenario* groei = PutNaam<TScenario>(net.ScenarioLijst, "Groei");
  EXPECT_EQ(FindScenarioByName(net, "Groei"), groei);
}

// Among the presentations on the sheet asked for, a visible one goes first, then a present one,
// then the first of the rest. The sheets hold different mixtures, so that each step of this order
// decides once.
TEST(Zoek, PresentationOnSheetPrefersVisibleThenPresent) {
  TSheet sheet1;
  TSheet sheet2;
  TSheet sheet3;
  TKnooppunt k;
  // Adds a presentation to the node, which owns it, and returns a borrowed pointer for the
  // comparisons. The order of the calls is the order of the search.
  auto add = [&k](TSheet* sheet, bool present, bool visible, bool deleted) {
    auto p = std::make_unique<TKnooppuntPresentatie>();
    p->Sheet = sheet;
    p->Present = present;
    p->Visible = visible;
    p->Deleted = deleted;
    k.Presentaties.push_back(std::move(p));
    return k.Presentaties.back().get();
  };
  // The plain one stands before the present one on sheet1, so taking simply the first on the sheet
  // would fail.
  auto* plain1 = add(&sheet1, false, false, false);
  auto* present1 = add(&sheet1, true, false, false);
  auto* visible2 = add(&sheet2, false, true, true);  // deletion plays no part
  add(&sheet2, true, false, false);
  auto* plain3 = add(&sheet3, false, false, false);
  // Has both flags but no sheet. A search for a null sheet must still find nothing instead of
  // matching this one.
  add(nullptr, true, true, false);

  EXPECT_EQ(FindPresentatieOnSheet(&k, &sheet1), present1);
  EXPECT_EQ(FindPresentatieOnSheet(&k, &sheet2), visible2);
  EXPECT_EQ(FindPresentatieOnSheet(&k, &sheet3), plain3);
  TSheet elsewhere;
  EXPECT_EQ(FindPresentatieOnSheet(&k, &elsewhere), nullptr);
  EXPECT_EQ(FindPresentatieOnSheet(&k, nullptr), nullptr);
  EXPECT_EQ(FindPresentatieOnSheet(nullptr, &sheet1), nullptr);
  // With the flag cleared neither presentation on sheet1 is preferred, and the earlier one,
  // plain1, is found.
  present1->Present = false;
  EXPECT_EQ(FindPresentatieOnSheet(&k, &sheet1), plain1);
}
