/*
 * Tells which kind a network object is, by its exact class, and which kind a letter stands for.
 * The object side uses four class-to-kind tables that are filled together once and shared by all
 * callers; the Get functions differ only in the table they hand to Lookup. The letter side
 * consists of switches that need no table, and LetterToKetmarObjectSoort relies on the three finer
 * ones to find the main kind. An unknown class or letter is not an error: it gives the kind with
 * value 0 or the matching Geen value.
 */
#include "model/soort.h"
#include "platform/madeonce.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// A class-to-kind table. A class is found by the address of its identity
// (the one the object's virtual table names) in a small open-addressing
// table, so no lookup hashes the class name; a class whose identity is not
// at a known address is compared by identity in the fallback map, which
// decides as the exact class always did.
template <class E>
struct TKindTable {
  // Find stops at the first empty slot, so the table must never fill up; the longest list,
  // ObjectKinds, has 34 classes. The shift in Slot depends on this number.
  static constexpr size_t kSlots = 128;  // a power of two, over twice the entries
  std::array<const std::type_info*, kSlots> Keys{};
  std::array<E, kSlots> Kinds{};
  std::unordered_map<std::type_index, E> ByClass;

  // Puts each class in both the slots and the map. A class may stand in a list only once: for a
  // second entry emplace keeps the first kind, while the slot takes the last. The stored addresses
  // stay valid because type_info objects live until the program ends.
  TKindTable& operator=(std::initializer_list<std::pair<const std::type_info&, E>> entries) {
    for (const auto& [identity, kind] : entries) {
      ByClass.emplace(std::type_index(identity), kind);
      // On a collision the search moves on one slot and wraps from 127 to 0. Find walks the same
      // way, so it meets the key before an empty slot.
      size_t i = Slot(&identity);
      while (Keys[i] != nullptr && Keys[i] != &identity) i = (i + 1) & (kSlots - 1);
      Keys[i] = &identity;
      Kinds[i] = kind;
    }
    return *this;
  }

  // The class has to match exactly: a listed base class does not cover its derived classes. The
  // nil test comes first because typeid on a dereferenced nil pointer throws std::bad_typeid.
  E Find(const TObject* obj) const {
    if (obj == nullptr) return static_cast<E>(0);
    const std::type_info* identity = &typeid(*obj);
    for (size_t i = Slot(identity); Keys[i] != nullptr; i = (i + 1) & (kSlots - 1))
      if (Keys[i] == identity) return Kinds[i];
    // Needed when the same class has a second type_info at another address, as can happen across
    // shared libraries. The result is not added to the slots, so a lookup writes nothing and
    // threads can share the tables without a lock.
    auto it = ByClass.find(std::type_index(*identity));
    return it == ByClass.end() ? static_cast<E>(0) : it->second;
  }

  // The shift keeps the top 7 of the 64 product bits, a number from 0 to 127, which matches
  // kSlots. With 256 slots it would have to be 56.
  static size_t Slot(const std::type_info* identity) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(identity) * 0x9E3779B97F4A7C15ull) >> 57);
  }
};

// The class-to-kind tables, filled once on first use and only read after.
struct TSoortTables {
  TKindTable<TKetmarObjectSoort> ObjectKinds;
  TKindTable<TTakSoort> TakKinds;
  TKindTable<TElementSoort> ElementKinds;
  TKindTable<TSecundairSoort> SecundairKinds;

  TSoortTables() {
    // The base classes TTak, TElement and TSecundair are listed here but not in the finer tables:
    // a plain TTak object has the kind Tak, yet GetTakSoort gives 0 for it.
    ObjectKinds = {
        {typeid(TKnooppunt), Knooppunt},
        {typeid(TTak), Tak},
        {typeid(TVerbinding), Tak},
        {typeid(TKabel), Tak},
        {typeid(TLink), Tak},
        {typeid(TTrafo), Tak},
        {typeid(TSmoorSpoel), Tak},
        {typeid(TSpecialTrafo), Tak},
        {typeid(TDwTrafo), DwTrafo},
        {typeid(TElement), Element},
        {typeid(TNetvoeding), Element},
        {typeid(TSynGen), Element},
        {typeid(TSynMot), Element},
        {typeid(TAsynGen), Element},
        {typeid(TAsynMot), Element},
        {typeid(TBelasting), Element},
        {typeid(TTrafoBel), Element},
        {typeid(TCondensator), Element},
        {typeid(TSpoel), Element},
        {typeid(TNultrafo), Element},
        {typeid(TWindturbine), Element},
        {typeid(TAansluiting), Element},
        {typeid(TAccu), Element},
        {typeid(TPV), Element},
        {typeid(TOpwekker), Element},
        {typeid(TSecundair), Secundair},
        {typeid(TMeetveld), Secundair},
        {typeid(TLastSchakelaar), Secundair},
        {typeid(TSmeltVeiligheid), Secundair},
        {typeid(TVermogenSchakelaar), Secundair},
        {typeid(TVerklikker), Secundair},
        {typeid(TTekst), Tekst},
        {typeid(TKader), Kader},
        {typeid(TLegenda), Legenda},
    };
    TakKinds = {
        {typeid(TVerbinding), Verbinding}, {typeid(TKabel), Kabel},
        {typeid(TTrafo), Trafo},           {typeid(TSmoorSpoel), SmoorSpoel},
        {typeid(TSpecialTrafo), SpecialTrafo}, {typeid(TLink), Link},
    };
    ElementKinds = {
        {typeid(TNetvoeding), Netvoeding}, {typeid(TSynGen), SynGen},
        {typeid(TSynMot), SynMot},         {typeid(TAsynGen), AsynGen},
        {typeid(TAsynMot), AsynMot},       {typeid(TBelasting), Belasting},
        {typeid(TTrafoBel), TrafoBel},     {typeid(TCondensator), Condensator},
        {typeid(TSpoel), Spoel},           {typeid(TNultrafo), Nultrafo},
        {typeid(TWindturbine), Windturbine}, {typeid(TAansluiting), Aansluiting},
        {typeid(TAccu), Accu},             {typeid(TPV), PV},
        {typeid(TOpwekker), Opwekker},
    };
    SecundairKinds = {
        {typeid(TMeetveld), Meetveld},
        {typeid(TLastSchakelaar), LastSchakelaar},
        {typeid(TSmeltVeiligheid), SmeltVeiligheid},
        {typeid(TVermogenSchakelaar), VermogenSchakelaar},
        {typeid(TVerklikker), Verklikker},
    };
  }
};

