// The message translation hook. Every Dutch message of the readers, checks
// and the load dispatcher passes through it; in these builds it returns its
// argument unchanged.
#pragma once

#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

inline std::string Vertaal(std::string_view text) { return std::string(text); }

}  // namespace norvath::inline NORVATH_PRODUCT
