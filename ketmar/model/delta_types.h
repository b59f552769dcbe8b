// The type-record fields only the Ketmar build has: none; the Dorv build adds
// conductor-level cable data, zero-sequence data of special transformers and
// single-phase motors. Included by model/data_types.h.
#pragma once

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TKabeltypeDelta {};
struct TSpecialTrafotypeDelta {};
struct TAsynMotTypeDelta {};

}  // namespace norvath::inline NORVATH_PRODUCT
