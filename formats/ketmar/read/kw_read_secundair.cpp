// Placeholder: section readers not built yet; each fails the load.
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadTextSection(TKwReader& R) { R.Fail("ReadTextSection"); }
void ReadFrameSection(TKwReader& R) { R.Fail("ReadFrameSection"); }
void ReadLegendSection(TKwReader& R) { R.Fail("ReadLegendSection"); }
void ReadMeasureFieldSection(TKwReader& R) { R.Fail("ReadMeasureFieldSection"); }
void ReadLoadSwitchSection(TKwReader& R) { R.Fail("ReadLoadSwitchSection"); }
void ReadFuseSection(TKwReader& R) { R.Fail("ReadFuseSection"); }
void ReadCircuitBreakerSection(TKwReader& R) { R.Fail("ReadCircuitBreakerSection"); }
void ReadIndicatorSection(TKwReader& R) { R.Fail("ReadIndicatorSection"); }

}  // namespace norvath::inline NORVATH_PRODUCT
