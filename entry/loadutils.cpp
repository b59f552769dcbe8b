// Placeholder: GUID resolution and post-read steps not built yet.
#include "entry/loadutils.h"

namespace norvath::inline NORVATH_PRODUCT {

void AddBuiltinGuidObjects(TGuidDict&) {}
void ResolveGuidReferences(const TGuidDict&, TNetwerk&) {}
void ApplyVariantsAfterRead(TNetwerk&) {}
void AfterReadNetwerk(TNetwerk&, void*) {}

}  // namespace norvath::inline NORVATH_PRODUCT
