// Checks of the loads, shunt capacitors and earthing transformers. The rows
// only one product has are its product steps (check/product_checks.h).
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

bool CheckBelasting(TBelasting* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckCondensator(TCondensator* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckNultrafo(TNultrafo* Obj, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
