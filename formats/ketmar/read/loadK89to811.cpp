// Readers of Ketmar file versions 8.9 to 8.11: the positional-reader core
// with each version's profile. They warn about nothing and hand no hook on.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

void loadK89::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK89);
}
void loadK810::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK810);
}
void loadK811::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK811);
}

}  // namespace norvath::inline NORVATH_PRODUCT
