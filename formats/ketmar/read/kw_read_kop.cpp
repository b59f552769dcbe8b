// Placeholder: section readers not built yet; each fails the load.
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadCaseSection(TKwReader& R) { R.Fail("ReadCaseSection"); }
void ReadPropertiesSection(TKwReader& R) { R.Fail("ReadPropertiesSection"); }
void ReadCommentsSection(TKwReader& R) { R.Fail("ReadCommentsSection"); }
void ReadHyperlinksSection(TKwReader& R) { R.Fail("ReadHyperlinksSection"); }
void ReadVariablesSection(TKwReader& R) { R.Fail("ReadVariablesSection"); }
void ReadNetworkOptionsSection(TKwReader& R) { R.Fail("ReadNetworkOptionsSection"); }
void ReadProfileFilesSection(TKwReader& R) { R.Fail("ReadProfileFilesSection"); }
void ReadMeasurementFilesSection(TKwReader& R) { R.Fail("ReadMeasurementFilesSection"); }
void ReadRailSystemSection(TKwReader& R) { R.Fail("ReadRailSystemSection"); }
void ReadMutualSection(TKwReader& R) { R.Fail("ReadMutualSection"); }
void ReadDynamicCaseSection(TKwReader& R) { R.Fail("ReadDynamicCaseSection"); }
void ReadOwnCharacteristicSection(TKwReader& R) { R.Fail("ReadOwnCharacteristicSection"); }

}  // namespace norvath::inline NORVATH_PRODUCT
