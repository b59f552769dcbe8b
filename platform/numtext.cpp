#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace norvath::inline NORVATH_PRODUCT {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ParseIntegerText(std::string_view s, int32_t& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (ReadPlainInteger(s.substr(i), value)) return true;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= s.size()) return false;
  if (hex) {
    uint32_t pattern = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
      int v = HexValue(s[i]);
      if (v < 0) return false;
      // Leading zeros do not count against the eight digits.
      if (pattern == 0 && v == 0) continue;
      if (++digits > 8) return false;
      pattern = (pattern << 4) | static_cast<uint32_t>(v);
    }
    if (negative) pattern = 0u - pattern;
    value = static_cast<int32_t>(pattern);
    return true;
  }
  int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    magnitude = magnitude * 10 + (s[i] - '0');
    if (magnitude > 2147483648LL) return false;
  }
  int64_t v = negative ? -magnitude : magnitude;
  if (v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParsePointText(std::string_view s, double& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (ReadPlainDecimal(s.substr(i), value)) return true;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // A longer plain "<digits>" or "<digits>.<digits>" is already in the form
  // from_chars reads: no canonical copy is needed.
  {
    size_t j = i;
    while (j < s.size() && IsDigit(s[j])) ++j;
    size_t end = j;
    if (j > i && j + 1 < s.size() && s[j] == '.') {
      end = j + 1;
      while (end < s.size() && IsDigit(s[end])) ++end;
      if (end == j + 1) end = j;  // a point without digits after it: the general path
    }
    if (end > i && end == s.size()) {
      double v = 0;
      auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + end, v, std::chars_format::fixed);
      if (ec == std::errc() && ptr == s.data() + end && std::isfinite(v)) {
        value = negative ? -v : v;
        return true;
      }
    }
  }
  std::string canon;  // "<int>.<frac>e<exp>", the form from_chars reads
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) {
    canon += s[i++];
    ++intDigits;
  }
  if (intDigits == 0) canon += '0';
  canon += '.';
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      canon += s[i++];
      ++fracDigits;
    }
  }
  if (intDigits + fracDigits == 0) return false;
  if (fracDigits == 0) canon += '0';
  bool negativeExponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    canon += 'e';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negativeExponent = s[i] == '-';
      if (negativeExponent) canon += '-';
      ++i;
    }
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      canon += s[i++];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;

  double v = 0;
  auto [ptr, ec] = std::from_chars(canon.data(), canon.data() + canon.size(), v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!negativeExponent) return false;  // too large for a double
    v = 0;                                // too small: the nearest double is zero
  } else if (ec != std::errc() || ptr != canon.data() + canon.size()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  value = negative ? -v : v;
  return true;
}

namespace {

constexpr uint64_t kPow10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};

constexpr uint64_t Pow5(int n) {
  uint64_t v = 1;
  for (int i = 0; i < n; ++i) v *= 5;
  return v;
}

// The 128-bit products of the exact digit path (a GCC and Clang extension,
// marked so for the pedantic build).
__extension__ typedef unsigned __int128 TUint128;

// The first `significant` (1..18) digits of a (positive, normal), rounded to
// nearest with halves to even, as an integer in [10^(significant-1),
// 10^significant), and the digits before the point:
// a ~ n x 10^(pointPos - significant). The exact value m x 2^e times 10^q is
// m x 5^q x 2^(q + e), rounded to an integer in 128-bit arithmetic. False
// where that product would not fit (very large or very small magnitudes).
bool ExactDigits(double a, int significant, uint64_t& n, int& pointPos) {
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7FF) return false;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = biased - 1075;
  // A first guess from the binary exponent (log10(2) ~ 0.30103), set right
  // by the digit count of the result.
  int p = ((biased - 1023) * 30103) / 100000 + 1;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int q = significant - p;
    if (q < 0 || q > 27) return false;  // 5^27 x 2^53 < 2^117
    static constexpr uint64_t kPow5[28] = {
        Pow5(0),  Pow5(1),  Pow5(2),  Pow5(3),  Pow5(4),  Pow5(5),  Pow5(6),  Pow5(7),  Pow5(8),  Pow5(9),
        Pow5(10), Pow5(11), Pow5(12), Pow5(13), Pow5(14), Pow5(15), Pow5(16), Pow5(17), Pow5(18), Pow5(19),
        Pow5(20), Pow5(21), Pow5(22), Pow5(23), Pow5(24), Pow5(25), Pow5(26), Pow5(27)};
    TUint128 v = static_cast<TUint128>(m) * kPow5[q];
    const int shift = q + e;
    // whole: the exact value's integer part, which tells the digit count;
    // v: the value rounded.
    TUint128 whole = 0;
    if (shift >= 0) {
      if (shift > 10) return false;
      v <<= shift;
      whole = v;
    } else {
      const int r = -shift;
      if (r > 120) return false;
      whole = v >> r;
      const TUint128 rest = v - (whole << r);
      const TUint128 half = static_cast<TUint128>(1) << (r - 1);
      v = whole;
      if (rest > half || (rest == half && (whole & 1) != 0)) ++v;
    }
    if (whole >= kPow10[significant]) {
      ++p;
    } else if (whole < kPow10[significant - 1]) {
      --p;
    } else if (v == kPow10[significant]) {
      // Rounding carried into a new digit: 9.99.. becomes 1.0.. one place up.
      n = kPow10[significant - 1];
      pointPos = p + 1;
      return true;
    } else {
      n = static_cast<uint64_t>(v);
      pointPos = p;
      return true;
    }
  }
  return false;
}

}  // namespace

