// Reader of Ketmar file version 9.4: the positional-reader core with this
// version's profile.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK94 {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* Hook, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, Hook, Option, kPosReadK94);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK94
