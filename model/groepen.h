// Protection groups: parts of the network that no fuse or protecting breaker divides.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

void DetermineGroepen(TNetwerk& Netwerk, bool OnlyPresent, bool OnlyActive, bool Force);

}  // namespace norvath::inline NORVATH_PRODUCT
