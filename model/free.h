// Release of network objects with everything they own.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Releases the network and every object it owns, exactly once; nil is allowed.
void FreeNetwerk(TNetwerk* Netwerk);

}  // namespace norvath::inline NORVATH_PRODUCT
