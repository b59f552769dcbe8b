// The function type of the reader entries of both products
// (TReaderEntry of entry/versions.h), for the headers that declare them.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;
class TTextLines;

using TKwReaderEntryFn = void(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors,
                              TStringList& Warnings, uint8_t& Failed, void* Hook, uint8_t Option);

}  // namespace norvath::inline NORVATH_PRODUCT
