// Readers of Dorv file versions 8.0 to 8.5: the positional-reader core with
// each version's profile. The Dorv readers use neither the hook nor the
// option byte.
#include "formats/dorv/read/possections.h"
#include "formats/dorv/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT {

// Hands each read of a Dorv 8.0 to 8.5 file to the one positional core, so the six methods differ
// only in the profile constant they pass. Lines, network, message lists and the Failed flag go
// through by reference, which leaves all results and errors to the core. A change in how one
// version is read belongs in its profile, a change for all of them in the core.
void loadD80::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  // The hook and option parameters are unnamed here, and the core gets nullptr and 0 whatever the
  // caller passed.
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD80);
}
void loadD81::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD81);
}
void loadD82::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD82);
}
void loadD83::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD83);
}
void loadD84::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD84);
}
void loadD85::ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& Warnings,
                          uint8_t& Failed, void*, uint8_t) {
  ReadPositionalNetwerk(Lines, Netwerk, Errors, Warnings, Failed, nullptr, 0, kPosReadD85);
}

}  // namespace norvath::inline NORVATH_PRODUCT
