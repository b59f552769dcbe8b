// Readers of Ketmar file versions 8.6 to 8.8: the positional-reader core
// with each version's profile. They warn about nothing and hand no hook on.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

void loadK86::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK86);
}
void loadK87::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK87);
}
void loadK88::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK88);
}

}  // namespace norvath::inline NORVATH_PRODUCT
