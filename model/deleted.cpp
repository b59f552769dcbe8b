/*
 * Works out from flags and links whether presentations and network objects count as deleted or
 * variant-deleted, and combines the two answers into active and passive. Object tests put the
 * Force flags, the presentation tests and the deletion of nodes or owner together. The tests that
 * choose by class or kind also finish the owner chains of secondary items. Nothing is stored
 * between calls, so no call order is needed and each answer follows the flags as they stand.
 */
#include "model/deleted.h"

#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Walks an owner chain (secondary object -> owner, secondary presentation ->
// owner presentation) without recursion. Own(x) tells whether x itself
// decides True; the first owner that is no longer of class TChainItem goes to
// Tail. A chain that runs into a cycle decides False once every member of the
// cycle has been looked at (a tortoise that follows at half speed meets the
// walker only after a whole round), so a self-referring owner cannot recurse
// without end.
template <class TChainItem, class NextFn, class OwnFn, class TailFn>
bool AnyOnOwnerChain(const TChainItem* Start, NextFn Next, OwnFn Own, TailFn Tail) {
  // Start must not be null, since Own reads it before anything else; the callers answer null
  // themselves.
  const TChainItem* current = Start;
  const TChainItem* slow = Start;
  bool moveSlow = false;
  while (true) {
    if (Own(current)) return true;
    const TObject* owner = Next(current);
    if (owner == nullptr) return false;
    if (!IsA<TChainItem>(owner)) return Tail(owner);
    current = CheckedCast<TChainItem>(owner);
    // slow only visits items that current has already left, so its Next is known to be a non-null
    // TChainItem and needs no test of its own.
    if (moveSlow) slow = CheckedCast<TChainItem>(Next(slow));
    moveSlow = !moveSlow;
    // With A owned by B and B owned by A, (current, slow) goes from (A, A) to (B, A), (A, B) and
    // (B, B), where the walk stops. An item that owns itself stops after one test. The comparison
    // has to follow the moves, because at the start the two are equal for every chain.
    if (current == slow) return false;
  }
}

// Every presentation of the object is deleted by the kind's presentation
// test; True when it has none.
template <class TPres, class TObj>
bool AllPresentatiesDeleted(const TObj* Obj, bool (*IsDeleted)(const TPres*)) {
  for (const auto& p : Obj->Presentaties) {
    if (!IsDeleted(CheckedCast<TPres>(p.get()))) return false;
  }
  return true;
}

// Reads only the presentation's own flag. That is the whole answer for a node presentation, so the
// tests of what hangs on one call this directly; an unset link gives False.
bool OwnDeleted(const TKetmarObjectPresentatie* Presentatie) {
  return Presentatie != nullptr && Presentatie->Deleted;
}

// Node, text, frame or legend: hangs on nothing.
template <class TPres, class TObj>
bool IsFreeObjectDeleted(const TObj* Obj, bool (*IsPresDeleted)(const TPres*)) {
  if (Obj == nullptr) return false;
  // ForceDeleted is tested first, so it wins when both Force flags are set.
  if (Obj->ForceDeleted) return true;
  if (Obj->ForceUndeleted) return false;
  // Reached with both Force flags clear. An object without presentations is then deleted, so one
  // that is not drawn needs ForceUndeleted to stay.
  return AllPresentatiesDeleted<TPres>(Obj, IsPresDeleted);
}

// Branch, three-winding transformer or element: HostDeleted tells whether a
// node it hangs on is deleted. ForceUndeleted keeps the object only while its
// nodes live.
template <class TPres, class TObj, class HostFn>
bool IsHostedObjectDeleted(const TObj* Obj, bool (*IsPresDeleted)(const TPres*), HostFn HostDeleted) {
  if (Obj == nullptr) return false;
  if (Obj->ForceDeleted) return true;
  // With ForceUndeleted set and the nodes live, the presentations do not count. With a deleted
  // node the code goes on, and whichever of the two returns below is taken gives True.
  if (Obj->ForceUndeleted && !HostDeleted()) return false;
  if (AllPresentatiesDeleted<TPres>(Obj, IsPresDeleted)) return true;
  return HostDeleted();
}

bool OwnVariantDeleted(const TKetmarObject* Obj) { return Obj != nullptr && Obj->VariantDeleted; }

}  // namespace

// ---- Presentations ----

bool IsKnooppuntPresentatieDeleted(const TKnooppuntPresentatie* Presentatie) { return OwnDeleted(Presentatie); }

bool IsTakPresentatieDeleted(const TTakPresentatie* Presentatie) {
  if (Presentatie == nullptr) return false;
  // One deleted end is enough: with the branch's own flag and the first end's flag clear and the
  // second end's flag set, the result is True.
  return Presentatie->Deleted || OwnDeleted(Presentatie->FirstKnooppuntPresentatie) ||
         OwnDeleted(Presentatie->SecKnooppuntPresentatie);
}

