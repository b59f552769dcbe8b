// The secondary-object fields only the Ketmar build has: none. Included by
// model/data_secundair.h.
#pragma once

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TSecundairDelta {};

}  // namespace norvath::inline NORVATH_PRODUCT
