// Object factories: every network object starts here, unlinked, in its
// initial state.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// An empty network with new GUID and state GUID. The caller releases it with
// FreeNetwerk.
TNetwerk* CreateNetwerk();

}  // namespace norvath::inline NORVATH_PRODUCT
