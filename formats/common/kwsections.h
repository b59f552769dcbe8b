// The keyword sections of one shape in both products, named by the header
// tables of both. A reader takes lines from R.Cursor on up to the next header
// word, which it leaves in R.PendingHeader for the main loop. What differs
// between the versions of the two products is a field of R.Version, never a
// version number.
#pragma once

#include <string>
#include <string_view>

#include "formats/common/kwreader.h"

namespace norvath::inline NORVATH_PRODUCT {

// Header sections and calculation cases (kw_read_kop.cpp).
void ReadCaseSection(TKwReader& R);
void ReadPropertiesSection(TKwReader& R);
void ReadCommentsSection(TKwReader& R);
void ReadHyperlinksSection(TKwReader& R);
void ReadVariablesSection(TKwReader& R);
void ReadProfileFilesSection(TKwReader& R);
void ReadMeasurementFilesSection(TKwReader& R);

// Selections (kw_read_groep.cpp).
void ReadSelectionSection(TKwReader& R);

// Load profiles and drawing sheets (kw_read_blad.cpp).
void ReadProfileSection(TKwReader& R);
void ReadSheetSection(TKwReader& R);

// The text behind Prefix when Text begins with it (exact case) into Rest;
// false otherwise.
bool CutPrefix(std::string_view Text, std::string_view Prefix, std::string& Rest);

}  // namespace norvath::inline NORVATH_PRODUCT
