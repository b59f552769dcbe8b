// Standard output, the library's only message channel. Only the exported
// entry writes here.
#pragma once

#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Writes the text and a line end to standard output, bytes as given.
void WriteMessageLine(std::string_view text);

}  // namespace norvath::inline NORVATH_PRODUCT
