// Type aliases and completion: the steps with which the readers end cables,
// transformers, transformer loads, reactance coils, fuses, circuit breakers,
// load switches and profiles. The steps only one product has (Ketmar: the rail
// type of a node; Dorv: connections, protection slots and GM types) are
// declared in its typelib/product_alias.h, which this header includes.
//
// - An alias step replaces a type name that the library does not know but
//   that an alias list ties to a library type: the object gets the library
//   type's values and, for cables, transformers and reactance coils, a line
//   "//<Originele ...typenaam>=<old name>" in its Bijzonderheden.
// - A completion step fills a blank record (typelib/comparetype.h) whose name
//   is not blank with the values of the library type of that name.
//
// Both work on the global type and alias lists (typelib/zoektype.h). Those
// stay empty in these builds, so neither step finds a library type and every
// object is left as it was. A step never fails: a missing node, an empty list
// or an unknown name leaves the object unchanged. Names are compared
// case-insensitively (ASCII folding), whole names only; a blank name (empty
// or blanks only) is never looked up.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/data.h"
#include "typelib/product_alias.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Lookups through the alias lists ----
//
// Without voltage: the first type entry named by the first alias entry (whose
// Alias matches and whose Naam is not blank) that leads to one. With voltage:
// every such alias entry and every type entry it names within the voltage
// range are candidates; the one with the smallest measure wins, the first of
// equally good ones.

const TKabeltype* FindKabeltypeViaAlias(std::string_view Naam);
// Unom in 0.75..6 * Unom; smallest |Unom - U|.
const TKabeltype* FindKabeltypeViaAliasForUnom(std::string_view Naam, double Unom);
const TTrafotype* FindTrafotypeViaAlias(std::string_view Naam);
// Unom1 in 0.8..1.2 * Unom1; smallest relative difference.
const TTrafotype* FindTrafotypeViaAliasForUnom(std::string_view Naam, double Unom1);
// Unom1 and Unom2 in 0.8..1.2 of theirs; smallest sum of relative differences.
const TTrafotype* FindTrafotypeViaAliasForUnoms(std::string_view Naam, double Unom1, double Unom2);
const TSmoorSpoelType* FindSmoorSpoelTypeViaAlias(std::string_view Naam);
// Unom in 0.75..3.5 * Unom; smallest |Unom - U|.
const TSmoorSpoelType* FindSmoorSpoelTypeViaAliasForUnom(std::string_view Naam, double Unom);
// Unom in 0.75..3.5 * Unom; smallest |Unom - U|.
const TRailType* FindRailTypeViaAliasForUnom(std::string_view Naam, double Unom);
const TSmeltveiligheidType* FindSmeltveiligheidTypeViaAlias(std::string_view Naam);
// Unom in 0.8..1.5 * Unom; smallest |Unom - U|.
const TSmeltveiligheidType* FindSmeltveiligheidTypeViaAliasForUnom(std::string_view Naam, double Unom);

// Keeps a cable part's ground-resistivity choice when its type record is
// replaced: the old record's G1/G2/G3 for Gselect 1/2/3 (other Gselect: none)
// is looked for in the new record, exactly first, then within 0.9..1.1 of it;
// Gselect becomes the number found and stays as it was otherwise.
void RemapGselect(int32_t& Gselect, const TKabeltype& NewType, const TKabeltype& OldType);

// ---- Steps on one type record ----
//
// The record-level cores of the object steps below, for every slot that holds
// a cable or fuse type record (a product's own slots included). Knoop is the
// node whose Unom selects the library type; nil uses the lookups without
// voltage. A blank name is never looked up; the record is overwritten, never
// replaced.

// The alias step of one cable-type record: when the library does not know the
// name itself but an alias leads to a library type, the record becomes a copy
// of it and Bijzonderheden gets the line "//Originele kabeltypenaam=<old
// name>". Gselect, when not nil, is the cable part's chosen conductance: the
// products that remap it (product data) keep the old record's choice on the
// new one (RemapGselect).
void ApplyKabeltypeRecordAlias(TKabeltype& Typ, const TKnooppunt* Knoop, int32_t* Gselect,
                               TStringList& Bijzonderheden);
// A blank cable-type record with a name gets the library type of that name.
void CompleteKabeltypeRecord(TKabeltype& Typ, const TKnooppunt* Knoop);
// The alias step of one fuse-type record (no note).
void ApplySmeltveiligheidTypeRecordAlias(TSmeltveiligheidType& Typ, const TKnooppunt* Knoop);
// A blank fuse-type record with a name gets the library type of that name.
void CompleteSmeltveiligheidTypeRecord(TSmeltveiligheidType& Typ, const TKnooppunt* Knoop);

// ---- Alias steps ----
//
// The steps of the secondary objects (fuses, circuit breakers, load switches)
// use the voltage of the node at their host's side (GetSecundairKnooppunt);
// an element's side 2 gives DummyKnooppunt, the network's dummy low-voltage
// node (nil: no node, so the lookup without voltage).

void ApplyKabelTypeAliases(TKabel& Kabel);
void ApplyTrafoTypeAlias(TTrafo& Trafo);
void ApplyTrafoBelTypeAlias(TTrafoBel& TrafoBel);
void ApplySmoorSpoelTypeAlias(TSmoorSpoel& SmoorSpoel);
void ApplySmeltveiligheidTypeAlias(TSmeltVeiligheid& SmeltVeiligheid, TKnooppunt* DummyKnooppunt);

// ---- Completion steps ----

void CompleteKabelTypes(TKabel& Kabel);
void CompleteTrafoType(TTrafo& Trafo);
void CompleteTrafoBelType(TTrafoBel& TrafoBel);
void CompleteSmoorSpoelType(TSmoorSpoel& SmoorSpoel);
void CompleteVermogenSchakelaarType(TVermogenSchakelaar& VermogenSchakelaar, TKnooppunt* DummyKnooppunt);
void CompleteLastSchakelaarType(TLastSchakelaar& LastSchakelaar, TKnooppunt* DummyKnooppunt);
void CompleteSmeltveiligheidType(TSmeltVeiligheid& SmeltVeiligheid, TKnooppunt* DummyKnooppunt);
void CompletePatroonType(TPatroon& Patroon);

}  // namespace norvath::inline NORVATH_PRODUCT
