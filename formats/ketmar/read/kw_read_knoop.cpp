// Placeholder: section readers not built yet; each fails the load.
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadLoadBehaviourSection(TKwReader& R) { R.Fail("ReadLoadBehaviourSection"); }
void ReadGrowthSection(TKwReader& R) { R.Fail("ReadGrowthSection"); }
void ReadProfileSection(TKwReader& R) { R.Fail("ReadProfileSection"); }
void ReadSheetSection(TKwReader& R) { R.Fail("ReadSheetSection"); }
void ReadNodeSection(TKwReader& R) { R.Fail("ReadNodeSection"); }
void ReadSelectionSection(TKwReader& R) { R.Fail("ReadSelectionSection"); }
void ReadVariantSection(TKwReader& R) { R.Fail("ReadVariantSection"); }
void ReadScenarioSection(TKwReader& R) { R.Fail("ReadScenarioSection"); }

}  // namespace norvath::inline NORVATH_PRODUCT
