// Record helpers of the node presentations both products read.
#pragma once

#include <cstdint>
#include <limits>

#include "entry/networkfileparser.h"
#include "model/data.h"
#include "platform/Utils.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

// A bar (vertical or horizontal symbol) is drawn from its middle, so its size
// is rounded up to even (toward zero for negative sizes). A size whose next
// even number does not fit the field is never wrapped: RangeError raises the
// range error (the versions that end the load there), otherwise it is a bad
// value of the record.
inline void RoundBarSize(TKnooppuntPresentatie& P, bool RangeError, bool& Bad) {
  if (P.Symbool != ksVerticaal && P.Symbool != ksHorizontaal) return;
  const int32_t size = RoundUpToMultiple(P.Grootte, 2);
  if (size > std::numeric_limits<int16_t>::max()) {
    if (RangeError) throw ERangeError();
    Bad = true;
  } else {
    P.Grootte = static_cast<int16_t>(size);
  }
}

// The positions of the strings and the note beside a node presentation, as
// written (they are not snapped to the grid).
inline void ReadNodeStringPositions(const TFieldDict& F, TKnooppuntPresentatie& P, bool& Bad) {
  DictionaryUtils::TryGetInt(F, "UpstringsX", P.UpStringsX, Bad);
  DictionaryUtils::TryGetInt(F, "UpstringsY", P.UpStringsY, Bad);
  DictionaryUtils::TryGetInt(F, "FaultStringsX", P.StoringStringsX, Bad);
  DictionaryUtils::TryGetInt(F, "FaultStringsY", P.StoringStringsY, Bad);
  DictionaryUtils::TryGetInt(F, "NoteX", P.NotitieX, Bad);
  DictionaryUtils::TryGetInt(F, "NoteY", P.NotitieY, Bad);
}

}  // namespace norvath::inline NORVATH_PRODUCT
