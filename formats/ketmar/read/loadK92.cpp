// Reader of Ketmar file version 9.2: the positional-reader core with this
// version's profile.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK92 {

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                 uint8_t& Failed, void* /*Hook*/, uint8_t Option) {
  // This version warns about nothing and hands no hook on.
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK92);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK92
