// The alias and completion steps only the Dorv build has (included by
// typelib/alias.h), on the shared record steps of typelib/alias.h: the cable and protection types of house
// connections, the fuse types of the further conductors of cables and links,
// and GM types; with the lookups of the GM-type and lamp-type lists.
//
// Like the shared steps they search the global type and alias lists
// (typelib/zoektype.h), which stay empty in these builds, so every step leaves
// its records as read. A step never fails; a blank name is never looked up;
// a record is overwritten, never replaced.
#pragma once

#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Lookups ----

// The first entry of the global GM-type list with that name ignoring ASCII
// case; nil when there is none.
const TGMType* FindGMType(std::string_view Naam);
// The same in the global list of public-lighting lamp types.
const TOVType* FindOVType(std::string_view Naam);

// ---- Alias steps ----
//
// The reference node of a connection is its Knooppunt; of a cable's or link's
// protection slots, FirstKnoop for the four first-side slots and SecKnoop for
// the four second-side ones (nil: the lookups without voltage). The fuse steps
// touch only slots that hold a fuse type.

// The connection's cable type, with the note "//Originele kabeltypenaam=<old
// name>" in the connection's Bijzonderheden.
void ApplyAansluitingKabelTypeAlias(TAansluiting& Aansluiting);
void ApplyAansluitingSmeltveiligheidTypeAlias(TAansluiting& Aansluiting);
// The four first-side slots, then the four second-side ones.
void ApplyKabelSmeltveiligheidTypeAliases(TKabel& Kabel);
void ApplyLinkSmeltveiligheidTypeAliases(TLink& Link);

// ---- Completion steps ----

// A blank cable type of the connection (IsBlankKabeltype) with a name gets the
// library type of that name: by the node's Unom, or by name without a node.
void CompleteAansluitingKabeltype(TAansluiting& Aansluiting);
void CompleteAansluitingSmeltveiligheidType(TAansluiting& Aansluiting);
void CompleteKabelSmeltveiligheidTypes(TKabel& Kabel);
void CompleteLinkSmeltveiligheidTypes(TLink& Link);
// The connection's protection when it holds a blank current-protection type
// (IsBlankStroomType) with a name: looked up by name only.
void CompleteAansluitingStroomType(TAansluiting& Aansluiting);
// A blank GM type (IsBlankGMType) with a name gets the values of the library
// GM type of that name (FindGMType); it keeps its own Nr.
void CompleteGMType(TGMType& GMType);

}  // namespace norvath::inline NORVATH_PRODUCT
