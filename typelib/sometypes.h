// The built-in library of equipment types: 16 cable types, 13 transformer
// types, one special-transformer type, one public-lighting lamp type, 32 fuse
// types, 3 efficiency types and the dictionary of 125 GM types.
//
// The records are built once, on first use, and live until the library is
// unloaded; they are never changed afterwards and callers only read them. In
// this build nothing else consults them: the name lookups of the readers
// search the global type lists (typelib/zoektype.h), not these records.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Builds the tables if they are not built yet; later calls do nothing. Every
// accessor below builds them as well, so calling this is optional.
void InitBuiltinTypes();

// The records of each table, in table order.
std::span<const TKabeltype> BuiltinKabeltypes();                      // 16
std::span<const TTrafotype> BuiltinTrafotypes();                      // 13
std::span<const TSmeltveiligheidType> BuiltinSmeltveiligheidTypes();  // 32
std::span<const TRendementType> BuiltinRendementTypes();              // 3
const TSpecialTrafotype& BuiltinSpecialTrafotype();                   // "RLD 100/380"
const TOVType& BuiltinOVType();                                       // "onbkend"

// The cable type "Vulto 4x6 Cu".
const TKabeltype& ktVulto4x6Cu();

// The GM-type dictionary: names are compared exactly, with case. Nil when no
// GM type has that name.
const TGMType* FindBuiltinGMType(std::string_view Naam);
size_t BuiltinGMTypeCount();

// GM types held by name.
const TGMType& gmtKoken();                          // "Koken"
const TGMType& gmtLaadpuntVastVermogen();           // "Laadpunt met vermogen"
const TGMType& gmtLaadpuntVastVermogenPressimor();  // "Laadpunt met vermogen (Pressimor)"
const TGMType& gmtEVappartement();                  // "EV appartement"
const TGMType& gmtOpenbaarLaadpunt();               // "Openbaar laadpunt"
const TGMType& gmtPV();                             // "PV"

}  // namespace norvath::inline NORVATH_PRODUCT
