// Number-based resolution steps only the Dorv positional readers use: the
// control node of a transformer by node number, and GM types by number.
#pragma once

#include <cstdint>

#include "entry/loadutils_oud.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// For every transformer (TTrafo) of TakLijst whose first DevInt slot holds a
// number above 0: its control node becomes the node of that number (nil when
// the tables hold none) and the slot becomes 0. Transformers with 0 or less
// keep their control node; other branches are not touched.
void ResolveTrafoControlNodeNumbers(TNetwerk& Netwerk, const TNetwerkLeesIndexen& Indexen);

// The GM type registered under the number 1..999; nil for any other number
// and for a number nothing was registered under.
TGMType* GMTypeByNumber(const TNetwerkLeesIndexen& Indexen, int32_t Nr);

}  // namespace norvath::inline NORVATH_PRODUCT