TDecimalDigits DecimalDigitsOf(double x, int significant) {
  TDecimalDigits d;
  d.Negative = std::signbit(x);
  double a = std::fabs(x);
  if (a == 0 || !std::isfinite(a)) {
    d.Digits = "0";
    d.PointPos = 1;
    return d;
  }
  if (significant < 1) significant = 1;
  if (significant > 18) significant = 18;
  uint64_t n = 0;
  int pointPos = 0;
  if (ExactDigits(a, significant, n, pointPos)) {
    while (n % 10 == 0) n /= 10;  // n > 0: its first digit is not zero
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    d.Digits.assign(buf, res.ptr);
    d.PointPos = pointPos;
    return d;
  }
  // Magnitudes beyond the exact integer path: the library's conversion.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  for (size_t k = 0; k < e; ++k)
    if (text[k] != '.') d.Digits += text[k];
  int exponent = 0;
  bool expNeg = false;
  size_t k = e + 1;
  if (text[k] == '-' || text[k] == '+') expNeg = text[k++] == '-';
  for (; k < text.size(); ++k) exponent = exponent * 10 + (text[k] - '0');
  d.PointPos = (expNeg ? -exponent : exponent) + 1;
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

void RoundDigitsHalfAway(TDecimalDigits& d, int keep) {
  if (keep >= static_cast<int>(d.Digits.size())) return;
  if (keep < 0 || (keep == 0 && d.Digits[0] < '5')) {
    d.Digits = "0";
    d.PointPos = 1;
    return;
  }
  if (keep == 0) {
    d.Digits = "1";
    d.PointPos += 1;
    return;
  }
  bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
  d.Digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') {
      d.Digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.Digits.insert(d.Digits.begin(), '1');
      d.PointPos += 1;
    } else {
      d.Digits[static_cast<size_t>(i)] += 1;
    }
  }
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  if (d.Digits == "0") d.PointPos = 1;
}

std::string FormatFixedDigits(double x, int decimals, int significant) {
  TDecimalDigits d = DecimalDigitsOf(x, significant);
  if (d.Digits != "0") RoundDigitsHalfAway(d, d.PointPos + decimals);
  auto digitAt = [&d](int pos) -> char {  // pos counted from the first digit
    return (pos >= 0 && pos < static_cast<int>(d.Digits.size())) ? d.Digits[static_cast<size_t>(pos)] : '0';
  };
  std::string out;
  if (d.Negative && d.Digits != "0") out += '-';
  if (d.PointPos <= 0) {
    out += '0';
  } else {
    for (int p = 0; p < d.PointPos; ++p) out += digitAt(p);
  }
  if (decimals > 0) {
    out += '.';
    for (int p = 0; p < decimals; ++p) out += digitAt(d.PointPos + p);
  }
  return out;
}

bool AppendFixedDigitsStripped(std::string& out, double x, int decimals) {
  const double a = std::fabs(x);
  if (!(a >= 1e-6 && a < 1e10) || decimals < 0 || decimals > 8) return false;
  uint64_t n = 0;
  int pointPos = 0;
  if (!ExactDigits(a, 18, n, pointPos)) return false;
  // Keep pointPos + decimals of the 18 digits, the rest rounded half away
  // from zero; keeping none or fewer leaves 1 or 0 units of the last decimal.
  const int drop = 18 - pointPos - decimals;
  if (drop < 0 || drop > 19) return false;
  uint64_t units = n;
  if (drop > 0) units = n / kPow10[drop] + (n % kPow10[drop] >= 5 * kPow10[drop - 1] ? 1 : 0);
  if (units == 0) {
    out += '0';
    return true;
  }
  char digits[24];
  int count = 0;
  for (uint64_t u = units; u != 0; u /= 10) digits[count++] = static_cast<char>('0' + u % 10);
  while (count <= decimals) digits[count++] = '0';  // at least one digit before the point
  // digits[] holds the number backwards; decimals of it are the fraction.
  int firstKept = 0;  // the fraction's trailing zeros are left out
  while (firstKept < decimals && digits[firstKept] == '0') ++firstKept;
  char text[32];
  int len = 0;
  if (std::signbit(x)) text[len++] = '-';
  for (int i = count - 1; i >= decimals; --i) text[len++] = digits[i];
  if (firstKept < decimals) {
    text[len++] = '.';
    for (int i = decimals - 1; i >= firstKept; --i) text[len++] = digits[i];
  }
  out.append(text, static_cast<size_t>(len));
  return true;
}

std::string FormatExponentDigits(double x, int p) {
  if (p < 1) p = 1;
  TDecimalDigits d = DecimalDigitsOf(x, 18);
  if (d.Digits != "0") RoundDigitsHalfAway(d, p);
  std::string digits = d.Digits;
  digits.resize(static_cast<size_t>(p), '0');
  int exponent = d.Digits == "0" ? 0 : d.PointPos - 1;
  std::string out;
  if (d.Negative && d.Digits != "0") out += '-';
  out += digits[0];
  if (p > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  out += std::to_string(exponent < 0 ? -exponent : exponent);
  return out;
}

}  // namespace norvath::inline NORVATH_PRODUCT
