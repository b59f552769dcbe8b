/*
 * Finds network objects by scanning their owned lists from front to back and hands out a plain
 * pointer to an object its list still owns. Two templates do most scans: one matches on number and
 * does not look at Deleted, the other matches on name and passes over deleted objects. The lookups
 * of behaviours, growths and profiles try fixed built-ins first, so a listed object that shares a
 * built-in's number or name is not reached through them. Nil means no match.
 */
#include "model/zoek.h"

#include "platform/Utils.h"
#include "model/soort.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// With duplicate numbers the earliest in the list wins, even when it is deleted and a later one is
// live. Each entry is dereferenced, so the list must hold no empty pointers.
template <class T>
T* FirstWithNr(const TOwnedList<T>& Lijst, int32_t Nr) {
  for (const auto& item : Lijst) {
    if (item->Nr == Nr) return item.get();
  }
  return nullptr;
}

// The first object of the list whose Deleted flag is clear and whose Naam
// equals the name exactly; nil for a blank name.
template <class T>
T* FirstLiveWithNaam(const TOwnedList<T>& Lijst, std::string_view Naam) {
  if (IsBlankText(Naam)) return nullptr;
  for (const auto& item : Lijst) {
    if (!item->Deleted && item->Naam == Naam) return item.get();
  }
  return nullptr;
}

}  // namespace

TRailSysteem* FindRailSysteemByNr(const TNetwerk& Netwerk, int32_t Nr) {
  return FirstWithNr(Netwerk.RailsysteemLijst, Nr);
}

TElement* FindElementBySoortAndSubNr(const TKnooppunt* Knooppunt, TElementSoort ElementSoort, int32_t SubNr) {
  if (Knooppunt == nullptr) return nullptr;
  for (const auto& element : Knooppunt->ElementLijst) {
    // Both tests are needed because a sub-number is matched within one kind: an element of another
    // kind with the same SubNr is passed over.
    if (GetElementSoort(element.get()) == ElementSoort && element->SubNr == SubNr) return element.get();
  }
  return nullptr;
}

TGedrag* FindGedragByNr(const TNetwerk& Netwerk, int32_t Nr) {
  switch (Nr) {
    case 0:
      return DefaultGedrag();
    case -1:
      return ConstPQGedrag();
    case -2:
      return ConstIGedrag();
    case -3:
      return ConstYGedrag();
    case -4:
      return WonenGedrag();
    case -5:
      return ZakelijkGedrag();
    case -6:
      return IndustrieGedrag();
    default:
      return FirstWithNr(Netwerk.GedragLijst, Nr);
  }
}

TGroei* FindGroeiByNr(const TNetwerk& Netwerk, int32_t Nr) {
  switch (Nr) {
    case 0:
      return GeenGroei();
    case -1:
      return TeVerlatenEenProcentGroei();
    case -2:
      return TeVerlatenTweeProcentGroei();
    case -3:
      return TeVerlatenDrieProcentGroei();
    case -4:
      return TeVerlatenVierProcentGroei();
    case -5:
      return TeVerlatenVijfProcentGroei();
    case -15:
      return TeVerlatenAnderhalfProcentGroei();
    // Negative numbers without a case, such as -6 or -14, are searched in the list like positive
    // ones.
    default:
      return FirstWithNr(Netwerk.GroeiLijst, Nr);
  }
}

TPatroon* FindPatroonByNr(const TNetwerk& Netwerk, int32_t Nr) {
  switch (Nr) {
    case 0:
      return DefaultPatroon();
    case -1:
      return MiddagPatroon();
    case -2:
      return AvondPatroon();
    default:
      return FirstWithNr(Netwerk.PatroonLijst, Nr);
  }
}

TPatroon* FindPatroonByName(const TNetwerk& Netwerk, std::string_view Naam) {
  // The built-ins come before the blank-name test, which sits in the list search behind them.
  for (TPatroon* builtIn : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()}) {
    if (Naam == builtIn->Naam) return builtIn;
  }
  return FirstLiveWithNaam(Netwerk.PatroonLijst, Naam);
}

TSelectie* FindSelectieByName(const TNetwerk& Netwerk, std::string_view Naam) {
  return FirstLiveWithNaam(Netwerk.SelectieLijst, Naam);
}

TVariant* FindVariantByName(const TNetwerk& Netwerk, std::string_view Naam) {
  return FirstLiveWithNaam(Netwerk.VariantLijst, Naam);
}

TScenario* FindScenarioByName(const TNetwerk& Netwerk, std::string_view Naam) {
  return FirstLiveWithNaam(Netwerk.ScenarioLijst, Naam);
}

}  // namespace norvath::inline NORVATH_PRODUCT
