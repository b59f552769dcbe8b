// Placeholder: section writers not built yet.
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void WriteBranches(TKwWriter&, const TNetwerk&, int32_t) {}
void WriteThreeWindingsTransformerSection(TKwWriter&, const TNetwerk&) {}

}  // namespace norvath::inline NORVATH_PRODUCT
