// Placeholder: section readers not built yet; each fails the load.
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadLinkSection(TKwReader& R) { R.Fail("ReadLinkSection"); }
void ReadLineSection(TKwReader& R) { R.Fail("ReadLineSection"); }
void ReadCableSection(TKwReader& R) { R.Fail("ReadCableSection"); }
void ReadTransformerSection(TKwReader& R) { R.Fail("ReadTransformerSection"); }
void ReadSpecialTransformerSection(TKwReader& R) { R.Fail("ReadSpecialTransformerSection"); }
void ReadReactanceCoilSection(TKwReader& R) { R.Fail("ReadReactanceCoilSection"); }
void ReadThreeWindingsTransformerSection(TKwReader& R) { R.Fail("ReadThreeWindingsTransformerSection"); }

}  // namespace norvath::inline NORVATH_PRODUCT
