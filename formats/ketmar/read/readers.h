// The reader entries of the Ketmar keyword file versions.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;
class TTextLines;

namespace loadK911 {
void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t Option);
}
namespace loadK912 {
void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t Option);
}

}  // namespace norvath::inline NORVATH_PRODUCT
