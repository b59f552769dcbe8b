// The customer data of a Ketmar node and the contract of a Ketmar element
// (Ketmar-only records).
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// True when any field of the node's customer record is filled.
bool HasKlant(const TKnooppunt* Knooppunt);

// Releases a contract that no element owns; nil does nothing.
void FreeContract(TContract* contract);

}  // namespace norvath::inline NORVATH_PRODUCT
