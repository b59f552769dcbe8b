// The network itself: an empty network and its release. Both products take
// these unchanged (model/netwerk.cpp).
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// An empty network with new GUID and state GUID. The caller releases it with
// FreeNetwerk.
TNetwerk* CreateNetwerk();

// Releases the network and every object it owns, exactly once; the built-in
// behaviours, growths and profiles stay. Nil is allowed. A release takes
// nothing from the heap: it runs at the end of every call, memory short or
// not.
void FreeNetwerk(TNetwerk* netwerk) noexcept;

}  // namespace norvath::inline NORVATH_PRODUCT
