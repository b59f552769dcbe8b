// Placeholder: section writers not built yet.
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void WriteElements(TKwWriter&, const TNetwerk&, int32_t) {}

}  // namespace norvath::inline NORVATH_PRODUCT
