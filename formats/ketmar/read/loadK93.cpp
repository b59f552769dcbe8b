// Reader of Ketmar file version 9.3: the positional-reader core with this
// version's profile.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK93 {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* /*Hook*/, uint8_t Option) {
  // This version warns about nothing and hands no hook on.
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK93);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK93
