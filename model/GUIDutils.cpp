#include "model/GUIDutils.h"

#include <cstddef>
#include <cstdint>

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

void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// Takes the walk's GUIDs in the order they are handed in, a few places
// behind: the objects lie all over memory and so do the slots of their
// GUIDs, so an object is fetched when it is handed in, the slot of its GUID
// when it is halfway, and the GUID taken when it leaves. Each entry's GUID
// changes only when it is taken, so what is fetched is what is taken.
class TWalkBehind {
 public:
  explicit TWalkBehind(TGUIDSet& Taken) : Taken(Taken) {}

  void Add(TGUID* Guid, TStringList* Notitie) {
    Prefetch(Guid);
    if (Count >= kHalf) Taken.Prefetch(*Ring[(Count - kHalf) % kRing].Guid);
    if (Count >= kRing) Take(Ring[Count % kRing]);
    Ring[Count % kRing] = {Guid, Notitie};
    ++Count;
  }
  // Takes the entries still behind.
  void Finish() {
    for (size_t i = Count > kRing ? Count - kRing : 0; i < Count; ++i) Take(Ring[i % kRing]);
    Count = 0;
  }

 private:
  static constexpr size_t kRing = 16, kHalf = kRing / 2;

  void Take(const TWalkEntry& Entry) { MakeUnique(*Entry.Guid, Taken, Entry.Notitie); }

  TGUIDSet& Taken;
  TWalkEntry Ring[kRing] = {};
  size_t Count = 0;
};

template <bool Noted, class T>
void AddToWalk(const TOwnedList<T>& Lijst, TWalkBehind& Walk) {
  for (const auto& o : Lijst) {
    if (!o) continue;
    if constexpr (Noted)
      Walk.Add(&o->GUID, &o->Bijzonderheden);
    else
      Walk.Add(&o->GUID, nullptr);
  }
}

}  // namespace

void MakeGUIDsUnique(TNetwerk* Netwerk) {
  if (Netwerk == nullptr) return;
  const TNetwerk& n = *Netwerk;
  const TOwnedList<TKnooppunt>& knopen = n.KnoopLijst;
  constexpr size_t kAhead = 8;

  // Room for the empty GUID, the 17 built-ins and every object: the
  // elements are counted, with each node fetched a few places ahead.
  size_t elementen = 0;
  for (size_t i = 0; i < knopen.size(); ++i) {
    if (i + kAhead < knopen.size() && knopen[i + kAhead]) Prefetch(&knopen[i + kAhead]->ElementLijst);
    if (knopen[i]) elementen += knopen[i]->ElementLijst.size();
  }
  TGUIDSet taken;
  taken.reserve(18 + n.GedragLijst.size() + n.GroeiLijst.size() + n.PatroonLijst.size() + knopen.size() +
                elementen + n.TakLijst.size() + n.DwTrafoLijst.size() + n.SecundairLijst.size() +
                n.TekstLijst.size() + n.KaderLijst.size() + n.LegendaLijst.size() + n.SheetLijst.size() +
                n.RailsysteemLijst.size());
  taken.insert(EmptyGUID);
  for (const TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                           ZakelijkGedrag(), IndustrieGedrag()})
    taken.insert(g->GUID);
  for (const TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                          TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                          TeVerlatenAnderhalfProcentGroei()})
    taken.insert(g->GUID);
  for (const TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) taken.insert(p->GUID);

  // The walk: behaviours, growths, profiles, each node followed by its
  // elements, branches, three-winding transformers, secondary objects,
  // texts, frames, legends, sheets, rail systems.
  TWalkBehind walk(taken);
  AddToWalk<false>(n.GedragLijst, walk);
  AddToWalk<false>(n.GroeiLijst, walk);
  AddToWalk<false>(n.PatroonLijst, walk);
  for (size_t i = 0; i < knopen.size(); ++i) {
    if (i + kAhead < knopen.size() && knopen[i + kAhead]) Prefetch(&knopen[i + kAhead]->ElementLijst);
    const auto& knooppunt = knopen[i];
    if (!knooppunt) continue;
    walk.Add(&knooppunt->GUID, &knooppunt->Bijzonderheden);
    for (const auto& element : knooppunt->ElementLijst)
      if (element) walk.Add(&element->GUID, &element->Bijzonderheden);
  }
  AddToWalk<true>(n.TakLijst, walk);
  AddToWalk<true>(n.DwTrafoLijst, walk);
  AddToWalk<true>(n.SecundairLijst, walk);
  AddToWalk<false>(n.TekstLijst, walk);
  AddToWalk<true>(n.KaderLijst, walk);
  AddToWalk<false>(n.LegendaLijst, walk);
  AddToWalk<false>(n.SheetLijst, walk);
  AddToWalk<false>(n.RailsysteemLijst, walk);
  walk.Finish();
}

}  // namespace norvath::inline NORVATH_PRODUCT
