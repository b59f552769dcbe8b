// The reader entries of the Ketmar file versions.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;
class TTextLines;

// The function type of every reader entry (TReaderEntry of entry/versions.h).
using TKwReaderEntryFn = void(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors,
                              TStringList& Warnings, uint8_t& Failed, void* Hook, uint8_t Option);

namespace loadK94 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK95 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK96 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK97 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK98 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK99 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK910 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK911 {
TKwReaderEntryFn ReadNetwerk;
}
namespace loadK912 {
TKwReaderEntryFn ReadNetwerk;
}

}  // namespace norvath::inline NORVATH_PRODUCT
