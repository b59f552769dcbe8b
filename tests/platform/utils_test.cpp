/*
 * Fixes the exact results of the platform helpers for number text, quoting and matching, choices,
 * limits, multiples and day numbers. FloatToText is tested from two sides: tables of literal
 * texts, and a slower reference, GeneralFloatText, that rebuilds the same form from the digit
 * routines and StripTrailingZeros. Large sets of seeded random and boundary values go through both
 * and must agree. The remaining tests are plain tables and single calls; several reuse one output
 * variable across calls on purpose, to show what a failed call leaves in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/Utils.h"
#include "platform/errors.h"
#include "platform/numtext.h"

using namespace norvath;

// The expected texts follow a width of about ten characters. Positive values stay in fixed form
// from 1e-6 to below 1e10; negative ones give one place to the sign, so their fixed form runs only
// from -1e-5 to above -1e9. Both zeros give "0", without a sign.
TEST(FloatToText, WritesTheWritersNumberForm) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {0.5, "0.5"},
      {123456.789, "123456.789"},
      {1234567.891, "1234567.89"},
      {1234567.125, "1234567.13"},  // half away from zero, not to even
      {123456789.4, "123456789"},
      {99999999.99, "100000000"},
      {12.3456789123, "12.3456789"},
      {9.999999999, "10"},
      {0.000001, "0.000001"},     // lowest fixed value
      {0.0000001, "1E-7"},
      {2.5e-7, "2.5E-7"},
      {1.23456789e-7, "1.23457E-7"},  // 7 digits would be 11 characters
      {9.9999999e-7, "1E-6"},         // rounding carries into the exponent
      {1e8, "100000000"},
      {1e10, "1E+10"},
      {1.23456789e10, "1.2346E+10"},  // 7 and 6 digits are longer than 10 characters
      {12345678901, "1.2346E+10"},
      {-0.5, "-0.5"},
      {-0.25, "-0.25"},
      {-12.3456789123, "-12.345679"},
      {-1234567.891, "-1234567.9"},
      {-999999999, "-999999999"},
      {-1e-5, "-0.00001"},  // lowest negative fixed value
      {-0.000001, "-1E-6"},
      {-0.0000025, "-2.5E-6"},
      {-1e9, "-1E+9"},
      {-2000000000, "-2E+9"},
      {-1.23456789e-100, "-1.235E-100"},  // the 4-digit form stands even above 10 characters
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.x), c.text) << c.x;
}

// The writers' number form built from the general digit routines alone (the
// digit strings of the exact value, then rounding and stripping them): the
// direct formatter must give the same bytes for every value.
std::string GeneralFloatText(double x) {
  // Shortens the exponent form until it fits ten characters, dropping at most two digits. For
  // 1.23456789e10 seven digits give 1.234568E+10 (12 characters), six give 1.23457E+10 (11) and
  // five give 1.2346E+10 (10), which is returned.
  auto exponentText = [x](int p) {
    std::string text = StripTrailingZeros(FormatExponentDigits(x, p));
    // Zeros are stripped before the length is measured, so 2.5e-7 keeps its full precision:
    // 2.500000E-7 has already become 2.5E-7. After two reductions the text is returned whatever
    // its length.
    for (int fewer = 1; fewer <= 2 && text.size() > 10; ++fewer)
      text = StripTrailingZeros(FormatExponentDigits(x, p - fewer));
    return text;
  };
  // Also catches -0.0, which compares equal to 0. Without this line zero would reach the negative
  // branch and come out in exponent form.
  if (x == 0) return "0";
  int decimals;
  if (x > 0) {
    if (x < 1e-6 || x >= 1e10) return exponentText(7);
    // Keeps nine significant digits from 1 up to 1e9: 1234567.891 has seven digits before the
    // point and gets two decimals. From 1e9 on the ten integer digits stand alone, and below 1 the
    // count stays at eight decimals.
    decimals = x >= 1e8 ? 0 : x >= 1e7 ? 1 : x >= 1e6 ? 2 : x >= 1e5 ? 3 : x >= 1e4 ? 4 : x >= 1000 ? 5
             : x >= 100 ? 6 : x >= 10 ? 7 : 8;
  } else {
    // The bounds are not the mirror of the positive ones: -1e-5 itself is still fixed, while -1e9
    // already takes the exponent form, which starts one digit shorter to leave room for the sign.
    if (x <= -1e9 || x > -1e-5) return exponentText(6);
    // One decimal fewer than a positive value of the same size: -1234567.891 gets one and becomes
    // -1234567.9, where the positive value gets two.
    decimals = x <= -1e7 ? 0 : x <= -1e6 ? 1 : x <= -1e5 ? 2 : x <= -1e4 ? 3 : x <= -1000 ? 4 : x <= -100 ? 5
             : x <= -10 ? 6 : 7;
  }
  return StripTrailingZeros(FormatFixedDigits(x, decimals));
}

// Values at which a shortcut in rounding shows up: ties, near ties, carries that lengthen the
// number, and the bounds of the fixed range.
TEST(FloatToText, DirectFormHardCases) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {0.3, "0.3"},
      {2.675, "2.675"},
      {1.0000000050000001, "1.00000001"},      // just above the half of the last decimal
      {1.0000000049999999, "1"},               // just below it
      {0.000001000000005, "0.000001"},        // eight decimals below 10, whatever the magnitude
      {0.0000010000000049, "0.000001"},
      {9999999.996, "10000000"},              // rounding carries into a new digit
      {9999999.995, "9999999.99"},            // the double lies just below the half
      {999999999.5, "1000000000"},
      {9999999999.4, "9999999999"},           // largest fixed magnitude
      {-9999999.96, "-10000000"},
      {-99999.9999949, "-100000"},            // three decimals from -10^4 on
      {-0.00001, "-0.00001"},
      {-0.000015, "-0.000015"},
      {-0.12345675, "-0.1234568"},            // halves of negatives go away from zero
      {0.12345678949999999, "0.12345679"},    // 18 digits round up to the half first
      {1e7 + 0.5, "10000000.5"},
      {4503599627370495.5 / 1e6, "4503599627"},
      {123456.0001, "123456"},
      {1e-6 * 1.5, "0.0000015"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToText(c.x), c.text) << c.x;
    // Comparing with the reference as well shows whether a failure lies in the formatter alone or
    // in the expected text too; the literal text catches an error that both routines share.
    EXPECT_EQ(FloatToText(c.x), GeneralFloatText(c.x)) << c.x;
  }
}

// Random values of every kind compared with the general path: any bit
// pattern, magnitudes spread over the fixed and exponent ranges, the range
// bounds and their neighbours, and values next to the halves where the
// rounding at 18 digits and the rounding at the decimals decide.
TEST(FloatToText, DirectFormEqualsTheGeneralForm) {
  // The constant seed repeats the same generator output in each run, so a failing value can be
  // found again.
  std::mt19937_64 rng(20261218);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // ASSERT_EQ inside a lambda returns from the lambda only, so the loops go on after a mismatch.
  // The value is printed in hexfloat because a short decimal could not tell neighbouring doubles
  // apart.
  auto check = [](double x) {
    // Random bit patterns include infinities and NaNs, for which FloatToText throws instead of
    // giving a text.
    if (!std::isfinite(x)) return;
    ASSERT_EQ(FloatToText(x), GeneralFloatText(x)) << std::hexfloat << x;
  };
  // Checks x, its three nearest doubles on either side, and -x. A decimal half usually has no
  // exact double, so the doubles around it are needed to reach both rounding directions.
  auto withNeighbours = [&check](double x) {
    double lo = x, hi = x;
    for (int k = 0; k < 3; ++k) {
      lo = std::nextafter(lo, -std::numeric_limits<double>::infinity());
      hi = std::nextafter(hi, std::numeric_limits<double>::infinity());
      check(lo);
      check(hi);
    }
    check(x);
    check(-x);
  };
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = rng();
    double x;
    // Copying the bytes gives the double with exactly these bits; a conversion would only produce
    // whole numbers.
    std::memcpy(&x, &bits, sizeof x);
    check(x);
  }
  for (int i = 0; i < 300000; ++i) {
    // The exponent is uniform from -8 to 12, so each power of ten gets about the same share and
    // both ends of the fixed range, 1e-6 and 1e10, are crossed.
    const double x = std::pow(10.0, -8 + 20 * unit(rng));
    check(x);
    check(-x);
  }
  for (int e = -8; e <= 11; ++e) {
    const double p = std::pow(10.0, e);
    // The factors just below 1 aim at carries: 1e8 * 0.9999999995 is 99999999.95, where one
    // decimal is kept and the value sits at the half between 99999999.9 and 100000000.
    for (double f : {1.0, 0.5, 0.95, 0.995, 0.9999999995, 0.99999999995}) withNeighbours(p * f);
  }
  // Halves of the last decimal kept (nine or ten significant digits) and
  // of the 18th digit, at every magnitude of the fixed range.
  for (int i = 0; i < 200000; ++i) {
    // Runs from -5 to 10. Zero or less means that the number starts behind the point, with that
    // many zeros after it.
    const int pointPos = -5 + static_cast<int>(rng() % 16);  // digits before the point
    // Even rounds aim at the digits that the text keeps: nine, or ten when ten stand before the
    // point. Odd rounds aim at the 18th digit.
    const int keep = i % 2 == 0 ? (pointPos > 8 ? pointPos : 9) : 18;
    const uint64_t top = 100000000ULL + rng() % 900000000ULL;  // nine digits
    double kept = static_cast<double>(top) * std::pow(10.0, keep - 9);
    if (keep == 18) kept += static_cast<double>(rng() % 1000000000ULL);
    // Puts a 5 behind the last digit kept, then moves the point. With top 123456789, keep 9 and
    // pointPos 3, x is 123.4567895, halfway between two texts of six decimals.
    const double x = (kept + 0.5) * std::pow(10.0, pointPos - keep);
    withNeighbours(x);
  }
  // Values as files hold them: short decimal texts read by the parser.
  for (int i = 0; i < 100000; ++i) {
    const int decimals = static_cast<int>(rng() % 12);
    const uint64_t digits = rng() % 100000000000ULL;
    std::string text = std::to_string(digits);
    // Pads so that at least one digit remains before the point: "5" with three decimals becomes
    // "0005", and the next step makes it "0.005".
    if (static_cast<int>(text.size()) <= decimals) text.insert(0, static_cast<size_t>(decimals) + 1 - text.size(), '0');
    // With no decimals the point goes at the end, as in "42.", so the parser has to accept that
    // form too.
    text.insert(text.size() - static_cast<size_t>(decimals), ".");
    double x = 0;
    ASSERT_TRUE(ParsePointText(text, x)) << text;
    check(x);
    check(-x);
  }
}

TEST(FloatToText, RefusesNonFiniteValues) {
  for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(FloatToText(x), EConvertError) << x;
    EXPECT_THROW(FixedToText(x, 2), EConvertError) << x;
  }
}

// Zeros go only when they end a fraction, also one in front of an exponent; those of "100" and of
// the exponent in "1E+10" count and stay. The sign of "-0.0" survives, which is why
// GeneralFloatText handles zero before it strips.
TEST(StripTrailingZeros, DropsFractionZerosAndBareSeparators) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "100"},          {"1.500E+3", "1.5E+3"}, {"1.000000E+10", "1E+10"},
      {"1.500000E-7", "1.5E-7"}, {"100.000000", "100"},  {"1.0500", "1.05"},
      {"10.50", "10.5"},       {"-0.0", "-0"},         {"1E+10", "1E+10"},
      {"1.0x5", "1.0x5"},      // characters are never reordered
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripTrailingZeros(in), out) << in;
}

// Ties go away from zero here, so 2.5 gives "3", whereas RoundToDecimals gives 2 for the same
// value.
TEST(FixedToText, KeepsFifteenSignificantDigits) {
  EXPECT_EQ(FixedToText(1234567.125, 2), "1234567.13");
  EXPECT_EQ(FixedToText(2.5, 0), "3");
  // A negative value that rounds to zero loses its sign.
  EXPECT_EQ(FixedToText(-0.004, 2), "0.00");
  EXPECT_EQ(FixedToText(0.5, 3), "0.500");
  // The 18 digits are rounded to 15 and the rest filled with zeros.
  EXPECT_EQ(FixedToText(123456789012345678.0, 2), "123456789012346000.00");
  EXPECT_EQ(FixedToText(0.1, 40), "0.100000000000000000") << "decimals clamped to 18";
  EXPECT_EQ(FixedToText(2.5, -3), "3") << "decimals clamped to 0";
}

TEST(RoundToDecimals, RoundsHalfToEven) {
  EXPECT_EQ(RoundToDecimals(2.5, 0), 2);
  EXPECT_EQ(RoundToDecimals(3.5, 0), 4);
  EXPECT_EQ(RoundToDecimals(-2.5, 0), -2);
  EXPECT_EQ(RoundToDecimals(-2.6, 0), -3);
  // 0.125 and 0.375 are exact in binary, so these are true ties: 12.5 goes to the even 12 and 37.5
  // to the even 38.
  EXPECT_EQ(RoundToDecimals(0.125, 2), 0.12);
  EXPECT_EQ(RoundToDecimals(0.375, 2), 0.38);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1.23456, 3), 1.235);
  // At this magnitude the value comes back unrounded; one decimal would otherwise give
  // 10000000000.2.
  EXPECT_EQ(RoundToDecimals(1e10 + 0.25, 1), 1e10 + 0.25);
  EXPECT_EQ(RoundToDecimals(-1e10 - 0.25, 1), -1e10 - 0.25);
  EXPECT_EQ(RoundToDecimals(1.23456, 10), 1.23456);
  EXPECT_EQ(RoundToDecimals(1.23456, 255), 1.23456);
  // The scaled product exceeds the largest int64_t, about 9.22e18, so rounding by way of a signed
  // 64-bit integer would fail here.
  EXPECT_NEAR(RoundToDecimals(9999999999.123456, 9), 9999999999.123456, 1e-5);  // product near 1e19
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::nan(""), 2)));
}

// Two families with different rules: TextToInt and TextToFloat trim both ends, return 0 and raise
// a flag on failure, while the Try forms accept a leading blank but no trailing one.
TEST(TextToNumber, TrimmedAndUntrimmedForms) {
  bool error = false;
  EXPECT_EQ(TextToInt(" \t42\r\n", error), 42);
  EXPECT_EQ(TextToInt("$ff", error), 255);
  EXPECT_EQ(TextToFloat(" 1,5 ", error), 1.5);
  EXPECT_EQ(TextToFloat("-2.5E2", error), -250);
  EXPECT_FALSE(error);
  for (const char* bad : {"", "  ", "4 2", "1.5", "nan"}) {
    bool e = false;
    EXPECT_EQ(TextToInt(bad, e), 0) << bad;
    EXPECT_TRUE(e) << bad;
  }
  // "1.234,5" fails because the comma counts as a decimal separator too, which leaves two of them;
  // "1e999" is beyond the range of a double.
  for (const char* bad : {"", " ", "1.234,5", "nan", "inf", "1e999", "0x10"}) {
    bool e = false;
    EXPECT_EQ(TextToFloat(bad, e), 0) << bad;
    EXPECT_TRUE(e) << bad;
  }
  EXPECT_EQ(TextToFloatOrZero("x"), 0);
  EXPECT_EQ(TextToFloatOrZero("0,25"), 0.25);
  EXPECT_EQ(NormalizeDecimalSeparator("1,5;2,5"), "1.5;2.5");

  // The start value 7 and the later -12 show that a failed call leaves the output untouched.
  int32_t i = 7;
  EXPECT_TRUE(TryTextToInt(" -12", i));
  EXPECT_EQ(i, -12);
  EXPECT_FALSE(TryTextToInt("12 ", i));
  EXPECT_FALSE(TryTextToInt("", i));
  EXPECT_EQ(i, -12);

  double d = 7;
  EXPECT_TRUE(TryTextToFloat("1,5", d));
  EXPECT_EQ(d, 1.5);
  for (const char* bad : {"", "E5", "e5", "1.5 ", "abc", "nan"}) {
    EXPECT_FALSE(TryTextToFloat(bad, d)) << bad;
    EXPECT_FALSE(IsNumberText(bad)) << bad;
  }
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(IsNumberText("-3e2"));
}

TEST(TextTests, QuotingBlanksPrefixesAndUrls) {
  // With true, the apostrophe, CR and LF each become one underscore; with false the text is
  // wrapped as it stands, its inner apostrophe not doubled.
  EXPECT_EQ(QuoteText("O'Neil\r\nX", true), "'O_Neil__X'");
  EXPECT_EQ(QuoteText("O'Neil\r\nX", false), "'O'Neil\r\nX'");
  EXPECT_EQ(QuoteText("", true), "''");

  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText("   "));
  EXPECT_FALSE(IsBlankText("\t"));
  EXPECT_FALSE(IsBlankText(" a "));

  EXPECT_TRUE(StartsWithText("K9.12", "K9"));
  EXPECT_FALSE(StartsWithText("K9.12", "k9"));
  // An empty prefix or suffix never matches here, unlike std::string_view::starts_with, so callers
  // cannot use it as a wildcard.
  EXPECT_FALSE(StartsWithText("K9.12", ""));
  EXPECT_FALSE(StartsWithText("K", "K9"));
  EXPECT_TRUE(EndsWithText("net.vnf", ".vnf"));
  EXPECT_FALSE(EndsWithText("net.vnf", ""));
  EXPECT_FALSE(EndsWithText("f", ".vnf"));
  EXPECT_EQ(RemovePrefix("#General", "#"), "General");
  EXPECT_EQ(RemovePrefix("General", "#"), "General");

  EXPECT_TRUE(IsUrl("http://a"));
  EXPECT_TRUE(IsUrl("https://a"));
  EXPECT_TRUE(IsUrl("ftp:"));
  EXPECT_FALSE(IsUrl("HTTP://a"));
  EXPECT_FALSE(IsUrl("file://a"));

  EXPECT_TRUE(EqualsAnyOf3("c", "a", "b", "c"));
  EXPECT_FALSE(EqualsAnyOf3("C", "a", "b", "c"));
  EXPECT_TRUE(EqualsAnyOf4("d", "a", "b", "c", "d"));
  EXPECT_TRUE(EqualsAnyOf4("a", "a", "b", "c", "d"));
  EXPECT_FALSE(EqualsAnyOf4("e", "a", "b", "c", "d"));
  EXPECT_FALSE(EqualsAnyOf4("D", "a", "b", "c", "d"));
  EXPECT_FALSE(EqualsAnyOf4("d ", "a", "b", "c", "d"));
  EXPECT_TRUE(EqualsAnyOf5("e", "a", "b", "c", "d", "e"));
  EXPECT_FALSE(EqualsAnyOf5("f", "a", "b", "c", "d", "e"));
  EXPECT_TRUE(EqualsAnyOf7("g", "a", "b", "c", "d", "e", "f", "g"));
  EXPECT_FALSE(EqualsAnyOf7("h", "a", "b", "c", "d", "e", "f", "g"));
  // Ignores case, in contrast to the EqualsAnyOf functions above, which tell "C" from "c".
  EXPECT_TRUE(SameTextAsEither("NODE", "x", "node"));
  EXPECT_FALSE(SameTextAsEither("nodes", "x", "node"));
}

TEST(TextTests, PositionsAndShapes) {
  // Positions count from 1, which leaves 0 free to mean not found.
  EXPECT_EQ(LastPos("ab", "xabyab"), 5);
  // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
  // the \xA9 escape.
  EXPECT_EQ(LastPos("b", "a\xC3\xA9" "b"), 3) << "positions count characters, not bytes";
  EXPECT_EQ(LastPos("", "abc"), 0);
  EXPECT_EQ(LastPos("z", "abc"), 0);
  EXPECT_EQ(LastPos("abcd", "abc"), 0);

  EXPECT_EQ(VersionTagShape("K9.12"), "K9.99");
  EXPECT_EQ(VersionTagShape("V 2024-01"), "V 9999-99");
  EXPECT_EQ(TextShape("K9.12 \xC3\xA9z"), "X9 99  X");  // one blank per character
}

TEST(TextBuilding, JoinSplitCaseAndReplace) {
  EXPECT_EQ(JoinNonBlank("a", "b", ", ", "(", ")"), "(a, b)");
  EXPECT_EQ(JoinNonBlank("a", "  ", ", ", "(", ")"), "(a)");
  EXPECT_EQ(JoinNonBlank("", "b", ", ", "(", ")"), "(b)");
  EXPECT_EQ(JoinNonBlank(" ", "", ", ", "(", ")"), "");
  EXPECT_EQ(JoinNonBlank("\t", "", ", ", "(", ")"), "(\t)") << "a TAB is not blank";

  // Both start non-empty, so the later check for an empty name proves that it is cleared when
  // there is no equals sign. The split is at the first one, which leaves "a=b" as the value.
  std::string name = "n", value = "v";
  EXPECT_TRUE(SplitNameValue(" Key = a=b ", name, value));
  EXPECT_EQ(name, "Key");
  EXPECT_EQ(value, "a=b");
  EXPECT_FALSE(SplitNameValue("  lone\t", name, value));
  EXPECT_EQ(name, "");
  EXPECT_EQ(value, "lone");

  EXPECT_EQ(CapitalizeFirst("abc"), "Abc");
  EXPECT_EQ(CapitalizeFirst("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(CapitalizeFirst(""), "");
  EXPECT_EQ(LowerCaseCapitalized("hELLO wORLD"), "Hello world");

  EXPECT_EQ(ReplaceChar("a,b,c", U',', U'.'), "a.b.c");
  EXPECT_EQ(ReplaceChar("caf\xC3\xA9", U'\u00E9', U'e'), "cafe");
  EXPECT_EQ(ReplaceChar("be", U'e', U'\u20AC'), "b\xE2\x82\xAC");
  // 0xD800 is a surrogate and 0x110000 lies above the last code point, 0x10FFFF; neither can be
  // encoded in UTF-8. They are refused both as the character sought and as its replacement.
  EXPECT_THROW(ReplaceChar("a", 0xD800, U'a'), ERangeError);
  EXPECT_THROW(ReplaceChar("a", U'a', 0x110000), ERangeError);

  const std::vector<std::string> braces = {"{", "}"};
  // A search text without a partner in the replacement list is deleted.
  EXPECT_EQ(ReplaceTexts("{a}{b}", braces, {}, false), "ab");
  const std::vector<std::string> foo = {"foo"}, bar = {"bar"};
  EXPECT_EQ(ReplaceTexts("Foo fOO foo", foo, bar, true), "bar bar bar");
  EXPECT_EQ(ReplaceTexts("Foo fOO foo", foo, bar, false), "Foo fOO bar");
  const std::vector<std::string> ab = {"a", "b"}, bc = {"b", "c"};
  EXPECT_EQ(ReplaceTexts("ab", ab, bc, false), "cc") << "each replacement works on the result so far";
  const std::vector<std::string> a = {"a"}, aa = {"aa"};
  EXPECT_EQ(ReplaceTexts("aa", a, aa, false), "aaaa") << "no replacement inside a replacement";
  const std::vector<std::string> empty = {""};
  EXPECT_EQ(ReplaceTexts("abc", empty, bar, false), "abc");

  EXPECT_EQ(BoolToDigit(true), '1');
  EXPECT_EQ(BoolToDigit(false), '0');
}

TEST(Choice, ConditionalsPicksAndMaps) {
  EXPECT_TRUE(IfThenBool(true, true, false));
  EXPECT_EQ(IfThenInt(false, 1, 2), 2);
  // 2^40 does not fit in 32 bits, so a narrowing parameter or result would show.
  EXPECT_EQ(IfThenInt64(true, int64_t{1} << 40, 2), int64_t{1} << 40);
  EXPECT_EQ(IfThenDouble(false, 1.5, 2.5), 2.5);
  EXPECT_EQ(IfThenText(true, "a", "b"), "a");

  EXPECT_EQ(PickOfTwo(1, 10, 20, 30), 10);
  EXPECT_EQ(PickOfTwo(2, 10, 20, 30), 20);
  EXPECT_EQ(PickOfTwo(3, 10, 20, 30), 30);
  EXPECT_EQ(PickOfTwo(0, 10, 20, 30), 30);
  EXPECT_EQ(PickOfThree(3, 10, 20, 30, 40), 30);
  EXPECT_EQ(PickOfThree(4, 10, 20, 30, 40), 40);
  EXPECT_EQ(PickOfThree(-1, 10, 20, 30, 40), 40);

  // The value 2 occurs twice and the first position decides, giving 20. A value without a target
  // maps to itself.
  const std::vector<int32_t> from = {1, 2, 3, 2}, to = {10, 20};
  EXPECT_EQ(MapInteger(2, from, to), 20);
  EXPECT_EQ(MapInteger(3, from, to), 3) << "no target for that position";
  EXPECT_EQ(MapInteger(5, from, to), 5);
  EXPECT_TRUE(IntInArray(3, from));
  EXPECT_FALSE(IntInArray(4, from));
  EXPECT_FALSE(IntInArray(4, {}));
}

TEST(Limits, RangesClampsAndComparisons) {
  EXPECT_TRUE(InRangeInt(5, 5, 6));
  EXPECT_FALSE(InRangeInt(7, 5, 6));
  EXPECT_TRUE(InRangeDouble(6.0, 5, 6));
  // NaN fails both comparisons, so it is in no range.
  EXPECT_FALSE(InRangeDouble(std::nan(""), 5, 6));

  int16_t s = -5;
  ClampSmallInt(s, 0, 10);
  EXPECT_EQ(s, 0);
  s = 50;
  ClampSmallInt(s, 0, 10);
  EXPECT_EQ(s, 10);
  s = 5;
  ClampSmallInt(s, 10, 0);  // raised to the minimum, then lowered to the maximum
  EXPECT_EQ(s, 0);
  double d = 1.5;
  ClampDouble(d, 2, 3);
  EXPECT_EQ(d, 2);
  d = -0.5;
  ClampNonNegative(d);
  EXPECT_EQ(d, 0);
  d = 0.5;
  ClampNonNegative(d);
  EXPECT_EQ(d, 0.5);

  int32_t i1 = 1, i2 = 2;
  SwapInt(i1, i2);
  EXPECT_EQ(i1, 2);
  EXPECT_EQ(i2, 1);
  double d1 = 1, d2 = 2;
  SwapDouble(d1, d2);
  EXPECT_EQ(d1, 2);
  EXPECT_EQ(d2, 1);

  EXPECT_EQ(Average(1, 4), 2.5);
  EXPECT_EQ(AbsDifference(1, 4), 3);
  EXPECT_EQ(Max3(1, 7, 3), 7);
  EXPECT_EQ(Max3(-1, -7, -3), -1);
  EXPECT_EQ(MinPositive3(3, -1, 2), 2);
  EXPECT_EQ(MinPositive3(0, 5, -1), 5);
  EXPECT_EQ(MinPositive3(-3, 0, -1), 0) << "none positive: the largest";

  EXPECT_EQ(RelativeDifference(0, 0), 0);
  // The difference is divided by the larger magnitude: 1 and 2 give 1/2, while -1 and 1 give 2/1.
  // Two zeros are defined as 0 instead of dividing 0 by 0.
  EXPECT_EQ(RelativeDifference(1, 2), 0.5);
  EXPECT_EQ(RelativeDifference(-1, 1), 2);
  EXPECT_EQ(RelativeDifference(0, 3), 1);
  EXPECT_TRUE(IsRelativelyEqual(100, 101, 0.01));
  EXPECT_FALSE(IsRelativelyEqual(100, 102, 0.01));
  EXPECT_FALSE(IsRelativelyEqual(0, 0, 0)) << "strictly below the tolerance";
}

TEST(Multiples, RoundUpAndCeil) {
  EXPECT_EQ(RoundUpToMultiple(7, 5), 10);
  EXPECT_EQ(RoundUpToMultiple(10, 5), 10);
  EXPECT_EQ(RoundUpToMultiple(0, 5), 0);
  // Adding 4 and dividing gives -3 / 5 = 0. CeilToMultiple rounds the same pair to -5, so the two
  // are not interchangeable for negative values.
  EXPECT_EQ(RoundUpToMultiple(-7, 5), 0) << "the quotient truncates toward zero";
  EXPECT_EQ(RoundUpToMultiple(std::numeric_limits<int32_t>::max(), 1), std::numeric_limits<int32_t>::max());
  // Already a multiple of 5, but adding 4 passes the 32-bit limit, so the sum needs a wider type.
  EXPECT_EQ(RoundUpToMultiple(2147483645, 5), 2147483645) << "only the result must fit";
  EXPECT_EQ(RoundUpToMultiple(std::numeric_limits<int32_t>::min(), 1), std::numeric_limits<int32_t>::min());
  EXPECT_THROW(RoundUpToMultiple(std::numeric_limits<int32_t>::max(), 2), EIntOverflow);
  EXPECT_THROW(RoundUpToMultiple(2147483641, 10), EIntOverflow);
  EXPECT_THROW(RoundUpToMultiple(5, 0), ERangeError);
  EXPECT_THROW(RoundUpToMultiple(5, -1), ERangeError);

  EXPECT_EQ(CeilToMultiple(7, 5), 10);
  EXPECT_EQ(CeilToMultiple(10, 5), 10);
  EXPECT_EQ(CeilToMultiple(-7, 5), -5);
  EXPECT_EQ(CeilToMultiple(1.0001, 0.5), 1.5);
  EXPECT_DOUBLE_EQ(CeilToMultiple(0.0025, 0.001), 0.003);
  EXPECT_THROW(CeilToMultiple(1, 0), ERangeError);
  EXPECT_THROW(CeilToMultiple(1, -0.5), ERangeError);
  // NaN fails every ordered comparison, so a plain test for a step of zero or less would let it
  // through.
  EXPECT_THROW(CeilToMultiple(1, std::nan("")), ERangeError);
}

TEST(DayNumbers, GregorianDaysFromTheYearOne) {
  EXPECT_EQ(DateTimeToDayNumber(0), 693594);
  EXPECT_EQ(DateTimeToDayNumber(1.75), 693595);
  EXPECT_EQ(DateTimeToDayNumber(45292.5), 738886);
  EXPECT_EQ(DateTimeToDayNumber(0.99999999999), 693595) << "rounded to the millisecond first";
  EXPECT_EQ(DateTimeToDayNumber(-0.5), 693594) << "the day is the integer quotient, toward zero";
  EXPECT_EQ(DateTimeToDayNumber(-1.5), 693593);
  // Adding 693594 gives 2147483648, one more than an int32_t can hold.
  EXPECT_THROW(DateTimeToDayNumber(2146790054.0), ERangeError);
  EXPECT_THROW(DateTimeToDayNumber(1e300), ERangeError);
  EXPECT_THROW(DateTimeToDayNumber(std::nan("")), ERangeError);

  struct Case {
    int32_t day;
    int year, month;
  };
  // Days below 1 have year and month 0. Day 60 is 1 March of the year 1, which is no leap year,
  // whereas 730179 is 29 February 2000. Day 23936166 is the last of the year 65535.
  const Case cases[] = {
      {1, 1, 1},         {0, 0, 0},          {-5, 0, 0},        {31, 1, 1},       {32, 1, 2},
      {60, 1, 3},        {365, 1, 12},       {366, 2, 1},       {693594, 1899, 12}, {738886, 2024, 1},
      {730179, 2000, 2}, {730180, 2000, 3},  {3652059, 9999, 12}, {23936166, 65535, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(YearOfDayNumber(c.day), c.year) << c.day;
    EXPECT_EQ(MonthOfDayNumber(c.day), c.month) << c.day;
  }
  EXPECT_THROW(YearOfDayNumber(23936167), ERangeError);
  // The month has no such year limit and is still given for the largest day number.
  EXPECT_EQ(MonthOfDayNumber(std::numeric_limits<int32_t>::max()), 7);
}
