// Placeholder: section readers not built yet; each fails the load.
#include "formats/ketmar/read/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void ReadSourceSection(TKwReader& R) { R.Fail("ReadSourceSection"); }
void ReadSynchronousGeneratorSection(TKwReader& R) { R.Fail("ReadSynchronousGeneratorSection"); }
void ReadSynchronousMotorSection(TKwReader& R) { R.Fail("ReadSynchronousMotorSection"); }
void ReadAsynchronousGeneratorSection(TKwReader& R) { R.Fail("ReadAsynchronousGeneratorSection"); }
void ReadAsynchronousMotorSection(TKwReader& R) { R.Fail("ReadAsynchronousMotorSection"); }
void ReadLoadSection(TKwReader& R) { R.Fail("ReadLoadSection"); }
void ReadTransformerLoadSection(TKwReader& R) { R.Fail("ReadTransformerLoadSection"); }
void ReadShuntCapacitorSection(TKwReader& R) { R.Fail("ReadShuntCapacitorSection"); }
void ReadShuntCoilSection(TKwReader& R) { R.Fail("ReadShuntCoilSection"); }
void ReadEarthingTransformerSection(TKwReader& R) { R.Fail("ReadEarthingTransformerSection"); }
void ReadWindTurbineSection(TKwReader& R) { R.Fail("ReadWindTurbineSection"); }
void ReadBatterySection(TKwReader& R) { R.Fail("ReadBatterySection"); }
void ReadPVSection(TKwReader& R) { R.Fail("ReadPVSection"); }
void ReadGeneratorSection(TKwReader& R) { R.Fail("ReadGeneratorSection"); }

}  // namespace norvath::inline NORVATH_PRODUCT
