// The keyword sections only the Dorv readers have, named by the Dorv header
// table. A reader takes lines from R.Cursor on up to the next header word,
// which it leaves in R.PendingHeader for the main loop.
#pragma once

#include "formats/common/kwsections.h"

namespace norvath::inline NORVATH_PRODUCT {

// Nodes with their field names and presentations, and GM types
// (kw_read_knoop.cpp).
void ReadNodeSection(TKwReader &R);
void ReadGMTypeSection(TKwReader &R);

}  // namespace norvath::inline NORVATH_PRODUCT
