// The section writers both products share: each writes its whole section (or
// nothing, when its test finds nothing to write) through W, the same bytes
// for every target that has the section; a target difference is a field of
// W.Target, never a target number.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/common/kwwriter.h"

namespace norvath::inline NORVATH_PRODUCT {

// The head of every file: the tag line, "NETWORK" and an empty line, then
// [PROPERTIES], [COMMENTS], [HYPERLINKS] and [VARIABLES].
void WriteKwFileHead(TKwWriter& W, const TNetwerk& N);

// Network-level sections and cases (kw_write_kop.cpp).
void WritePropertiesSection(TKwWriter& W, const TNetwerk& N);
void WriteCommentsSection(TKwWriter& W, const TNetwerk& N);
void WriteHyperlinksSection(TKwWriter& W, const TNetwerk& N);
void WriteVariablesSection(TKwWriter& W, const TNetwerk& N);
void WriteProfileFilesSection(TKwWriter& W, const TNetwerk& N);
void WriteMeasurementFilesSection(TKwWriter& W, const TNetwerk& N);
void WriteCaseSection(TKwWriter& W, const TNetwerk& N);
// Profiles and sheets (kw_write_blad.cpp).
void WriteProfileSection(TKwWriter& W, const TNetwerk& N);
void WriteSheetSection(TKwWriter& W, const TNetwerk& N);
// Selections (kw_write_groep.cpp).
void WriteSelectionSection(TKwWriter& W, const TNetwerk& N);
// Branches, elements (by the position of their node) and secondary objects
// per kind number, to cut their sections into slices (deleted ones included).
TKwKinds KwBranchesPerKind(const TNetwerk& N, size_t SliceObjects);
TKwKinds KwElementsPerKind(const TNetwerk& N, size_t SliceObjects);
TKwKinds KwSecondariesPerKind(const TNetwerk& N, size_t SliceObjects);

// The word of a presentation line style ("Solid", "Dash", ...).
std::string LineStyleToText(int8_t Stijl);

// Texts, frames and legends (kw_write_teken.cpp), and the word of a frame
// shape ("Polygon", ...; empty for a value without one).
void WriteTextSection(TKwWriter& W, const TNetwerk& N);
void WriteFrameSection(TKwWriter& W, const TNetwerk& N);
void WriteLegendSection(TKwWriter& W, const TNetwerk& N);
std::string_view KaderSoortToText(TKaderSoort Soort);

}  // namespace norvath::inline NORVATH_PRODUCT