bool IsDwTrafoPresentatieDeleted(const TDwTrafoPresentatie* Presentatie) {
  if (Presentatie == nullptr) return false;
  return Presentatie->Deleted || OwnDeleted(Presentatie->FirstKnooppuntPresentatie) ||
         OwnDeleted(Presentatie->SecKnooppuntPresentatie) || OwnDeleted(Presentatie->ThirdKnooppuntPresentatie);
}

bool IsElementPresentatieDeleted(const TElementPresentatie* Presentatie) {
  if (Presentatie == nullptr) return false;
  return Presentatie->Deleted || OwnDeleted(Presentatie->KnooppuntPresentatie);
}

bool IsSecundairPresentatieDeleted(const TSecundairPresentatie* Presentatie) {
  if (Presentatie == nullptr) return false;
  // Secondary owners are judged by their Deleted flag alone while the walk goes on. The owner
  // handed to IsPresentatieDeleted is of another class, so that call does not lead back here.
  return AnyOnOwnerChain<TSecundairPresentatie>(
      Presentatie,
      [](const TSecundairPresentatie* p) -> const TObject* { return p->KetmarObjectPresentatie; },
      [](const TSecundairPresentatie* p) { return p->Deleted; },
      [](const TObject* owner) { return IsPresentatieDeleted(owner); });
}

bool IsTekstPresentatieDeleted(const TTekstPresentatie* Presentatie) { return OwnDeleted(Presentatie); }
bool IsKaderPresentatieDeleted(const TKaderPresentatie* Presentatie) { return OwnDeleted(Presentatie); }
bool IsLegendaPresentatieDeleted(const TLegendaPresentatie* Presentatie) { return OwnDeleted(Presentatie); }

bool IsPresentatieDeleted(const TObject* Presentatie) {
  if (IsA<TKnooppuntPresentatie>(Presentatie))
    return IsKnooppuntPresentatieDeleted(CheckedCast<TKnooppuntPresentatie>(Presentatie));
  if (IsA<TTakPresentatie>(Presentatie)) return IsTakPresentatieDeleted(CheckedCast<TTakPresentatie>(Presentatie));
  if (IsA<TDwTrafoPresentatie>(Presentatie))
    return IsDwTrafoPresentatieDeleted(CheckedCast<TDwTrafoPresentatie>(Presentatie));
  if (IsA<TElementPresentatie>(Presentatie))
    return IsElementPresentatieDeleted(CheckedCast<TElementPresentatie>(Presentatie));
  if (IsA<TSecundairPresentatie>(Presentatie))
    return IsSecundairPresentatieDeleted(CheckedCast<TSecundairPresentatie>(Presentatie));
  if (IsA<TTekstPresentatie>(Presentatie))
    return IsTekstPresentatieDeleted(CheckedCast<TTekstPresentatie>(Presentatie));
  if (IsA<TKaderPresentatie>(Presentatie))
    return IsKaderPresentatieDeleted(CheckedCast<TKaderPresentatie>(Presentatie));
  if (IsA<TLegendaPresentatie>(Presentatie))
    return IsLegendaPresentatieDeleted(CheckedCast<TLegendaPresentatie>(Presentatie));
  return false;
}

// ---- Objects ----

bool IsKnooppuntDeleted(const TKnooppunt* Knooppunt) {
  // Node deletion depends on nothing but the node's own flags and presentations, so the tests that
  // start from branches, transformers and elements end here without a cycle.
  return IsFreeObjectDeleted<TKnooppuntPresentatie>(Knooppunt, IsKnooppuntPresentatieDeleted);
}

bool IsTakDeleted(const TTak* Tak) {
  // A branch can be deleted while both its nodes live. Say a node has presentations P1, deleted,
  // and P2, not deleted, and the branch has one presentation, ending on P1: the node stays, but
  // the branch's only presentation counts as deleted, so the branch is deleted unless
  // ForceUndeleted is set.
  return IsHostedObjectDeleted<TTakPresentatie>(Tak, IsTakPresentatieDeleted, [Tak] {
    return IsKnooppuntDeleted(Tak->FirstKnoop) || IsKnooppuntDeleted(Tak->SecKnoop);
  });
}

bool IsDwTrafoDeleted(const TDwTrafo* DwTrafo) {
  return IsHostedObjectDeleted<TDwTrafoPresentatie>(DwTrafo, IsDwTrafoPresentatieDeleted, [DwTrafo] {
    return IsKnooppuntDeleted(DwTrafo->FirstKnoop) || IsKnooppuntDeleted(DwTrafo->SecKnoop) ||
           IsKnooppuntDeleted(DwTrafo->ThirdKnoop);
  });
}

