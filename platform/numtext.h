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

// The short decimal integer most integer fields hold: an optional sign and
// one to nine digits, nothing else. True with the value ParseIntegerText
// gives it (nine digits always fit); false for every other text, the value
// left alone: the caller then takes ParseIntegerText.
inline bool ReadPlainInteger(std::string_view text, int32_t& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if (p == end || end - p > 9) return false;
  int32_t v = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d >= 10) return false;
    v = v * 10 + static_cast<int32_t>(d);
  }
  value = negative ? -v : v;
  return true;
}

// ParseIntegerText with the plain form read in the caller, for the field
// getters that read millions of integers.
inline bool ReadIntegerText(std::string_view text, int32_t& value) {
  return ReadPlainInteger(text, value) || ParseIntegerText(text, value);
}

// Point text: optional leading blanks, an optional sign, digits with an
// optional "." and fraction digits, then an optional exponent ("E" or "e",
// optional sign, digits). Nothing may follow. The result is the nearest
// double; a value too large for a double is refused, one too small reads as 0.
bool ParsePointText(std::string_view text, double& value);

// The short plain decimal most number fields hold ("1284", "-3.5",
// "45292.5"): an optional sign, then digits with at most one "." among them
// and nothing else, at most 19 digits whose integer is at most 2^53. Such a
// text is read in one pass; true with the value ParsePointText gives it.
// False for every other text, the value left alone: the caller then takes
// ParsePointText (or its own general reading).
// Why the value is the same: the digits as an integer n <= 2^53 and 10^k for
// the k <= 19 fraction digits are both exact doubles, so n / 10^k is one
// correctly rounded division, the nearest double to the text, which is what
// the general conversion finds; the sign is applied after it, as there
// ("-0" is -0).
inline bool ReadPlainDecimal(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  const char* const first = p;
  const char* point = nullptr;
  uint64_t digits = 0;  // wraps past 19 digits, which are refused below
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d < 10) {
      digits = digits * 10 + d;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      return false;
    }
  }
  const auto count = static_cast<size_t>(end - first) - (point != nullptr ? 1 : 0);
  if (count == 0 || count > 19 || digits > (uint64_t{1} << 53)) return false;
  static constexpr double kPowersOfTen[20] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  const double v = static_cast<double>(digits) / kPowersOfTen[point != nullptr ? end - point - 1 : 0];
  value = negative ? -v : v;
  return true;
}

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
