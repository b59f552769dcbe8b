// Reader of Dorv file version 8.8: the keyword-reader core with this
// version's record. Dorv readers take no option: every record is read.
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadD88 {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t /*Option*/) {
  ReadKeywordNetwerk(Lines, Netwerk, Errors, Warnings, Failed, Hook, 0, kKwReadD88);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadD88
