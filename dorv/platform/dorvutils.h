// Small routines only the Dorv build has: the "$" hexadecimal form of the
// personal texts of house connections, a case-insensitive tag test, the
// checksum of a GUID, reactive power from P and cos phi and the emptiness
// tests of a GM type's vectors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/data_types.h"
#include "platform/guid.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// "$" and two upper-case hexadecimal digits per Windows-1252 byte of Text;
// the empty text gives "$". A text holding a character the code page cannot
// represent is given back unchanged: it never has the "$" shape, so a reader
// takes it as it is and the text survives instead of losing the character.
std::string AnsiToDollarHex(std::string_view Text);

// The text a "$" form stands for, each byte decoded through Windows-1252.
// Only a text that begins with "$", has an odd length and holds nothing but
// hexadecimal digits (either case) after the "$" is decoded; any other text
// comes back unchanged. "$" alone gives the empty text; "$00" gives a text
// with an embedded NUL.
std::string DollarHexToText(std::string_view Text);

// True when S equals A, B, C or D ignoring ASCII case.
bool SameTextAsAnyOf4(std::string_view S, std::string_view A, std::string_view B, std::string_view C,
                      std::string_view D);

// Sum of D1, D2, D3 and the eight bytes of D4, unsigned, modulo 100000000.
int32_t GUIDSum(const TGUID& Guid);

// Reactive power of P at power factor CosPhi: P * 100 for CosPhi 0, 0 for
// |CosPhi| above 1, else P * sqrt(1 - CosPhi^2) / CosPhi (negative for a
// negative CosPhi).
double QFromPCosPhi(double P, double CosPhi);

// True when any value is not 0; a NaN counts as not 0.
bool AnyNonZeroDayValues(const TDagKwartierenArray& Values);
bool AnyNonZeroMonthValues(const TMaandArray& Values);

}  // namespace norvath::inline NORVATH_PRODUCT
