/*
 * Walks the lists of a network and counts the objects that pass a test. The fetch counters reset
 * their outputs, let CountAccepted add up the matches and, where they hand back a selected object,
 * let DropUnlessSingle clear it unless it is the only one. The short forms call these with no
 * sheet and fmNotDeleted, while the Any forms put the same tests to AnyAccepted, which answers at
 * the first match. Counters for the other model objects read a Deleted flag or ask a deletion
 * function instead, and those for one node start from that node's own element list. Nothing is
 * kept between calls.
 */
#include "model/count.h"

#include <limits>

#include "model/deleted.h"
#include "model/product_steps.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Tests before it increments, because signed overflow is undefined in C++. A counter at 2147483647
// stays there and EIntOverflow is thrown; the caller's outputs then hold the partial counts
// reached so far.
void AddOne(int32_t& Counter) {
  if (Counter == std::numeric_limits<int32_t>::max()) throw EIntOverflow();
  ++Counter;
}

// Counts the objects of a list that Accept takes, the selected ones among
// them, and remembers the selected one; nil unless exactly one is selected.
template <class T, class AcceptFn>
void CountAccepted(const TOwnedList<T>& Lijst, AcceptFn Accept, int32_t& Aantal, int32_t& AantalSelected,
                   T*& Selected) {
  // Adds to the counters without resetting them, so the caller must zero them first.
  // CountFetchedElementen relies on this to run one total over many lists.
  for (const auto& item : Lijst) {
    // The list is const but the objects it holds are not, so the pointer handed back allows
    // changes to the object. It is only borrowed: the list goes on holding the object.
    T* obj = item.get();
    if (!Accept(obj)) continue;
    AddOne(Aantal);
    if (obj->Selected) {
      AddOne(AantalSelected);
      // Each selected object overwrites the previous one, so with two selected this holds the
      // second. The pointer means something only after DropUnlessSingle has looked at the final
      // count.
      Selected = obj;
    }
  }
}

// Reads the stored Deleted flag directly and resets its own output, so callers need no
// preparation. It suits only types that carry such a flag.
template <class T>
void CountNotDeletedFlag(const TOwnedList<T>& Lijst, int32_t& Aantal) {
  Aantal = 0;
  for (const auto& item : Lijst) {
    if (!item->Deleted) AddOne(Aantal);
  }
}

// A deleted object is skipped before its Actief flag is read, so AantalActief never exceeds
// Aantal. With one deleted active object, one active and one inactive, the results are 2 and 1.
template <class T>
void CountNotDeletedAndActive(const TOwnedList<T>& Lijst, int32_t& Aantal, int32_t& AantalActief) {
  Aantal = 0;
  AantalActief = 0;
  for (const auto& item : Lijst) {
    if (item->Deleted) continue;
    AddOne(Aantal);
    if (item->Actief) AddOne(AantalActief);
  }
}

// With no selection the pointer is still nil from the caller's reset. With one it is kept, and
// with two or more it would name merely the last one found, so it is cleared.
template <class T>
void DropUnlessSingle(int32_t AantalSelected, T*& Selected) {
  if (AantalSelected != 1) Selected = nullptr;
}

// Whether any object of a list passes Accept, stopping at the first.
template <class T, class AcceptFn>
bool AnyAccepted(const TOwnedList<T>& Lijst, AcceptFn Accept) {
  // An empty list gives false. No counter is involved, so this cannot throw EIntOverflow.
  for (const auto& item : Lijst)
    if (Accept(item.get())) return true;
  return false;
}

// The tests of the counters with a kind set, shared by the counts and the
// Any forms.
bool AcceptTak(const TTak* t, const TSheet* Sheet, TFetchMode FetchMode, const TTakSoortSet& TakSoorten) {
  // The kind is tested first, so the fetch test runs only for branches whose kind is in the set.
  // Changing this test changes both CountFetchedTakken and AnyTak, which keeps their answers in
  // step.
  return TakSoorten.Contains(GetTakSoort(t)) && FetchTak(t, Sheet, FetchMode);
}
bool AcceptElement(const TElement* e, const TSheet* Sheet, TFetchMode FetchMode, const TElementSoortSet& ElementSoorten) {
  return ElementSoorten.Contains(GetElementSoort(e)) && FetchElement(e, Sheet, FetchMode);
}
bool AcceptSecundair(const TSecundair* s, const TSheet* Sheet, TFetchMode FetchMode,
                     const TSecundairSoortSet& SecundairSoorten) {
  return SecundairSoorten.Contains(GetSecundairSoort(s)) && FetchSecundair(s, Sheet, FetchMode);
}

}  // namespace

