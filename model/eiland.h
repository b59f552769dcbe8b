// Numbering of the network objects for the graph algorithms.
#pragma once

#include <cstdint>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Gives every network object a distinct AdhocIndex from 0 without gaps:
// nodes, branches, three-winding transformers, the elements node by node,
// secondary objects, texts, frames, legends, each list in its order; deleted
// objects included. Stores the number given in Aantal and returns it.
int32_t NumberAllObjects(TNetwerk& Netwerk, int32_t& Aantal);

}  // namespace norvath::inline NORVATH_PRODUCT