// The static local is filled once, by whichever call comes first, so the tables are complete
// before a lookup can read them.
const TSoortTables& Tables() {
  static const TNeverDestroyed<TSoortTables> tables;
  return *tables;
}
const TMadeAtLoad kTablesMadeAtLoad(&Tables);

template <class E>
E Lookup(const TKindTable<E>& table, const TObject* obj) {
  return table.Find(obj);
}

// Only a to z are folded: 'k' becomes 'K', while a sign such as '&' passes through unchanged.
TChar FoldLetter(TChar c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

}  // namespace

TKetmarObjectSoort GetKetmarObjectSoort(const TObject* Obj) { return Lookup(Tables().ObjectKinds, Obj); }
TTakSoort GetTakSoort(const TObject* Obj) { return Lookup(Tables().TakKinds, Obj); }
TElementSoort GetElementSoort(const TObject* Obj) { return Lookup(Tables().ElementKinds, Obj); }
TSecundairSoort GetSecundairSoort(const TObject* Obj) { return Lookup(Tables().SecundairKinds, Obj); }

TTakSoort LetterToTakSoort(TChar Letter) {
  switch (FoldLetter(Letter)) {
    case U'L': return Verbinding;
    case U'K': return Kabel;
    case U'T': return Trafo;
    case U'S': return SmoorSpoel;
    case U'W': return SpecialTrafo;
    case U'I': return Link;
    default: return GeenTakSoort;
  }
}

// C and U both give SynGen, and G and M both give AsynMot, so a kind cannot be turned back into
// one certain letter.
TElementSoort LetterToElementSoort(TChar Letter) {
  switch (FoldLetter(Letter)) {
    case U'V': return Netvoeding;
    case U'C': case U'U': return SynGen;
    case U'Y': return SynMot;
    case U'A': return AsynGen;
    case U'G': case U'M': return AsynMot;
    case U'B': return Belasting;
    case U'F': return TrafoBel;
    case U'R': return Condensator;
    case U'P': return Spoel;
    case U'Z': return Nultrafo;
    case U'E': return Windturbine;
    case U'H': return Aansluiting;
    case U'&': return Accu;
    case U'*': return PV;
    case U'!': return Opwekker;
    default: return GeenElementSoort;
  }
}

// There is no folding here, since these signs have no case.
TSecundairSoort LetterToSecundairSoort(TChar Letter) {
  switch (Letter) {
    case U'%': return Meetveld;
    case U'#': return LastSchakelaar;
    case U'$': return SmeltVeiligheid;
    case U'<': return VermogenSchakelaar;
    case U'>': return Verklikker;
    default: return GeenSecundairSoort;
  }
}

TKetmarObjectSoort LetterToKetmarObjectSoort(TChar Letter) {
  const TChar c = FoldLetter(Letter);
  switch (c) {
    case U'N': return Knooppunt;
    case U'D': return DwTrafo;
    case U'Q': return Element;  // an element letter without an element kind
    case U'X': return Tekst;
    case U'J': return Kader;
    case U'O': return Legenda;
    default: break;
  }
  // The first match wins, so a new letter must not occur in two of the switches; at present they
  // do not overlap. For example, 'k' is folded to 'K', matches no case above, is known to
  // LetterToTakSoort and so gives Tak.
  if (LetterToTakSoort(c) != GeenTakSoort) return Tak;
  if (LetterToElementSoort(c) != GeenElementSoort) return Element;
  if (LetterToSecundairSoort(c) != GeenSecundairSoort) return Secundair;
  return GeenKetmarObjectSoort;
}

}  // namespace norvath::inline NORVATH_PRODUCT