// ---- General form ----

void CountFetchedKnooppunten(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                             int32_t& AantalSelected, TKnooppunt*& SelectedKnooppunt) {
  // The resets must come before CountAccepted, which only adds. The two counters must be different
  // variables, otherwise both totals would run into one.
  Aantal = 0;
  AantalSelected = 0;
  SelectedKnooppunt = nullptr;
  CountAccepted(
      Netwerk.KnoopLijst, [&](const TKnooppunt* k) { return FetchKnooppunt(k, Sheet, FetchMode); }, Aantal,
      AantalSelected, SelectedKnooppunt);
  DropUnlessSingle(AantalSelected, SelectedKnooppunt);
}

void CountFetchedTakken(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                        const TTakSoortSet& TakSoorten, int32_t& Aantal, int32_t& AantalSelected,
                        TTak*& SelectedTak) {
  Aantal = 0;
  AantalSelected = 0;
  SelectedTak = nullptr;
  CountAccepted(
      Netwerk.TakLijst,
      [&](const TTak* t) { return AcceptTak(t, Sheet, FetchMode, TakSoorten); }, Aantal, AantalSelected,
      SelectedTak);
  DropUnlessSingle(AantalSelected, SelectedTak);
}

void CountFetchedDwTrafos(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                          int32_t& AantalSelected, TDwTrafo*& SelectedDwTrafo) {
  Aantal = 0;
  AantalSelected = 0;
  SelectedDwTrafo = nullptr;
  CountAccepted(
      Netwerk.DwTrafoLijst, [&](const TDwTrafo* d) { return FetchDwTrafo(d, Sheet, FetchMode); }, Aantal,
      AantalSelected, SelectedDwTrafo);
  DropUnlessSingle(AantalSelected, SelectedDwTrafo);
}

void CountFetchedElementen(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                           const TElementSoortSet& ElementSoorten, int32_t& Aantal, int32_t& AantalSelected,
                           TElement*& SelectedElement) {
  Aantal = 0;
  AantalSelected = 0;
  SelectedElement = nullptr;
  // Elements are held per node, not in one network list. The node itself is not tested here, so
  // whether an element counts rests on its kind and on FetchElement alone.
  for (const auto& knooppunt : Netwerk.KnoopLijst) {
    CountAccepted(
        knooppunt->ElementLijst,
        [&](const TElement* e) { return AcceptElement(e, Sheet, FetchMode, ElementSoorten); },
        Aantal, AantalSelected, SelectedElement);
  }
  // The selected count spans all nodes: one selected element on the first node and one on the
  // third make 2, so the pointer becomes nil.
  DropUnlessSingle(AantalSelected, SelectedElement);
}

void CountFetchedSecundairen(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode,
                             const TSecundairSoortSet& SecundairSoorten, int32_t& Aantal, int32_t& AantalSelected,
                             TSecundair*& SelectedSecundair) {
  Aantal = 0;
  AantalSelected = 0;
  SelectedSecundair = nullptr;
  CountAccepted(
      Netwerk.SecundairLijst,
      [&](const TSecundair* s) { return AcceptSecundair(s, Sheet, FetchMode, SecundairSoorten); },
      Aantal, AantalSelected, SelectedSecundair);
  DropUnlessSingle(AantalSelected, SelectedSecundair);
}

void CountFetchedTeksten(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                         int32_t& AantalSelected) {
  Aantal = 0;
  AantalSelected = 0;
  // Needed only because CountAccepted takes a pointer by reference. It is never handed out, so no
  // DropUnlessSingle follows.
  TTekst* selected = nullptr;
  CountAccepted(
      Netwerk.TekstLijst, [&](const TTekst* t) { return FetchTekst(t, Sheet, FetchMode); }, Aantal, AantalSelected,
      selected);
}

