#include "model/GUIDutils.h"

#include <cstddef>
#include <vector>

#include "platform/guid.h"
#include "platform/seam.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The GUIDs taken so far: an open-addressing table, as every object of the
// network is probed once and a node-based set would allocate per object.
class TGUIDSet {
 public:
  void reserve(size_t count) {
    size_t want = 16;
    while (want < 2 * count) want *= 2;
    if (want > Slots.size()) Rehash(want);
  }

  bool contains(const TGUID& guid) const {
    if (Slots.empty()) return false;
    for (size_t i = TGUIDHash{}(guid) & Mask();; i = (i + 1) & Mask()) {
      if (!Used[i]) return false;
      if (Slots[i] == guid) return true;
    }
  }

  void insert(const TGUID& guid) {
    if (2 * (Count + 1) > Slots.size()) Rehash(Slots.empty() ? 16 : 2 * Slots.size());
    size_t i = TGUIDHash{}(guid) & Mask();
    for (; Used[i]; i = (i + 1) & Mask())
      if (Slots[i] == guid) return;
    Slots[i] = guid;
    Used[i] = 1;
    ++Count;
  }

 private:
  std::vector<TGUID> Slots;
  std::vector<uint8_t> Used;
  size_t Count = 0;

  size_t Mask() const { return Slots.size() - 1; }

  void Rehash(size_t size) {
    std::vector<TGUID> oldSlots(size);
    std::vector<uint8_t> oldUsed(size, 0);
    oldSlots.swap(Slots);
    oldUsed.swap(Used);
    Count = 0;
    for (size_t i = 0; i < oldSlots.size(); ++i)
      if (oldUsed[i]) insert(oldSlots[i]);
  }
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
  if (taken.contains(guid)) {
    if (notitie != nullptr) notitie->push_back("voorheen=" + GUIDToString(guid));
    guid = NewUntakenGUID(taken);
  }
  taken.insert(guid);
}

}  // namespace

void MakeGUIDsUnique(TNetwerk* Netwerk) {
  if (Netwerk == nullptr) return;
  const TNetwerk& n = *Netwerk;

  TGUIDSet taken;
  // Room for the empty GUID, the 17 built-ins and every object; a node counts
  // three times to leave room for its elements.
  taken.reserve(18 + n.GedragLijst.size() + n.GroeiLijst.size() + n.PatroonLijst.size() + n.TakLijst.size() +
                n.DwTrafoLijst.size() + n.SecundairLijst.size() + n.TekstLijst.size() + n.KaderLijst.size() +
                n.LegendaLijst.size() + n.SheetLijst.size() + n.RailsysteemLijst.size() + 3 * n.KnoopLijst.size());

  taken.insert(EmptyGUID);
  for (const TGedrag* g : {DefaultGedrag(), ConstPQGedrag(), ConstIGedrag(), ConstYGedrag(), WonenGedrag(),
                           ZakelijkGedrag(), IndustrieGedrag()})
    taken.insert(g->GUID);
  for (const TGroei* g : {GeenGroei(), TeVerlatenEenProcentGroei(), TeVerlatenTweeProcentGroei(),
                          TeVerlatenDrieProcentGroei(), TeVerlatenVierProcentGroei(), TeVerlatenVijfProcentGroei(),
                          TeVerlatenAnderhalfProcentGroei()})
    taken.insert(g->GUID);
  for (const TPatroon* p : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) taken.insert(p->GUID);

  for (const auto& o : n.GedragLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& o : n.GroeiLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& o : n.PatroonLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& knooppunt : n.KnoopLijst) {
    if (!knooppunt) continue;
    MakeUnique(knooppunt->GUID, taken, &knooppunt->Bijzonderheden);
    for (const auto& element : knooppunt->ElementLijst)
      if (element) MakeUnique(element->GUID, taken, &element->Bijzonderheden);
  }
  for (const auto& o : n.TakLijst)
    if (o) MakeUnique(o->GUID, taken, &o->Bijzonderheden);
  for (const auto& o : n.DwTrafoLijst)
    if (o) MakeUnique(o->GUID, taken, &o->Bijzonderheden);
  for (const auto& o : n.SecundairLijst)
    if (o) MakeUnique(o->GUID, taken, &o->Bijzonderheden);
  for (const auto& o : n.TekstLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& o : n.KaderLijst)
    if (o) MakeUnique(o->GUID, taken, &o->Bijzonderheden);
  for (const auto& o : n.LegendaLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& o : n.SheetLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
  for (const auto& o : n.RailsysteemLijst)
    if (o) MakeUnique(o->GUID, taken, nullptr);
}

}  // namespace norvath::inline NORVATH_PRODUCT
