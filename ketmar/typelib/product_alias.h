// The alias and completion steps only the Ketmar build has (included by
// typelib/alias.h): the rail type of a node. Like the shared steps they
// search the global type and alias lists (typelib/zoektype.h), which stay
// empty in these builds, so they leave every node as read.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A rail-type name that the library does not know for the node's Unom but an
// alias does gets the library type's values (no note).
void ApplyRailTypeAlias(TKnooppunt& Knooppunt);
// A blank rail type (IsBlankRailType) with a name gets the library type of
// that name for the node's Unom.
void CompleteRailType(TKnooppunt& Knooppunt);

}  // namespace norvath::inline NORVATH_PRODUCT
