// The secondary-object fields only the Dorv build has. Included by
// model/data_secundair.h.
#pragma once

#include <array>
#include <cstdint>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fields of TSecundair (so of every secondary kind).
struct TSecundairDelta {
  bool Standaardiseerbaar = false;  // whether the object may be standardised
  std::array<uint8_t, 24> DorvGroepen{};  // group bookkeeping; nothing reads or writes it
};

}  // namespace norvath::inline NORVATH_PRODUCT
