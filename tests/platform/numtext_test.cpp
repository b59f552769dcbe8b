#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/numtext.h"

using namespace norvath;

TEST(IntegerText, AcceptsDecimalAndHexFormsAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"-7", true, -7},
      {"+12", true, 12},
      {"  42", true, 42},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"X1F", true, 31},
      {"x10", true, 16},
      {"$FFFFFFFF", true, -1},
      {"-$10", true, -16},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"3000000000", false, 0},
      {"99999999999999999999999", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"7a", false, 0},
      {"42 ", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
  };
  for (const auto& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(ParseIntegerText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(PointText, AcceptsTheGrammarAndNothingElse) {
  struct Case {
    std::string text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},
      {"15E-1", true, 1.5},
      {"15e-1", true, 1.5},
      {"-2.25", true, -2.25},
      {"+3", true, 3},
      {"  0.5", true, 0.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"1e308", true, 1e308},
      {"1e-400", true, 0},  // too small for a double: nearest is zero
      {"0.1", true, 0.1},
      {"1e400", false, 0},  // not finite
      {"nan", false, 0},
      {"NaN", false, 0},
      {"inf", false, 0},
      {"-infinity", false, 0},
      {"0x1p3", false, 0},
      {"1,5", false, 0},
      {"1.5 ", false, 0},
      {"1.5x", false, 0},
      {"", false, 0},
      {".", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"--1", false, 0},
      {"12345678901234567890.125", true, 12345678901234567890.125},
      {"1.2.3", false, 0},
      {"12-", false, 0},
      {std::string(400, '9'), false, 0},               // not finite
      {"0." + std::string(400, '0') + "1", false, 0},  // below the smallest double, written out
      {"-0.000125", true, -0.000125},
  };
  for (const auto& c : cases) {
    double v = 99;
    EXPECT_EQ(ParsePointText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(PointText, ShortDecimalsReadAsTheNearestDouble) {
  // Plain decimals of up to 19 digits whose integer is at most 2^53 take a
  // shorter way than longer ones; both must give the double nearest to the
  // text, as from_chars finds it.
  uint64_t seed = 987654321;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 33);
  };
  for (int n = 0; n < 20000; ++n) {
    const size_t digits = 1 + next() % 22;
    std::string text;
    for (size_t k = 0; k < digits; ++k) text += static_cast<char>('0' + next() % 10);
    const size_t point = next() % (digits + 1);
    if (point > 0 && point < digits) text.insert(point, ".");
    const bool negative = next() % 2 == 0;
    double expected = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    double v = 99;
    ASSERT_TRUE(ParsePointText(negative ? "-" + text : text, v)) << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(negative ? -expected : expected)) << text;
  }
  double v = 0;
  ASSERT_TRUE(ParsePointText("-0.000", v));
  EXPECT_TRUE(v == 0 && std::signbit(v));
  ASSERT_TRUE(ParsePointText("999999999999999", v));
  EXPECT_EQ(v, 999999999999999.0);
  ASSERT_TRUE(ParsePointText("0.000000000000001", v));
  EXPECT_EQ(v, 1e-15);
}

TEST(DecimalFormatting, RoundsHalfAwayFromZeroOnEighteenDigits) {
  // 1234567.125 is exact in binary: a plain printf rounds it to even (.12).
  EXPECT_EQ(FormatFixedDigits(1234567.125, 2), "1234567.13");
  EXPECT_EQ(FormatFixedDigits(-1234567.125, 2), "-1234567.13");
  EXPECT_EQ(FormatFixedDigits(0.5, 0), "1");
  EXPECT_EQ(FormatFixedDigits(0.05, 1), "0.1");
  EXPECT_EQ(FormatFixedDigits(0.004, 2), "0.00");
  EXPECT_EQ(FormatFixedDigits(99.995, 2), "100.00");  // 99.9949999... at 17 digits is ...995 at 18
  EXPECT_EQ(FormatFixedDigits(0, 3), "0.000");
  EXPECT_EQ(FormatExponentDigits(12345678901.0, 7), "1.234568E+10");
  EXPECT_EQ(FormatExponentDigits(9.9999999e-7, 5), "1.0000E-6");
  EXPECT_EQ(FormatExponentDigits(-2.5e-6, 6), "-2.50000E-6");
}

// The digits as the C++ library's conversion gives them (the exact value
// rounded at `significant` digits, halves to even), trailing zeros stripped.
TDecimalDigits LibraryDigits(double a, int significant) {
  TDecimalDigits d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, significant - 1);
  const std::string text(buf, res.ptr);
  const size_t e = text.find('e');
  for (size_t k = 0; k < e; ++k)
    if (text[k] != '.') d.Digits += text[k];
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  d.PointPos = exponent + 1;
  while (d.Digits.size() > 1 && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

TEST(DecimalFormatting, DigitsEqualTheLibrarysConversionAtEveryPrecision) {
  // The digits come from integer arithmetic on the double's bits where it
  // fits; they must be those of the library's correctly rounded conversion,
  // at every precision, for any magnitude, and at exact halves (values with
  // few binary digits, such as 1234567.125, have ties at some precision).
  uint64_t seed = 1122334455;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed;
  };
  auto expectSame = [](double a, int significant) {
    const TDecimalDigits got = DecimalDigitsOf(a, significant);
    const TDecimalDigits want = LibraryDigits(a, significant);
    ASSERT_EQ(got.Digits, want.Digits) << std::hexfloat << a << " at " << significant;
    ASSERT_EQ(got.PointPos, want.PointPos) << std::hexfloat << a << " at " << significant;
  };
  for (int n = 0; n < 200000; ++n) {
    const int significant = 1 + static_cast<int>(next() % 18);
    const uint64_t r = next();
    double a;
    switch (n % 3) {
      case 0:  // any finite positive bit pattern
        a = std::bit_cast<double>(r >> 1);
        break;
      case 1:  // magnitudes of a network file
        a = std::ldexp(static_cast<double>(r >> 11), -53 + static_cast<int>(next() % 100) - 50);
        break;
      default:  // few binary digits: exact halves at some precision
        a = std::ldexp(static_cast<double>(r >> 44), -static_cast<int>(next() % 30));
        break;
    }
    if (!(a > 0) || !std::isfinite(a)) continue;
    expectSame(a, significant);
  }
  for (double a : {1234567.125, 0.5, 2.5, 0.125, 0.96, 0.95, 9.5, 0.0999, 1e-6, 1e10, 9.9999999e-7, 99.995, 46374.4359217593, 1.0,
                   std::numeric_limits<double>::min(), std::numeric_limits<double>::max()})
    for (int significant = 1; significant <= 18; ++significant) expectSame(a, significant);
}
