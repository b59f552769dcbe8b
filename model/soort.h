// Kind numbers: the object kind of every network object and the kind of a
// branch, element or secondary object within its family, by exact class, and
// the reference letters of the positional files.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

enum TKetmarObjectSoort : uint8_t {
  GeenKetmarObjectSoort = 0,
  Knooppunt = 1,
  Tak = 2,
  DwTrafo = 3,
  Element = 4,
  Secundair = 5,
  Tekst = 6,
  Kader = 7,
  Legenda = 8,
};

enum TTakSoort : uint8_t {
  GeenTakSoort = 0,
  Verbinding = 1,
  Kabel = 2,
  Trafo = 3,
  SmoorSpoel = 4,
  SpecialTrafo = 5,
  Link = 6,
};

using TTakSoortSet = TEnumSet<TTakSoort>;
using TElementSoortSet = TEnumSet<TElementSoort>;
using TSecundairSoortSet = TEnumSet<TSecundairSoort>;

// The kind of an object's exact class; 0 for nil and for every class that is
// not an entry (the hierarchy is never walked).
TKetmarObjectSoort GetKetmarObjectSoort(const TObject* Obj);
TTakSoort GetTakSoort(const TObject* Obj);
TElementSoort GetElementSoort(const TObject* Obj);
TSecundairSoort GetSecundairSoort(const TObject* Obj);

// The kind a reference letter names ('a'..'z' fold to upper case first).
TKetmarObjectSoort LetterToKetmarObjectSoort(TChar Letter);
TTakSoort LetterToTakSoort(TChar Letter);
TElementSoort LetterToElementSoort(TChar Letter);
TSecundairSoort LetterToSecundairSoort(TChar Letter);

// Builds a kind set from a list of kinds.
template <class E>
TEnumSet<E> MakeSoortSet(std::initializer_list<E> kinds) {
  TEnumSet<E> set;
  for (E k : kinds) set.Include(k);
  return set;
}

}  // namespace norvath::inline NORVATH_PRODUCT
