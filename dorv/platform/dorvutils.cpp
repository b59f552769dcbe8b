/*
 * Converts texts to and from their "$" hexadecimal form and supplies small stateless checks and
 * sums, each result depending on the arguments and, for texts, the code page.
 */
#include "dorv/platform/dorvutils.h"

#include <cmath>

#include "platform/codepage.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

template <class Values>
bool AnyNonZero(const Values& values) {
  for (double v : values)
    if (!(v == 0)) return true;  // a NaN is not 0
  return false;
}

}  // namespace

std::string AnsiToDollarHex(std::string_view Text) {
  std::string bytes;
  if (!Utf8ToSystemCodePage(Text, bytes)) return std::string(Text);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(1 + 2 * bytes.size());
  out += '$';
  for (char ch : bytes) {
    // Unsigned first: a negative char would shift to a negative index into kDigits.
    const auto b = static_cast<unsigned char>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

std::string DollarHexToText(std::string_view Text) {
  if (Text.empty() || Text[0] != '$' || Text.size() % 2 == 0) return std::string(Text);
  // All digits are checked before any is decoded, so the loop below never combines a -1; "$4A"
  // then gives 4 * 16 + 10 = 74.
  for (size_t i = 1; i < Text.size(); ++i)
    if (HexDigitValue(Text[i]) < 0) return std::string(Text);
  std::string bytes;
  bytes.reserve(Text.size() / 2);
  for (size_t i = 1; i + 1 < Text.size(); i += 2)
    bytes += static_cast<char>(HexDigitValue(Text[i]) * 16 + HexDigitValue(Text[i + 1]));
  return SystemCodePageToUtf8(bytes);
}

bool SameTextAsAnyOf4(std::string_view S, std::string_view A, std::string_view B, std::string_view C,
                      std::string_view D) {
  return SameTextAscii(S, A) || SameTextAscii(S, B) || SameTextAscii(S, C) || SameTextAscii(S, D);
}

int32_t GUIDSum(const TGUID& Guid) {
  // D1 alone can fill 32 bits, so the sum runs in 64; the modulo then makes it fit int32_t.
  uint64_t sum = uint64_t{Guid.D1} + Guid.D2 + Guid.D3;
  for (uint8_t b : Guid.D4) sum += b;
  return static_cast<int32_t>(sum % 100000000u);
}

double QFromPCosPhi(double P, double CosPhi) {
  if (CosPhi == 0) return P * 100;
  // Beyond 1 the root below would be of a negative number. P = 100 at 0.8 gives 100 * 0.6 / 0.8 =
  // 75.
  if (std::fabs(CosPhi) > 1) return 0;
  return P * std::sqrt(1 - CosPhi * CosPhi) / CosPhi;
}

bool AnyNonZeroDayValues(const TDagKwartierenArray& Values) { return AnyNonZero(Values); }
bool AnyNonZeroMonthValues(const TMaandArray& Values) { return AnyNonZero(Values); }

}  // namespace norvath::inline NORVATH_PRODUCT
