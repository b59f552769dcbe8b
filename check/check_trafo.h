// Checks of two-winding transformers and special transformers with their
// type records.
#pragma once

#include <string>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

bool CheckTrafo(TTrafo* Trafo, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckSpecialTrafo(TSpecialTrafo* SpecialTrafo, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
