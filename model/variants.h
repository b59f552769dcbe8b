// Variants and scenarios: the working values and variant flags at the setting date.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

void ApplyVariantsAndScenarios(TNetwerk& Netwerk);

}  // namespace norvath::inline NORVATH_PRODUCT