bool IsElementDeleted(const TElement* Element) {
  return IsHostedObjectDeleted<TElementPresentatie>(Element, IsElementPresentatieDeleted,
                                                    [Element] { return IsKnooppuntDeleted(Element->Knooppunt); });
}

// A secondary object is deleted when ForceDeleted is set, when its owner is
// deleted, or when all its presentations are deleted and ForceUndeleted is
// clear. Owners that are secondary objects themselves are followed along the
// chain instead of recursively.
bool IsSecundairDeleted(const TSecundair* Secundair) {
  if (Secundair == nullptr) return false;
  return AnyOnOwnerChain<TSecundair>(
      Secundair, [](const TSecundair* s) -> const TObject* { return s->KetmarObject; },
      [](const TSecundair* s) {
        if (s->ForceDeleted) return true;
        // ForceUndeleted only shields the item from its own presentations; the walk still goes on
        // to the owner, so a deleted owner deletes it all the same. Each presentation test here
        // walks a second chain, that of the owner presentations.
        return !s->ForceUndeleted && AllPresentatiesDeleted<TSecundairPresentatie>(s, IsSecundairPresentatieDeleted);
      },
      [](const TObject* owner) { return IsKetmarObjectDeleted(owner); });
}

bool IsTekstDeleted(const TTekst* Tekst) {
  return IsFreeObjectDeleted<TTekstPresentatie>(Tekst, IsTekstPresentatieDeleted);
}
bool IsKaderDeleted(const TKader* Kader) {
  return IsFreeObjectDeleted<TKaderPresentatie>(Kader, IsKaderPresentatieDeleted);
}
bool IsLegendaDeleted(const TLegenda* Legenda) {
  return IsFreeObjectDeleted<TLegendaPresentatie>(Legenda, IsLegendaPresentatieDeleted);
}

bool IsKetmarObjectDeleted(const TObject* Obj) {
  switch (GetKetmarObjectSoort(Obj)) {
    case Knooppunt:
      return IsKnooppuntDeleted(CheckedCast<TKnooppunt>(Obj));
    case Tak:
      return IsTakDeleted(CheckedCast<TTak>(Obj));
    case DwTrafo:
      return IsDwTrafoDeleted(CheckedCast<TDwTrafo>(Obj));
    case Element:
      return IsElementDeleted(CheckedCast<TElement>(Obj));
    case Secundair:
      return IsSecundairDeleted(CheckedCast<TSecundair>(Obj));
    case Tekst:
      return IsTekstDeleted(CheckedCast<TTekst>(Obj));
    case Kader:
      return IsKaderDeleted(CheckedCast<TKader>(Obj));
    case Legenda:
      return IsLegendaDeleted(CheckedCast<TLegenda>(Obj));
    // A kind without a case reads as not deleted, so a new kind needs a case here and in
    // IsKetmarObjectVariantDeleted, or its objects count as live for whatever hangs on them.
    default:
      return false;
  }
}

// ---- Variant deletion ----

bool IsKnooppuntVariantDeleted(const TKnooppunt* Knooppunt) { return OwnVariantDeleted(Knooppunt); }

bool IsTakVariantDeleted(const TTak* Tak) {
  if (Tak == nullptr) return false;
  // The nodes' own flags are enough, since IsKnooppuntVariantDeleted looks at nothing else either.
  return Tak->VariantDeleted || OwnVariantDeleted(Tak->FirstKnoop) || OwnVariantDeleted(Tak->SecKnoop);
}

bool IsDwTrafoVariantDeleted(const TDwTrafo* DwTrafo) {
  if (DwTrafo == nullptr) return false;
  return DwTrafo->VariantDeleted || OwnVariantDeleted(DwTrafo->FirstKnoop) ||
         OwnVariantDeleted(DwTrafo->SecKnoop) || OwnVariantDeleted(DwTrafo->ThirdKnoop);
}

bool IsElementVariantDeleted(const TElement* Element) {
  if (Element == nullptr) return false;
  return Element->VariantDeleted || OwnVariantDeleted(Element->Knooppunt);
}

bool IsSecundairVariantDeleted(const TSecundair* Secundair) {
  if (Secundair == nullptr) return false;
  return AnyOnOwnerChain<TSecundair>(
      Secundair, [](const TSecundair* s) -> const TObject* { return s->KetmarObject; },
      [](const TSecundair* s) { return s->VariantDeleted; },
      [](const TObject* owner) { return IsKetmarObjectVariantDeleted(owner); });
}

bool IsTekstVariantDeleted(const TTekst* Tekst) { return OwnVariantDeleted(Tekst); }
bool IsKaderVariantDeleted(const TKader* Kader) { return OwnVariantDeleted(Kader); }
bool IsLegendaVariantDeleted(const TLegenda* Legenda) { return OwnVariantDeleted(Legenda); }

