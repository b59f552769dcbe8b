// Utilities on network objects and their presentations.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// The object's presentation on the sheet: the first one there that is
// Visible, else the first one there that is Present, else the first one
// there; nil when none lies on the sheet or the sheet is nil. Deletion of the
// presentations plays no part.
TKetmarObjectPresentatie* FindPresentatieOnSheet(const TKetmarObject* Obj, const TSheet* Sheet);

}  // namespace norvath::inline NORVATH_PRODUCT
