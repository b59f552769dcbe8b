// Readers of Dorv file versions 7.8 to 7.11, the oldest the build reads: the
// positional-reader core with each version's profile, as for 7.12 to 8.5.
// The lines come decoded by the load dispatcher; these readers use neither
// the hook nor the option byte.
#include "formats/dorv/read/possections.h"
#include "formats/dorv/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

void loadD78::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD78);
}
void loadD79::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD79);
}
void loadD710::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD710);
}
void loadD711::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD711);
}

}  // namespace norvath::inline NORVATH_PRODUCT
