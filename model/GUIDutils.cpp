#include "model/GUIDutils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/guid.h"
#include "platform/guidtable.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The GUIDs taken so far.
class TGUIDSet {
 public:
  void reserve(size_t count) { Table.reserve(count); }
  bool contains(const TGUID& guid) const { return Table.contains(guid); }
  void insert(const TGUID& guid) { Table.try_emplace(guid, 1); }
  // Takes the GUID unless it is taken; true when it was free.
  bool take(const TGUID& guid) { return Table.try_emplace(guid, 1).second; }
  void Prefetch(const TGUID& guid) const { Table.Prefetch(guid); }

 private:
  TGuidTable<uint8_t> Table;
};

// A new GUID from the generator. A draw that is already taken (a generator
// that repeats itself, as a test clock may) is drawn again a few times; the
// bound keeps a generator that always gives the same GUID from hanging the
// save.
TGUID NewUntakenGUID(const TGUIDSet& taken) {
  constexpr int MaxDraws = 64;
  TGUID guid = Seam().NewGUID();
  for (int draw = 1; draw < MaxDraws && taken.contains(guid); ++draw) guid = Seam().NewGUID();
  return guid;
}

// Renews a GUID that is taken, then takes it. With Notitie the old GUID is
// kept as the last particulars line.
void MakeUnique(TGUID& guid, TGUIDSet& taken, TStringList* notitie) {
  if (taken.take(guid)) return;  // one probe for the usual GUID that is free
  if (notitie != nullptr) notitie->push_back("voorheen=" + GUIDToString(guid));
  guid = NewUntakenGUID(taken);
  taken.insert(guid);
}

// The GUID of an object in the walk, and where its old GUID is noted (nil:
// not noted).
struct TWalkEntry {
  TGUID* Guid;
  TStringList* Notitie;
};

template <bool Noted, class T>
void AddToWalk(const TOwnedList<T>& Lijst, std::vector<TWalkEntry>& Walk) {
  for (const auto& o : Lijst) {
    if (!o) continue;
    if constexpr (Noted)
      Walk.push_back({&o->GUID, &o->Bijzonderheden});
    else
      Walk.push_back({&o->GUID, nullptr});
  }
}

void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

}  // namespace

void MakeGUIDsUnique(TNetwerk* Netwerk) {
  if (Netwerk == nullptr) return;
  const TNetwerk& n = *Netwerk;

  // The walk in its order: behaviours, growths, profiles, each node followed
  // by its elements, branches, three-winding transformers, secondary
  // objects, texts, frames, legends, sheets, rail systems. Only the nodes are
  // looked at to gather it (for their elements), a few ahead.
  std::vector<TWalkEntry> walk;
  walk.reserve(n.GedragLijst.size() + n.GroeiLijst.size() + n.PatroonLijst.size() + 2 * n.KnoopLijst.size() +
               n.TakLijst.size() + n.DwTrafoLijst.size() + n.SecundairLijst.size() + n.TekstLijst.size() +
               n.KaderLijst.size() + n.LegendaLijst.size() + n.SheetLijst.size() + n.RailsysteemLijst.size());
  AddToWalk<false>(n.GedragLijst, walk);
  AddToWalk<false>(n.GroeiLijst, walk);
  AddToWalk<false>(n.PatroonLijst, walk);
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n.KnoopLijst.size(); ++i) {
    if (i + kAhead < n.KnoopLijst.size() && n.KnoopLijst[i + kAhead]) Prefetch(&n.KnoopLijst[i + kAhead]->ElementLijst);
    const auto& knooppunt = n.KnoopLijst[i];
    if (!knooppunt) continue;
    walk.push_back({&knooppunt->GUID, &knooppunt->Bijzonderheden});
    for (const auto& element : knooppunt->ElementLijst)
      if (element) walk.push_back({&element->GUID, &element->Bijzonderheden});
  }
  AddToWalk<true>(n.TakLijst, walk);
  AddToWalk<true>(n.DwTrafoLijst, walk);
  AddToWalk<true>(n.SecundairLijst, walk);
  AddToWalk<false>(n.TekstLijst, walk);
  AddToWalk<true>(n.KaderLijst, walk);
  AddToWalk<false>(n.LegendaLijst, walk);
  AddToWalk<false>(n.SheetLijst, walk);
  AddToWalk<false>(n.RailsysteemLijst, walk);

  // Room for the empty GUID, the 17 built-ins and every object of the walk.
  TGUIDSet taken;
  taken.reserve(18 + walk.size());
  taken.insert(EmptyGUID);
  for (const TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                           ZakelijkGedrag(), IndustrieGedrag()})
    taken.insert(g->GUID);
  for (const TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                          TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                          TeVerlatenAnderhalfProcentGroei()})
    taken.insert(g->GUID);
  for (const TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) taken.insert(p->GUID);

  // The objects lie all over memory and so do the slots of their GUIDs:
  // the object twice as far ahead and the slot of the one half as far ahead
  // are fetched while this one is taken. A GUID renewed meanwhile only makes
  // a fetch useless, never a result other.
  for (size_t i = 0; i < walk.size(); ++i) {
    if (i + 2 * kAhead < walk.size()) Prefetch(walk[i + 2 * kAhead].Guid);
    if (i + kAhead < walk.size()) taken.Prefetch(*walk[i + kAhead].Guid);
    MakeUnique(*walk[i].Guid, taken, walk[i].Notitie);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