bool IsKetmarObjectVariantDeleted(const TObject* Obj) {
  switch (GetKetmarObjectSoort(Obj)) {
    case Knooppunt:
      return IsKnooppuntVariantDeleted(CheckedCast<TKnooppunt>(Obj));
    case Tak:
      return IsTakVariantDeleted(CheckedCast<TTak>(Obj));
    case DwTrafo:
      return IsDwTrafoVariantDeleted(CheckedCast<TDwTrafo>(Obj));
    case Element:
      return IsElementVariantDeleted(CheckedCast<TElement>(Obj));
    case Secundair:
      return IsSecundairVariantDeleted(CheckedCast<TSecundair>(Obj));
    case Tekst:
      return IsTekstVariantDeleted(CheckedCast<TTekst>(Obj));
    case Kader:
      return IsKaderVariantDeleted(CheckedCast<TKader>(Obj));
    case Legenda:
      return IsLegendaVariantDeleted(CheckedCast<TLegenda>(Obj));
    default:
      return false;
  }
}

// ---- Active and passive ----

bool IsKnooppuntActive(const TKnooppunt* Knooppunt) {
  // Null gives True here, as both tests answer False for it, so the result does not prove that
  // there is an object. The other kinds behave alike.
  return !IsKnooppuntDeleted(Knooppunt) && !IsKnooppuntVariantDeleted(Knooppunt);
}
bool IsTakActive(const TTak* Tak) { return !IsTakDeleted(Tak) && !IsTakVariantDeleted(Tak); }
bool IsDwTrafoActive(const TDwTrafo* DwTrafo) { return !IsDwTrafoDeleted(DwTrafo) && !IsDwTrafoVariantDeleted(DwTrafo); }
bool IsElementActive(const TElement* Element) { return !IsElementDeleted(Element) && !IsElementVariantDeleted(Element); }
bool IsSecundairActive(const TSecundair* Secundair) {
  return !IsSecundairDeleted(Secundair) && !IsSecundairVariantDeleted(Secundair);
}
bool IsTekstActive(const TTekst* Tekst) { return !IsTekstDeleted(Tekst) && !IsTekstVariantDeleted(Tekst); }
bool IsKaderActive(const TKader* Kader) { return !IsKaderDeleted(Kader) && !IsKaderVariantDeleted(Kader); }
bool IsLegendaActive(const TLegenda* Legenda) { return !IsLegendaDeleted(Legenda) && !IsLegendaVariantDeleted(Legenda); }

bool IsKnooppuntPassive(const TKnooppunt* Knooppunt) {
  // For one object exactly one of deleted, active and passive holds: an object with both deletions
  // counts as deleted and is neither active nor passive.
  return !IsKnooppuntDeleted(Knooppunt) && IsKnooppuntVariantDeleted(Knooppunt);
}
bool IsTakPassive(const TTak* Tak) { return !IsTakDeleted(Tak) && IsTakVariantDeleted(Tak); }
bool IsDwTrafoPassive(const TDwTrafo* DwTrafo) { return !IsDwTrafoDeleted(DwTrafo) && IsDwTrafoVariantDeleted(DwTrafo); }
bool IsElementPassive(const TElement* Element) { return !IsElementDeleted(Element) && IsElementVariantDeleted(Element); }
bool IsSecundairPassive(const TSecundair* Secundair) {
  return !IsSecundairDeleted(Secundair) && IsSecundairVariantDeleted(Secundair);
}
bool IsTekstPassive(const TTekst* Tekst) { return !IsTekstDeleted(Tekst) && IsTekstVariantDeleted(Tekst); }
bool IsKaderPassive(const TKader* Kader) { return !IsKaderDeleted(Kader) && IsKaderVariantDeleted(Kader); }
bool IsLegendaPassive(const TLegenda* Legenda) { return !IsLegendaDeleted(Legenda) && IsLegendaVariantDeleted(Legenda); }

// ---- Rail systems and mutual couplings ----

bool IsRailSysteemDeleted(const TRailSysteem* RailSysteem) {
  if (RailSysteem == nullptr) return false;
  if (RailSysteem->Deleted) return true;
  for (const TKnooppunt* knooppunt : RailSysteem->Knooppunten) {
    // One live node keeps the rail system. A null entry also counts as live, because
    // IsKnooppuntDeleted gives False for it.
    if (!IsKnooppuntDeleted(knooppunt)) return false;
  }
  return true;
}

bool IsMutueelDeleted(const TMutueel* Mutueel) {
  if (Mutueel == nullptr) return false;
  // Asks for the derived deletion of both lines, so a deleted end node of one line carries through
  // to the coupling.
  return Mutueel->Deleted || IsTakDeleted(Mutueel->Verbinding1) || IsTakDeleted(Mutueel->Verbinding2);
}

}  // namespace norvath::inline NORVATH_PRODUCT
