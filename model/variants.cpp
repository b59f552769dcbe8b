// Placeholder: variants and scenarios not built yet.
#include "model/variants.h"

namespace norvath::inline NORVATH_PRODUCT {

void ApplyVariantsAndScenarios(TNetwerk&) {}

}  // namespace norvath::inline NORVATH_PRODUCT
