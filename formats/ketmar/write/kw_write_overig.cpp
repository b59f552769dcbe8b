// Placeholder: section writers not built yet.
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

// The bodies are empty: they write no section header and no record, and they raise no error. A
// step of the section order can therefore call them at their place in the file and leave the
// writer's output as it was.
void WriteSecondaries(TKwWriter&, const TNetwerk&, int32_t) {}
void WriteTextSection(TKwWriter&, const TNetwerk&) {}
void WriteFrameSection(TKwWriter&, const TNetwerk&) {}
void WriteLegendSection(TKwWriter&, const TNetwerk&) {}
void WriteSelectionSection(TKwWriter&, const TNetwerk&) {}
void WriteVariantSection(TKwWriter&, const TNetwerk&) {}
void WriteScenarioSection(TKwWriter&, const TNetwerk&) {}
void WriteRailSystemSection(TKwWriter&, const TNetwerk&) {}
void WriteMutualSection(TKwWriter&, const TNetwerk&, bool) {}
void WriteDynamicCaseSection(TKwWriter&, const TNetwerk&) {}
void WriteOwnCharacteristicSection(TKwWriter&, const TNetwerk&) {}
void WriteCaseSection(TKwWriter&, const TNetwerk&) {}

}  // namespace norvath::inline NORVATH_PRODUCT
