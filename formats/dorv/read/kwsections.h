// The keyword sections only the Dorv readers have, named by the Dorv header
// table. A reader takes lines from R.Cursor on up to the next header word,
// which it leaves in R.PendingHeader for the main loop.
#pragma once

#include "formats/common/kwsections.h"
#include "formats/dorv/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The profile an element or connection record names: by number in 8.6.
inline constexpr TVersionKey kDorvProfileKey{"Profile", "ProfileNumber", D87};

// Nodes with their field names and presentations (kw_read_knoop.cpp).
void ReadNodeSection(TKwReader &R);

// GM types (kw_read_gmtype.cpp).
void ReadGMTypeSection(TKwReader &R);

// Links, cables, transformers, special transformers and reactance coils
// (kw_read_tak.cpp).
void ReadLinkSection(TKwReader &R);
void ReadCableSection(TKwReader &R);
void ReadTransformerSection(TKwReader &R);
void ReadSpecialTransformerSection(TKwReader &R);
void ReadReactanceCoilSection(TKwReader &R);
// Sources, machines, loads, shunt capacitors, earthing transformers,
// batteries and PV installations (kw_read_element.cpp).
void ReadSourceSection(TKwReader &R);
void ReadSynchronousGeneratorSection(TKwReader &R);
void ReadAsynchronousGeneratorSection(TKwReader &R);
void ReadAsynchronousMotorSection(TKwReader &R);
void ReadLoadSection(TKwReader &R);
void ReadShuntCapacitorSection(TKwReader &R);
void ReadEarthingTransformerSection(TKwReader &R);
void ReadBatterySection(TKwReader &R);
void ReadPVSection(TKwReader &R);
// Customer connections (kw_read_aansluiting.cpp).
void ReadHomeSection(TKwReader &R);
// Texts, frames and legends (kw_read_teken.cpp).
void ReadTextSection(TKwReader &R);
void ReadFrameSection(TKwReader &R);
void ReadLegendSection(TKwReader &R);
// The object header of the Dorv records: no "Variant"; the file number into
// Nr only in a read by number (8.6).
void ReadDorvObjectHead(TKwReader &R, TKetmarObject &Obj, int32_t &Nr, bool &Bad);
// The secondary objects (kw_read_secundair.cpp).
void ReadMeasureFieldSection(TKwReader &R);
void ReadLoadSwitchSection(TKwReader &R);
void ReadFuseSection(TKwReader &R);
void ReadCircuitBreakerSection(TKwReader &R);

}  // namespace norvath::inline NORVATH_PRODUCT
