// Reader of Ketmar file version 9.9: the keyword-reader core with this
// version's record.
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK99 {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t Option) {
  ReadKeywordNetwerk(Lines, Netwerk, Errors, Warnings, Failed, Hook, Option, kKwReadK99);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK99
