// The number tables of the readers that refer by file number, as the finish
// steps of both record forms use them: which kinds keep a number, the table
// of a kind, the lookup that answers the built-in numbers first, and the sink
// of references kept by role name until the last line.
#pragma once

#include <string_view>
#include <type_traits>

#include "entry/loadutils_oud.h"
#include "formats/common/linewalk.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Whether a kind has a number table.
template <class T>
inline constexpr bool kHasNumberTable =
    std::is_same_v<T, TSheet> || std::is_same_v<T, TKnooppunt> || std::is_same_v<T, TLink> ||
    std::is_same_v<T, TKabel> || std::is_same_v<T, TVerbinding> || std::is_same_v<T, TSmoorSpoel> ||
    std::is_same_v<T, TTrafo> || std::is_same_v<T, TSpecialTrafo> || std::is_same_v<T, TDwTrafo> ||
    std::is_same_v<T, TMeetveld> || std::is_same_v<T, TLastSchakelaar> || std::is_same_v<T, TSmeltVeiligheid> ||
    std::is_same_v<T, TVermogenSchakelaar> || std::is_same_v<T, TVerklikker> || std::is_same_v<T, TGedrag> ||
    std::is_same_v<T, TGroei> || std::is_same_v<T, TPatroon> || std::is_same_v<T, TTekst> ||
    std::is_same_v<T, TKader> || std::is_same_v<T, TLegenda>;

// The number table of a kind.
template <class T>
  requires kHasNumberTable<T>
auto& NumberTable(TNetwerkLeesIndexen& I) {
  if constexpr (std::is_same_v<T, TSheet>) return I.SheetIndex;
  else if constexpr (std::is_same_v<T, TKnooppunt>) return I.KnoopIndex;
  else if constexpr (std::is_same_v<T, TLink>) return I.LinkIndex;
  else if constexpr (std::is_same_v<T, TKabel>) return I.KabelIndex;
  else if constexpr (std::is_same_v<T, TVerbinding>) return I.VerbindingIndex;
  else if constexpr (std::is_same_v<T, TSmoorSpoel>) return I.SmoorspoelIndex;
  else if constexpr (std::is_same_v<T, TTrafo>) return I.TrafoIndex;
  else if constexpr (std::is_same_v<T, TSpecialTrafo>) return I.SpecialTrafoIndex;
  else if constexpr (std::is_same_v<T, TDwTrafo>) return I.DwTrafoIndex;
  else if constexpr (std::is_same_v<T, TMeetveld>) return I.MeetveldIndex;
  else if constexpr (std::is_same_v<T, TLastSchakelaar>) return I.LastSchakelaarIndex;
  else if constexpr (std::is_same_v<T, TSmeltVeiligheid>) return I.SmeltveiligheidIndex;
  else if constexpr (std::is_same_v<T, TVermogenSchakelaar>) return I.VermogenSchakelaarIndex;
  else if constexpr (std::is_same_v<T, TVerklikker>) return I.VerklikkerIndex;
  else if constexpr (std::is_same_v<T, TGedrag>) return I.GedragIndex;
  else if constexpr (std::is_same_v<T, TGroei>) return I.GroeiIndex;
  else if constexpr (std::is_same_v<T, TPatroon>) return I.PatroonIndex;
  else if constexpr (std::is_same_v<T, TTekst>) return I.TekstIndex;
  else if constexpr (std::is_same_v<T, TKader>) return I.KaderIndex;
  else return I.LegendaIndex;
}

// The object of a kind stored under a file number; the built-in numbers of
// behaviours, growths and profiles are answered first. Nil outside the
// table's range or when nothing is stored.
template <class T>
  requires kHasNumberTable<T>
T* ObjectByNumber(const TNetwerkLeesIndexen& I, int32_t Nr) {
  if constexpr (std::is_same_v<T, TGedrag>) return GedragByNumber(I, Nr);
  else if constexpr (std::is_same_v<T, TGroei>) return GroeiByNumber(I, Nr);
  else if constexpr (std::is_same_v<T, TPatroon>) return PatroonByNumber(I, Nr);
  else return NumberTable<T>(const_cast<TNetwerkLeesIndexen&>(I)).Get(Nr);
}

// The tests of the finish of an object that may keep a file number: a bad
// value ("invalid value;"), then, with number tables, a number that already
// names an object ("double number;", the built-in numbers included), then
// Check(Obj, Msg). True when the object is accepted.
template <class T, class FDescribe, class FCheck>
bool AcceptNumbered(TLineWalk& R, const TNetwerkLeesIndexen* Indexen, T* Obj, int32_t Nr, bool Bad,
                    FDescribe&& Describe, FCheck&& Check) {
  return AcceptObject(R, Obj, Bad, Describe, [&](T* O, std::string& Msg) {
    if constexpr (kHasNumberTable<T>) {
      if (Indexen != nullptr && ObjectByNumber<T>(*Indexen, Nr) != nullptr) {
        Msg = DoubleNumberMessage(Describe(O));
        return false;
      }
    }
    return Check(O, Msg);
  });
}

// Parks the line Role "=" NumberText on Obj (a text list in its first work
// slot, made with the first line, where ResolveRoleReferences reads it). The
// number text "0" keeps nothing. The list is owned by the object, so a
// rejected object releases it.
void ParkRoleLine(TKetmarObject& Obj, std::string_view Role, std::string_view NumberText);

}  // namespace norvath::inline NORVATH_PRODUCT
