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

// Links, transformers, special transformers and coils (pos_read_tak.cpp).
void ReadLinkSection(TPosReader& R);
void ReadTransformerSection(TPosReader& R);
void ReadSpecialTransformerSection(TPosReader& R);
void ReadCoilSection(TPosReader& R);

// The type parts of cables, fuses and current protections (pos_read_tak.cpp):
// the short name, then the fields in file order; a current-protection type
// reads the fields of its setting sort, none for a sort in no row.
void ReadCableTypePart(TFieldCursor& C, TKabeltype& Type);
void ReadFuseTypePart(TFieldCursor& C, TSmeltveiligheidType& Type);
void ReadCurrentProtectionTypePart(TFieldCursor& C, TStroomType& Type);

// Sources, synchronous and asynchronous generators, asynchronous motors,
// loads, shunt capacitors and zigzag coils (pos_read_element.cpp).
void ReadSourceSection(TPosReader& R);
void ReadSynchronousGeneratorSection(TPosReader& R);
void ReadAsynchronousGeneratorSection(TPosReader& R);
void ReadAsynchronousMotorSection(TPosReader& R);
void ReadLoadSection(TPosReader& R);
void ReadShuntCapacitorSection(TPosReader& R);
void ReadZigzagCoilSection(TPosReader& R);

}  // namespace dpos

}  // namespace norvath::inline NORVATH_PRODUCT
