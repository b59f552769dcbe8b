// Number texts without the C library's locale-dependent and permissive
// converters: the accepted grammar is checked here, character by character,
// and only then converted. No infinite or NaN value is ever produced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Integer text: optional leading blanks, an optional "+" or "-", then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". Nothing may
// follow. Decimal values must fit int32; hexadecimal ones take up to eight
// digits as the 32-bit pattern ($FFFFFFFF is -1).
bool ParseIntegerText(std::string_view text, int32_t& value);

// Point text: optional leading blanks, an optional sign, digits with an
// optional "." and fraction digits, then an optional exponent ("E" or "e",
// optional sign, digits). Nothing may follow. The result is the nearest
// double; a value too large for a double is refused, one too small reads as 0.
bool ParsePointText(std::string_view text, double& value);

// The decimal digits of a finite double, rounded to nearest at `significant`
// digits (at most 17 + 1): value = 0.d1d2d3... x 10^PointPos, sign apart.
struct TDecimalDigits {
  bool Negative = false;
  std::string Digits;  // no leading zeros; "0" for zero
  int PointPos = 0;    // digits before the decimal point
};
TDecimalDigits DecimalDigitsOf(double x, int significant = 18);

// Rounds the digit string at `keep` digits (keep may be 0 or negative),
// halves away from zero.
void RoundDigitsHalfAway(TDecimalDigits& d, int keep);

// Fixed notation with exactly `decimals` decimals and '.' as separator,
// rounded half away from zero on the value's first `significant` digits.
std::string FormatFixedDigits(double x, int decimals, int significant = 18);

// The text of FormatFixedDigits(x, decimals) (18 significant digits) with
// the trailing fraction zeros and a bare point removed, appended to `out`.
// It is found from the double's bits in integer arithmetic, without the
// digit strings of the general path: the exact value rounded to 18 digits
// (halves to even, as the general path's conversion does), then half away
// from zero at the decimals. Covers 1e-6 <= |x| < 1e10 and decimals 0..8;
// for any other value it appends nothing and returns false.
bool AppendFixedDigitsStripped(std::string& out, double x, int decimals);

// Exponent notation: one digit, '.', p-1 digits, "E", sign and exponent
// without leading zeros; rounded half away from zero.
std::string FormatExponentDigits(double x, int p);

}  // namespace norvath::inline NORVATH_PRODUCT