void CountFetchedKaders(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                        int32_t& AantalSelected, TKader*& SelectedKader) {
  Aantal = 0;
  AantalSelected = 0;
  SelectedKader = nullptr;
  CountAccepted(
      Netwerk.KaderLijst, [&](const TKader* k) { return FetchKader(k, Sheet, FetchMode); }, Aantal, AantalSelected,
      SelectedKader);
  DropUnlessSingle(AantalSelected, SelectedKader);
}

void CountFetchedLegendas(const TNetwerk& Netwerk, const TSheet* Sheet, TFetchMode FetchMode, int32_t& Aantal,
                          int32_t& AantalSelected) {
  Aantal = 0;
  AantalSelected = 0;
  TLegenda* selected = nullptr;
  CountAccepted(
      Netwerk.LegendaLijst, [&](const TLegenda* l) { return FetchLegenda(l, Sheet, FetchMode); }, Aantal,
      AantalSelected, selected);
}

// ---- Short forms ----

void CountKnooppunten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected) {
  // Receives the selected object that the general form reports and this short form does not pass
  // on.
  TKnooppunt* selected = nullptr;
  CountFetchedKnooppunten(Netwerk, nullptr, fmNotDeleted, Aantal, AantalSelected, selected);
}

void CountTakken(const TNetwerk& Netwerk, const TTakSoortSet& TakSoorten, int32_t& Aantal, int32_t& AantalSelected) {
  TTak* selected = nullptr;
  CountFetchedTakken(Netwerk, nullptr, fmNotDeleted, TakSoorten, Aantal, AantalSelected, selected);
}

void CountDwTrafos(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected) {
  TDwTrafo* selected = nullptr;
  CountFetchedDwTrafos(Netwerk, nullptr, fmNotDeleted, Aantal, AantalSelected, selected);
}

void CountElementen(const TNetwerk& Netwerk, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                    int32_t& AantalSelected) {
  TElement* selected = nullptr;
  CountFetchedElementen(Netwerk, nullptr, fmNotDeleted, ElementSoorten, Aantal, AantalSelected, selected);
}

void CountSecundairen(const TNetwerk& Netwerk, const TSecundairSoortSet& SecundairSoorten, int32_t& Aantal,
                      int32_t& AantalSelected) {
  TSecundair* selected = nullptr;
  CountFetchedSecundairen(Netwerk, nullptr, fmNotDeleted, SecundairSoorten, Aantal, AantalSelected, selected);
}

void CountTeksten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected) {
  CountFetchedTeksten(Netwerk, nullptr, fmNotDeleted, Aantal, AantalSelected);
}

void CountKaders(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected) {
  TKader* selected = nullptr;
  CountFetchedKaders(Netwerk, nullptr, fmNotDeleted, Aantal, AantalSelected, selected);
}

void CountLegendas(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalSelected) {
  CountFetchedLegendas(Netwerk, nullptr, fmNotDeleted, Aantal, AantalSelected);
}

bool AnyKnooppunt(const TNetwerk& Netwerk) {
  // Repeats the node test of CountFetchedKnooppunten with the arguments of CountKnooppunten. The
  // two must stay alike for this to be true exactly when that count is above 0.
  return AnyAccepted(Netwerk.KnoopLijst,
                     [](const TKnooppunt* k) { return FetchKnooppunt(k, nullptr, fmNotDeleted); });
}

bool AnyTak(const TNetwerk& Netwerk, const TTakSoortSet& TakSoorten) {
  return AnyAccepted(Netwerk.TakLijst,
                     [&](const TTak* t) { return AcceptTak(t, nullptr, fmNotDeleted, TakSoorten); });
}

bool AnyElement(const TNetwerk& Netwerk, const TElementSoortSet& ElementSoorten) {
  // Nodes without a matching element are passed over, and the first match ends both the inner and
  // the outer walk.
  for (const auto& knooppunt : Netwerk.KnoopLijst)
    if (AnyAccepted(knooppunt->ElementLijst,
                    [&](const TElement* e) { return AcceptElement(e, nullptr, fmNotDeleted, ElementSoorten); }))
      return true;
  return false;
}

