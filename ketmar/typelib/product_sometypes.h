// The Ketmar built-in cable types carry the shared table only. Included by
// typelib/sometypes.cpp.
#pragma once

#include <cstddef>

#include "model/data.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT::productdata {

// The Ketmar cable type has no fields beyond the shared table.
inline void SetBuiltinKabeltypeDelta(size_t /*Index*/, TKabeltype& /*Typ*/) {}

}  // namespace norvath::inline NORVATH_PRODUCT::productdata
