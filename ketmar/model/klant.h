// The customer data of a Ketmar node (a Ketmar-only record).
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// True when any field of the node's customer record is filled.
bool HasKlant(const TKnooppunt* Knooppunt);

}  // namespace norvath::inline NORVATH_PRODUCT
