// Resolution steps only the Dorv readers use: the role lines of the 8.6
// reader on transformers, the control node of a transformer by node number
// for the positional readers, and GM types by number.
#pragma once

#include <cstdint>

#include "entry/loadutils_oud.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// For every branch of TakLijst that holds "role=number" lines in its first
// work slot: a transformer's lines are resolved by the transformer rows of
// the shared role-line resolution ("meestertrafo", "aardingsknooppunt1",
// "aardingsknooppunt2", "spanningsregelknooppunt"; a number the tables do not
// hold stores nil, a line without '=' is passed by); the lines of every
// branch, a transformer's or not, are then freed.
void ResolveTrafoRoleReferences(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);

// For every transformer (TTrafo) of TakLijst whose first DevInt slot holds a
// number above 0: its control node becomes the node of that number (nil when
// the tables hold none) and the slot becomes 0. Transformers with 0 or less
// keep their control node; other branches are not touched.
void ResolveTrafoControlNodeNumbers(const TNetwerkLeesIndexen& Indexen, TNetwerk& Netwerk);

// The GM type registered under the number 1..999; nil for any other number
// and for a number nothing was registered under.
TGMType* GMTypeByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);

}  // namespace norvath::inline NORVATH_PRODUCT
