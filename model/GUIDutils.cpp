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