bool AnySecundair(const TNetwerk& Netwerk, const TSecundairSoortSet& SecundairSoorten) {
  return AnyAccepted(Netwerk.SecundairLijst, [&](const TSecundair* s) {
    return AcceptSecundair(s, nullptr, fmNotDeleted, SecundairSoorten);
  });
}

// ---- Other model objects ----

void CountSelecties(const TNetwerk& Netwerk, int32_t& Aantal) { CountNotDeletedFlag(Netwerk.SelectieLijst, Aantal); }

void CountVarianten(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalActief) {
  CountNotDeletedAndActive(Netwerk.VariantLijst, Aantal, AantalActief);
}

void CountScenarios(const TNetwerk& Netwerk, int32_t& Aantal, int32_t& AantalActief) {
  CountNotDeletedAndActive(Netwerk.ScenarioLijst, Aantal, AantalActief);
}

void CountGedragingen(const TNetwerk& Netwerk, int32_t& Aantal) { CountNotDeletedFlag(Netwerk.GedragLijst, Aantal); }
void CountGroeien(const TNetwerk& Netwerk, int32_t& Aantal) { CountNotDeletedFlag(Netwerk.GroeiLijst, Aantal); }
void CountPatronen(const TNetwerk& Netwerk, int32_t& Aantal) { CountNotDeletedFlag(Netwerk.PatroonLijst, Aantal); }

void CountDynamischenCasussen(const TNetwerk& Netwerk, int32_t& Aantal) {
  CountNotDeletedFlag(Netwerk.DynamischenCasusLijst, Aantal);
}

// Deletion is asked of IsMutueelDeleted rather than read from a flag, which is why
// CountNotDeletedFlag is not used here.
void CountMutuelen(const TNetwerk& Netwerk, int32_t& Aantal) {
  Aantal = 0;
  for (const auto& mutueel : Netwerk.MutueelLijst) {
    if (!IsMutueelDeleted(mutueel.get())) AddOne(Aantal);
  }
}

void CountRailSystemen(const TNetwerk& Netwerk, int32_t& Aantal) {
  Aantal = 0;
  for (const auto& railSysteem : Netwerk.RailsysteemLijst) {
    if (!IsRailSysteemDeleted(railSysteem.get())) AddOne(Aantal);
  }
}

// ---- Elements of one node ----

void CountKnooppuntElementen(const TKnooppunt* Knooppunt, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                             int32_t& AantalSelected, int32_t& AantalClosed) {
  // The outputs are zeroed before the nil test, so a nil node returns three zeros rather than the
  // caller's old values.
  Aantal = 0;
  AantalSelected = 0;
  AantalClosed = 0;
  if (Knooppunt == nullptr) return;
  for (const auto& item : Knooppunt->ElementLijst) {
    const TElement* element = item.get();
    // Elements of another kind or deleted ones drop out before any counter moves, so neither of
    // the other counts can exceed Aantal.
    if (!ElementSoorten.Contains(GetElementSoort(element)) || IsElementDeleted(element)) continue;
    AddOne(Aantal);
    // Selected and switched in are judged independently. Of three elements, one only selected, one
    // only switched in and one both, the counts are 3, 2 and 2.
    if (element->Selected) AddOne(AantalSelected);
    if (productstep::ElementSwitchedIn(*element)) AddOne(AantalClosed);
  }
}

// Runs the full count and drops the switched-in figure, so both overloads agree on the first two
// results.
void CountKnooppuntElementen(const TKnooppunt* Knooppunt, const TElementSoortSet& ElementSoorten, int32_t& Aantal,
                             int32_t& AantalSelected) {
  int32_t closed = 0;
  CountKnooppuntElementen(Knooppunt, ElementSoorten, Aantal, AantalSelected, closed);
}

// A nil node gives true, since its count stays 0. Selection and switch state play no part: a node
// whose only feed is switched out still gives false.
bool HasNoNetvoeding(const TKnooppunt* Knooppunt) {
  int32_t count = 0;
  int32_t selected = 0;
  CountKnooppuntElementen(Knooppunt, MakeSoortSet({Netvoeding}), count, selected);
  return count == 0;
}

}  // namespace norvath::inline NORVATH_PRODUCT
