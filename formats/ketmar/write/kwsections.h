// The section writers of the Ketmar keyword targets. Each writes its whole
// section (or nothing, when its test finds nothing to write) through W;
// target differences are tested through W.Target and the version tests
// (W.AtLeast, W.Before, W.Between), the variant flag through W.VariantFlag.
// The sections both products share are declared in
// formats/common/kwwritesections.h.
#pragma once

#include "formats/common/kwwritesections.h"
#include "formats/ketmar/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// Network options and profile information (kw_write_kop.cpp).
void WriteNetworkOptionsSection(TKwWriter& W, const TNetwerk& N);
void WriteProfileInfoSection(TKwWriter& W, const TNetwerk& N);

// Behaviours and growths (kw_write_gedrag.cpp).
void WriteLoadBehaviourSection(TKwWriter& W, const TNetwerk& N);
void WriteGrowthSection(TKwWriter& W, const TNetwerk& N);

// Nodes (kw_write_knoop.cpp).
void WriteNodeSection(TKwWriter& W, const TNetwerk& N);

// Branches and three-winding transformers (kw_write_tak.cpp). Kind is the
// branch kind number of the section order (6 link, 1 line, 2 cable,
// 3 transformer, 5 special transformer, 4 reactance coil).
void WriteBranches(TKwWriter& W, const TNetwerk& N, int32_t Kind);
void WriteThreeWindingsTransformerSection(TKwWriter& W, const TNetwerk& N);

// Elements (kw_write_element.cpp). Kind is the element kind number of the
// section order (1 source ... 15 generator, 12 connections).
void WriteElements(TKwWriter& W, const TNetwerk& N, int32_t Kind);

// Secondary objects (kw_write_secundair.cpp); texts, frames and legends are
// shared (formats/common/kwwritesections.h). Kind is the secondary kind
// number (1 measure field, 2 load switch, 3 fuse, 4 circuit breaker,
// 5 indicator).
void WriteSecondaries(TKwWriter& W, const TNetwerk& N, int32_t Kind);

// Variants, scenarios and the network-wide groups (kw_write_groep.cpp).
void WriteVariantSection(TKwWriter& W, const TNetwerk& N);
void WriteScenarioSection(TKwWriter& W, const TNetwerk& N);
void WriteRailSystemSection(TKwWriter& W, const TNetwerk& N);
void WriteMutualSection(TKwWriter& W, const TNetwerk& N, bool VariantFlag);
void WriteDynamicCaseSection(TKwWriter& W, const TNetwerk& N);
void WriteOwnCharacteristicSection(TKwWriter& W, const TNetwerk& N);

// The section order of every Ketmar target (kw_write_order.cpp).
std::vector<TKwStep> KetmarSections(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target,
                                    size_t SliceObjects);

}  // namespace norvath::inline NORVATH_PRODUCT
