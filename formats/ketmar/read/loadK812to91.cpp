// Readers of Ketmar file versions 8.12 to 9.1: the positional-reader core
// with each version's profile. They warn about nothing and hand no hook on.
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

// Binds each reader class to the positional core by adding one kPosRead record to the arguments it
// was given. The versions differ here in that record alone, so the reading itself is shared. The
// results come back through Netwerk, Errors, Warnings and Failed, which the core receives by the
// same names; these bodies neither inspect nor reset them. The caller's pointer argument stays
// unnamed because it is not used.
void loadK812::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK812);
}
void loadK813::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK813);
}
void loadK814::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK814);
}
void loadK815::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK815);
}
// The digits are a major and a minor number, not one value: K815 is 8.15 and so older than K90,
// which is 9.0.
void loadK90::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK90);
}
void loadK91::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t Option) {
  // The record has to match the class's own version, since this body does not compare it with
  // Lines.
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, Option, kPosReadK91);
}

}  // namespace norvath::inline NORVATH_PRODUCT
