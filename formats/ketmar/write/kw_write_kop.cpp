// Placeholder: section writers not built yet.
#include "formats/ketmar/write/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

void WritePropertiesSection(TKwWriter&, const TNetwerk&) {}
void WriteCommentsSection(TKwWriter&, const TNetwerk&) {}
void WriteHyperlinksSection(TKwWriter&, const TNetwerk&) {}
void WriteVariablesSection(TKwWriter&, const TNetwerk&) {}
void WriteNetworkOptionsSection(TKwWriter&, const TNetwerk&) {}
void WriteProfileFilesSection(TKwWriter&, const TNetwerk&) {}
void WriteMeasurementFilesSection(TKwWriter&, const TNetwerk&) {}
void WriteProfileInfoSection(TKwWriter&, const TNetwerk&) {}
void WriteLoadBehaviourSection(TKwWriter&, const TNetwerk&) {}
void WriteGrowthSection(TKwWriter&, const TNetwerk&) {}
void WriteProfileSection(TKwWriter&, const TNetwerk&) {}
void WriteSheetSection(TKwWriter&, const TNetwerk&) {}
std::string LineStyleToText(int8_t) { return "Solid"; }

}  // namespace norvath::inline NORVATH_PRODUCT
