// Placeholder: protection groups not built yet.
#include "model/groepen.h"

namespace norvath::inline NORVATH_PRODUCT {

void DetermineGroepen(TNetwerk&, bool, bool, bool) {}

}  // namespace norvath::inline NORVATH_PRODUCT
