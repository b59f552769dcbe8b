// The positional file versions of Dorv as data of the positional-reader core:
// the version indexes, the version profiles (posversions.cpp) and the section
// readers only Dorv reads. The readers both products read alike are those of
// formats/common/possections.h. Each reader entry (loadD83to85.cpp) hands its
// profile to ReadPositionalNetwerk.
#pragma once

#include <cstdint>

#include "formats/common/posreader.h"
#include "formats/common/possections.h"

namespace norvath::inline NORVATH_PRODUCT {

// Version indexes of the tag table (dorv/entry/versions.cpp): 7.8 is 24,
// 8.2 is 34; those versions join as profiles of their own.
inline constexpr uint8_t kPosD83 = 35;
inline constexpr uint8_t kPosD84 = 36;
inline constexpr uint8_t kPosD85 = 37;

extern const TPosVersion kPosReadD83;
extern const TPosVersion kPosReadD84;
extern const TPosVersion kPosReadD85;

namespace dpos {

// Nodes with their field names and presentations (pos_read_knoop.cpp).
void ReadNodeSection(TPosReader& R);

}  // namespace dpos

}  // namespace norvath::inline NORVATH_PRODUCT
