// The reader entries of the Dorv keyword file versions.
#pragma once

#include "formats/common/kwentry.h"

namespace norvath::inline NORVATH_PRODUCT {

// File version 8.8 (index 40).
namespace loadD88 {
TKwReaderEntryFn ReadNetwerk;
}
// File versions 8.9, 8.11 and 8.12 (indexes 41 to 43).
namespace loadD8X {
TKwReaderEntryFn ReadNetwerk;
}

}  // namespace norvath::inline NORVATH_PRODUCT
