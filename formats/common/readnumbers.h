// The number tables of the readers that refer by file number, as the finish
// steps of both record forms use them: which kinds keep a number, the table
// of a kind, the lookup that answers the built-in numbers first, the one
// acceptance rule of a numbered object, and the sink of references kept by
// role name until the last line; and the tests an element passes before it
// joins its node, where its kind and sub-number stand for a number.
#pragma once

#include <string_view>
#include <type_traits>

#include "check/check_algemeen.h"
#include "entry/loadutils_oud.h"
#include "formats/common/linewalk.h"
#include "model/data.h"
#include "model/naming.h"
#include "model/soort.h"
#include "model/zoek.h"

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
    std::is_same_v<T, TKader> || std::is_same_v<T, TLegenda> || std::is_same_v<T, TGMType>;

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
  else if constexpr (std::is_same_v<T, TGMType>) return I.GMTypeIndex;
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
  // GM types are held as the kernel's root class (the kind is Dorv's).
  else if constexpr (std::is_same_v<T, TGMType>) return CheckedCast<TGMType>(I.GMTypeIndex.Get(Nr));
  else return NumberTable<T>(const_cast<TNetwerkLeesIndexen&>(I)).Get(Nr);
}

// Whether a kind keeps its file number in a read by number: the kinds with a
// number table, and rail systems, whose numbers are tested against the
// network's list (they are never referred to by number).
template <class T>
inline constexpr bool kKeepsNumber = kHasNumberTable<T> || std::is_same_v<T, TRailSysteem>;

// Whether an object of the kind read so far holds the file number: in the
// kind's number table (the built-in numbers included), or for rail systems
// in the network's list (deleted ones included). TReader is the reader's
// state with its number tables (Indexen, set) and its network.
template <class T, class TReader>
  requires kKeepsNumber<T>
bool NumberTaken(const TReader& R, int32_t Nr) {
  if constexpr (kHasNumberTable<T>) return ObjectByNumber<T>(*R.Indexen, Nr) != nullptr;
  else return FindRailSysteemByNr(R.Netwerk, Nr) != nullptr;
}

// Stores an accepted object under its file number in its number table; a
// number outside the table raises the range error. Kinds without table keep
// the number on the object only.
template <class TReader, class T>
void StoreNumber(TReader& R, int32_t Nr, T* Obj) {
  if constexpr (kHasNumberTable<T>) NumberTable<T>(*R.Indexen).Set(Nr, Obj);
}

// The tests of the finish of an object that may keep a file number, for
// either record form: a bad value ("invalid value;"), then, when Numbered, a
// number another object of the kind holds ("double number;" with
// Describe(Obj)), then Check(Obj, Msg). True when the object is accepted.
template <class TReader, class T, class FDescribe, class FCheck>
bool AcceptNumberedObject(TReader& R, T* Obj, bool Bad, bool Numbered, int32_t Nr, FDescribe&& Describe,
                          FCheck&& Check) {
  return AcceptObject(R, Obj, Bad, Describe, [&](T* O, std::string& Msg) {
    if constexpr (kKeepsNumber<T>) {
      if (Numbered && NumberTaken<T>(R, Nr)) {
        Msg = DoubleNumberMessage(Describe(O));
        return false;
      }
    }
    return Check(O, Msg);
  });
}

// The tests of an element after its bad-value test, for either record form,
// in this order: a grid feed (SingleVoltageController) is refused on a node
// that holds another voltage controller that is not deleted; the kind's
// check runs in repair mode with the message prefix; then, with SubNrTest,
// an element of the exact kind and sub-number already in the node's list is
// "double number;". An element without node never passes (its check says
// so). True when the element may join its node. With Repair false the check
// rejects a value out of range instead of correcting it.
template <class T>
bool ElementTestsPass(T* E, std::string& Msg, bool SingleVoltageController,
                      bool (*Check)(T*, std::string&, bool, bool), bool SubNrTest, bool Repair = true) {
  if (SingleVoltageController && !CheckSingleVoltageController(E, Msg)) return false;
  if (!Check(E, Msg, Repair, false) || E->Knooppunt == nullptr) return false;
  if (SubNrTest && FindElementBySoortAndSubNr(E->Knooppunt, GetElementSoort(E), E->SubNr) != nullptr) {
    Msg = DoubleNumberMessage(DescribeKetmarObject(E, 8));
    return false;
  }
  return true;
}

// Parks the line Role "=" NumberText on Obj (a text list in its first work
// slot, made with the first line, where ResolveRoleReferences reads it). The
// number text "0" keeps nothing. The list is owned by the object, so a
// rejected object releases it.
void ParkRoleLine(TKetmarObject& Obj, std::string_view Role, std::string_view NumberText);

}  // namespace norvath::inline NORVATH_PRODUCT
