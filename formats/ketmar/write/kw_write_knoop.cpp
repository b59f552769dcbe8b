// Placeholder: section writers not built yet.
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void WriteNodeSection(TKwWriter&, const TNetwerk&) {}

}  // namespace norvath::inline NORVATH_PRODUCT
