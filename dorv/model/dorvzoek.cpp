/*
 * Scans the network's lists from the front, so the first match wins; the pointers handed out stay
 * owned by those lists or are the built-in profiles.
 */
#include "dorv/model/dorvzoek.h"

#include "platform/Utils.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

bool IsLSKnooppunt(const TKnooppunt& Knooppunt) { return Knooppunt.Unom <= 1; }

bool IsElementSwitchedIn(const TElement& Element) { return Element.s_L1 || Element.s_L2 || Element.s_L3; }

TGMType* FindGMTypeByNr(const TNetwerk& Netwerk, int32_t Nr) {
  // Number 0 stands for no type, so a record numbered 0 is not found here.
  if (Nr == 0) return nullptr;
  for (const auto& typ : Netwerk.GMTypeLijst)
    if (typ->Nr == Nr) return typ.get();
  return nullptr;
}

TGMType* FindGMTypeByName(const TNetwerk& Netwerk, std::string_view Naam) {
  if (IsBlankText(Naam)) return nullptr;
  for (const auto& typ : Netwerk.GMTypeLijst)
    if (SameTextAscii(typ->Naam, Naam)) return typ.get();
  return nullptr;
}

TPatroon* FindPatroonByGuid(const TNetwerk& Netwerk, const TGUID& Guid) {
  // Built-ins come first, so a network profile sharing a built-in's GUID is never returned.
  for (TPatroon* builtIn : {DefaultPatroon(), MiddagPatroon(), AvondPatroon()})
    if (builtIn->GUID == Guid) return builtIn;
  for (const auto& patroon : Netwerk.PatroonLijst)
    if (patroon->GUID == Guid) return patroon.get();
  return nullptr;
}

}  // namespace norvath::inline NORVATH_PRODUCT
