// Basic value types shared by the whole library.
#pragma once

#include <string>
#include <vector>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Date-time: days since 30 December 1899 plus the fraction of the day.
using TDateTime = double;

// One character of a text (a Unicode code point).
using TChar = char32_t;

// A list of text lines.
using TStringList = std::vector<std::string>;

}  // namespace norvath::inline NORVATH_PRODUCT
