// Readers of Dorv file versions 7.12 to 7.15: the positional-reader core with
// each version's profile, as for 8.0 to 8.5 (loadD80to85.cpp). The lines come
// decoded by the load dispatcher; these readers use neither the hook nor the
// option byte.
#include "formats/dorv/read/possections.h"
#include "formats/dorv/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

void loadD712::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD712);
}
void loadD713::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD713);
}
void loadD714::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD714);
}
void loadD715::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                           uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD715);
}

}  // namespace norvath::inline NORVATH_PRODUCT
