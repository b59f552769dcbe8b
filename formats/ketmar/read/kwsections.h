// The section readers of the Ketmar keyword file versions. Each reads the
// lines of its section from R.Cursor on and returns with the cursor behind
// the last line it consumed and, unless the file ended, R.PendingHeader set
// to the header word that ended the section. One reader serves every version;
// the version differences are tested through R.Version / R.AtLeast. The
// sections both products read alike are in formats/common/kwsections.h.
#pragma once

#include "formats/common/kwsections.h"
#include "formats/ketmar/read/kwreader.h"

namespace norvath::inline NORVATH_PRODUCT {

// Ketmar's own header sections (kw_read_kop.cpp).
void ReadNetworkOptionsSection(TKwReader& R);
void ReadProfileInfoSection(TKwReader& R);

// The network-wide groups only Ketmar has (kw_read_groep.cpp).
void ReadVariantSection(TKwReader& R);
void ReadScenarioSection(TKwReader& R);
void ReadRailSystemSection(TKwReader& R);
void ReadMutualSection(TKwReader& R);
void ReadDynamicCaseSection(TKwReader& R);
void ReadOwnCharacteristicSection(TKwReader& R);

// Behaviours and growths (kw_read_gedrag.cpp).
void ReadLoadBehaviourSection(TKwReader& R);
void ReadGrowthSection(TKwReader& R);

// Nodes (kw_read_knoop.cpp).
void ReadNodeSection(TKwReader& R);

// Branches and three-winding transformers (kw_read_tak.cpp).
void ReadLinkSection(TKwReader& R);
void ReadLineSection(TKwReader& R);
void ReadCableSection(TKwReader& R);
void ReadTransformerSection(TKwReader& R);
void ReadSpecialTransformerSection(TKwReader& R);
void ReadReactanceCoilSection(TKwReader& R);
void ReadThreeWindingsTransformerSection(TKwReader& R);

// Elements (kw_read_element.cpp).
void ReadSourceSection(TKwReader& R);
void ReadSynchronousGeneratorSection(TKwReader& R);
void ReadSynchronousMotorSection(TKwReader& R);
void ReadAsynchronousGeneratorSection(TKwReader& R);
void ReadAsynchronousMotorSection(TKwReader& R);
void ReadAsynchronousMotorGroupSection(TKwReader& R);
void ReadLoadSection(TKwReader& R);
void ReadTransformerLoadSection(TKwReader& R);
void ReadShuntCapacitorSection(TKwReader& R);
void ReadShuntCoilSection(TKwReader& R);
void ReadEarthingTransformerSection(TKwReader& R);
void ReadWindTurbineSection(TKwReader& R);
void ReadBatterySection(TKwReader& R);
void ReadPVSection(TKwReader& R);
void ReadGeneratorSection(TKwReader& R);

// Texts, frames and legends (kw_read_teken.cpp).
void ReadTextSection(TKwReader& R);
void ReadFrameSection(TKwReader& R);
void ReadLegendSection(TKwReader& R);

// Secondary objects, breakers included (kw_read_secundair.cpp).
void ReadMeasureFieldSection(TKwReader& R);
void ReadLoadSwitchSection(TKwReader& R);
void ReadFuseSection(TKwReader& R);
void ReadCircuitBreakerSection(TKwReader& R);
void ReadIndicatorSection(TKwReader& R);

}  // namespace norvath::inline NORVATH_PRODUCT
