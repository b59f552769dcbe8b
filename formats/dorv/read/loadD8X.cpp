// Reader of Dorv file versions 8.9, 8.11 and 8.12: the keyword-reader core
// with the one record of the three. Dorv readers take no option: every record is read.
#include "formats/dorv/read/kwheaders.h"
#include "formats/dorv/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadD8X {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t /*Option*/) {
  ReadKeywordNetwerk(Lines, Netwerk, Errors, Warnings, Failed, Hook, 0, kKwReadD8X);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadD8X
