// The section writers only the Dorv targets (D8.7, D8.8, D8.9, D8.11, D8.12)
// have, and their section order. The sections both products write alike are
// in formats/common/kwwritesections.h. Every difference between the Dorv
// targets is a field of the target record (the registry,
// formats/dorv/versions.cpp) or a guard on the version scale where a key is
// written (W.AtLeast, W.Before, W.Between, W.Key).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/kwwritesections.h"
#include "formats/dorv/versions.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// The section order of every Dorv target (dw_write_order.cpp).
std::vector<TKwStep> DorvSections(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target,
                                  size_t SliceObjects);

// The save of D8.9, D8.11 or D8.12 by a tag (saveD8X.cpp): "D8.9" and "D8.10"
// write D8.9, "D8.11" and "D8.12" their own; any other tag leaves the choice
// to the content (NeedsVersion812: content only D8.12 carries; profile or
// measurement files need D8.11).
namespace saveD8X {
bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, const std::string& VersionTag, bool Verify);
bool NeedsVersion812(const TNetwerk& Netwerk);
}  // namespace saveD8X

// Gives every GM type of the network its 1-based list position as number;
// runs before the file is composed, so the connection records can name them.
void RenumberGMTypes(TNetwerk& Netwerk);

// [GM TYPE] (dw_write_gmtype.cpp): every GM type a connection names, on a node
// or along a cable, deleted ones included; written also when empty.
void WriteGMTypeSection(TKwWriter& W, const TNetwerk& N);
// The indicator word of a GM type ("Load", "HP", ...); empty for a value
// without one.
std::string_view GMIndicatorWord(TGMIndicator Indicator);

// [NODE] (dw_write_knoop.cpp).
void WriteNodeSection(TKwWriter& W, const TNetwerk& N);

// The type parts (dw_write_tak.cpp) of every record that repeats a cable,
// fuse or current-protection type: the caller writes the tag, the part its
// fields and the line end.
void WriteCableTypePart(TKwWriter& W, const TKabeltype& T);
void WriteFuseTypePart(TKwWriter& W, const TSmeltveiligheidType& T);
void WriteCurrentProtectionTypePart(TKwWriter& W, const TStroomType& T);

// The word of a load behaviour ("I", "S", "Y"); empty for a value without one.
inline std::string_view DorvBehaviourWord(TBelastingGedragSoort S) {
  switch (S) {
    case bgI: return "I";
    case bgS: return "S";
    case bgY: return "Y";
  }
  return {};
}

// A protection type of the class T (a fuse or current-protection type), or
// nothing.
template <class T>
const T* DorvProtectionOf(const TOwned<TObject>& Entry) {
  return IsA<T>(Entry.get()) ? CheckedCast<T>(Entry.get()) : nullptr;
}

// The home connection (dw_write_aansluiting.cpp) on a node and along a
// cable: continues the record line the caller opened with the connection
// keys, ends it and writes the connection's own records, each on its line.
// A GM entry that names no GM type of N raises a conversion error.
void WriteAansluitingParts(TKwWriter& W, const TNetwerk& N, const TAansluiting& A);

// The section of the branches of one kind (dw_write_tak.cpp): [LINK] for 6;
// nothing when no branch of the kind is left or the kind has no section.
void WriteBranches(TKwWriter& W, const TNetwerk& N, int32_t Kind);

// The section of the elements of one kind (dw_write_element.cpp): [SOURCE]
// for 1 ... [PV] for 14; nothing when no element of the kind is left or the
// kind has no section. The battery's differences between the targets are
// rows naming their targets.
void WriteElements(TKwWriter& W, const TNetwerk& N, int32_t Kind);

// The section of the secondary objects of one kind (dw_write_secundair.cpp):
// [MEASURE FIELD] for 1, [LOAD SWITCH] 2, [FUSE] 3, [CIRCUIT BREAKER] 4;
// nothing when none of the kind is left or the kind has no section.
void WriteSecondaries(TKwWriter& W, const TNetwerk& N, int32_t Kind);

}  // namespace norvath::inline NORVATH_PRODUCT
