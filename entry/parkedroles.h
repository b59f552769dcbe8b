// The rows of the resolution of parked references: which role a parked
// reference may name on an object of one kind, and where the object it names
// goes. The passes that walk the network and apply the rows are shared
// (entry/loadutils.cpp for (GUID, role) pairs, entry/loadutils_oud.cpp for
// "role=number" lines and number slots); the rows that only one product has
// are that product's data (entry/product_roles.h in its folder).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "entry/loadutils.h"

namespace norvath::inline NORVATH_PRODUCT {

// A role a (GUID, role) pair may name, and the step that stores the object
// found under the pair's GUID.
struct TGuidRole {
  std::string_view Role;
  void (*Store)(const TGuidDict& Dict, const TGUID& Guid, TKetmarObject& Obj);
};

// A role a "role=number" line may name, and the step that stores what the
// line's value names.
struct TNumberRole {
  std::string_view Role;
  void (*Store)(const TNetwerkLeesIndexen& Indexen, TKetmarObject& Obj, const std::string& Value);
};

// The number of a role line or of a parked number list: the whole text as an
// integer; any other text raises the conversion error.
int32_t ParkedNumber(const std::string& Text);

// The text list parked in a work slot; nil when nothing is parked there.
TParkedLines* ParkedLines(TKetmarObject& Obj, int Slot);
// Frees what is parked in a work slot and empties the slot.
void FreeParked(TKetmarObject& Obj, int Slot);

// Resolves a positive number parked in DevInt[Slot] and sets the slot to 0;
// 0 or less leaves the target as it is.
template <class Set>
void ResolveIntSlot(TKetmarObject& Obj, int Slot, Set set) {
  const int32_t nr = Obj.DevInt[Slot];
  if (nr <= 0) return;
  set(nr);
  Obj.DevInt[Slot] = 0;
}

// The same for a whole number parked in DevReal[Slot]; one beyond the 32-bit
// range finds nothing.
template <class Set>
void ResolveRealSlot(TKetmarObject& Obj, int Slot, Set set) {
  const double v = Obj.DevReal[Slot];
  if (!(v > 0)) return;
  const double r = std::round(v);
  const int32_t nr = r >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(r);
  set(nr);
  Obj.DevReal[Slot] = 0;
}

// A single-valued target: the object under Guid (cast to the target's class)
// replaces it; a GUID that finds nothing leaves it.
template <class T>
void TakeGuidObject(const TGuidDict& Dict, const TGUID& Guid, T*& Target) {
  if (T* found = FindGuidObject<T>(Dict, Guid)) Target = found;
}

// A list target: the object under Guid is appended; a GUID that finds nothing
// adds nothing.
template <class T>
void AppendGuidObject(const TGuidDict& Dict, const TGUID& Guid, TRefList<T>& Target) {
  if (T* found = FindGuidObject<T>(Dict, Guid)) Target.push_back(found);
}

namespace parkedroles {

// The target of a row: Field, a captureless callable, gives the field of an
// Obj. A single reference (T*&) is replaced, a list (TRefList<T>&) appended to.
template <class Target>
struct TTargetOf {
  using Class = std::remove_pointer_t<Target>;
  static constexpr bool IsList = false;
};
template <class T>
struct TTargetOf<TRefList<T>> {
  using Class = T;
  static constexpr bool IsList = true;
};

template <class Obj, auto Field>
void StoreGuid(const TGuidDict& Dict, const TGUID& Guid, TKetmarObject& O) {
  auto& target = Field(*CheckedCast<Obj>(&O));
  if constexpr (TTargetOf<std::remove_reference_t<decltype(target)>>::IsList)
    AppendGuidObject(Dict, Guid, target);
  else
    TakeGuidObject(Dict, Guid, target);
}

template <class Obj, auto Field, auto Lookup>
void StoreNumber(const TNetwerkLeesIndexen& Indexen, TKetmarObject& O, const std::string& Value) {
  auto& target = Field(*CheckedCast<Obj>(&O));
  using Of = TTargetOf<std::remove_reference_t<decltype(target)>>;
  typename Of::Class* found = Lookup(Indexen, ParkedNumber(Value));
  if constexpr (Of::IsList) {
    if (found != nullptr) target.push_back(found);
  } else {
    target = found;  // a number that finds nothing stores nil
  }
}

}  // namespace parkedroles

// A row of pair roles: the role and the field of an Obj it fills.
template <class Obj, auto Field>
constexpr TGuidRole GuidRole(std::string_view Role) {
  return {Role, &parkedroles::StoreGuid<Obj, Field>};
}

// A row of line roles: the role, the field of an Obj and the number lookup
// (KnooppuntByNumber ...) that gives what the value names.
template <class Obj, auto Field, auto Lookup>
constexpr TNumberRole NumberRole(std::string_view Role) {
  return {Role, &parkedroles::StoreNumber<Obj, Field, Lookup>};
}

}  // namespace norvath::inline NORVATH_PRODUCT
