// The branch fields only the Ketmar build has: none; the Dorv build adds
// per-conductor switches, protections and old-format loads. Included by
// model/data_tak.h.
#pragma once

#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TTakDelta {};
struct TKabelDelta {};
struct TLinkDelta {};
struct TTrafoDelta {};
struct TSpecialTrafoDelta {};

}  // namespace norvath::inline NORVATH_PRODUCT
