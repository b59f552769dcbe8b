// Small text and number routines used throughout the library: the number form
// of the writers, quoting, text tests and conversions, conditional choice,
// clamping and range tests, rounding and day numbers.
//
// Number texts use '.' as the decimal separator; readers accept ',' as well.
// Text is UTF-8; case-insensitive means ASCII folding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// ---- Number formatting ----

// The writers' number form: at most about ten characters, fixed notation
// keeping 9 significant digits for positive and 8 for negative values,
// exponent notation for very small and very large magnitudes, trailing
// fraction zeros removed. Rounds half away from zero on the first 18
// significant digits. A non-finite value raises EConvertError.
std::string FloatToText(double x);
// The same text appended to `out`; a non-finite value raises EConvertError
// and leaves `out` as it was.
void AppendFloatText(std::string& out, double x);

// Removes trailing zeros of a fraction and a bare separator, also in front of
// an exponent: "1.500E+3" gives "1.5E+3", "100.000" gives "100". Digits
// before the separator and of the exponent are kept.
std::string StripTrailingZeros(std::string_view text);

// Fixed notation with `decimals` decimals (0..18; values outside are clamped)
// and at most 15 significant digits, no thousands separator. A non-finite
// value raises EConvertError.
std::string FixedToText(double x, int decimals);

// x rounded to n decimals, halves to even. n > 9 or |x| >= 1e10: x unchanged.
double RoundToDecimals(double x, uint8_t n);

// ---- Text to number ----

// Integer text after trimming blanks and control characters at both ends.
// Empty or unreadable: 0, error set.
int32_t TextToInt(std::string_view text, bool& error);
// Trimmed, ',' read as '.', then point text. Empty or unreadable: 0, error set.
double TextToFloat(std::string_view text, bool& error);
double TextToFloatOrZero(std::string_view text);
// Every ',' replaced by '.'.
std::string NormalizeDecimalSeparator(std::string_view text);
// The whole untrimmed text as integer text; the value is set only on success.
bool TryTextToInt(std::string_view text, int32_t& value);
// As TextToFloat without trimming; a text beginning with "E" or "e" is refused.
// The value is set only on success.
bool TryTextToFloat(std::string_view text, double& value);
bool IsNumberText(std::string_view text);

// ---- Quoting and text tests ----

// text between apostrophes; with sanitize every LF, CR and apostrophe in it
// becomes '_' first.
std::string QuoteText(std::string_view text, bool sanitize);
// Empty or blanks only (a TAB is not blank).
bool IsBlankText(std::string_view text);
// Exact comparisons; an empty prefix or suffix gives false.
bool StartsWithText(std::string_view text, std::string_view prefix);
bool EndsWithText(std::string_view text, std::string_view suffix);
std::string RemovePrefix(std::string_view text, std::string_view prefix);
// Starts with "http:", "https:" or "ftp:" (case-sensitive).
bool IsUrl(std::string_view name);
bool EqualsAnyOf3(std::string_view text, std::string_view a, std::string_view b, std::string_view c);
bool EqualsAnyOf4(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d);
bool EqualsAnyOf5(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d, std::string_view e);
bool EqualsAnyOf7(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d, std::string_view e, std::string_view f, std::string_view g);
// Equal to a or b ignoring ASCII case.
bool SameTextAsEither(std::string_view text, std::string_view a, std::string_view b);
// 1-based code-point position of the last occurrence of sub in text; 0 when
// absent or sub is empty.
int32_t LastPos(std::string_view sub, std::string_view text);
// Every digit replaced by '9'.
std::string VersionTagShape(std::string_view text);
// Digits become '9', ASCII letters 'X', every other character one blank.
std::string TextShape(std::string_view text);

// ---- Text building ----

// prefix + a + sep + b + suffix; when one of a and b is blank, prefix + the
// other + suffix; both blank: empty.
std::string JoinNonBlank(std::string_view a, std::string_view b, std::string_view sep, std::string_view prefix,
                         std::string_view suffix);
// Splits at the first '=' into trimmed name and value (true). Without '=':
// name empty, value the trimmed text, false.
bool SplitNameValue(std::string_view text, std::string& name, std::string& value);
// First character upper-cased when it is 'a'..'z'.
std::string CapitalizeFirst(std::string_view text);
// ASCII letters lower-cased, then the first one capitalized.
std::string LowerCaseCapitalized(std::string_view text);
// Every character oldChar replaced by newChar. A code point that is no
// character (a surrogate or above U+10FFFF) raises ERangeError.
std::string ReplaceChar(std::string_view text, char32_t oldChar, char32_t newChar);
// For each oldTexts[i] in turn, every occurrence in the result so far is
// replaced by newTexts[i] (the empty text when newTexts is shorter); with
// ignoreCase the search folds ASCII case. An empty oldTexts entry replaces
// nothing.
std::string ReplaceTexts(std::string_view text, std::span<const std::string> oldTexts,
                         std::span<const std::string> newTexts, bool ignoreCase);
char BoolToDigit(bool value);

// ---- Choice, limits and comparison ----

bool IfThenBool(bool condition, bool a, bool b);
int32_t IfThenInt(bool condition, int32_t a, int32_t b);
int64_t IfThenInt64(bool condition, int64_t a, int64_t b);
double IfThenDouble(bool condition, double a, double b);
std::string IfThenText(bool condition, std::string_view a, std::string_view b);
// a for selector 1, b for 2, else c.
double PickOfTwo(int32_t selector, double a, double b, double c);
// a, b, c for selector 1, 2, 3, else fallback.
double PickOfThree(int32_t selector, double a, double b, double c, double fallback);
// toValues[i] for the first i with fromValues[i] == value that toValues also
// has; otherwise value.
int32_t MapInteger(int32_t value, std::span<const int32_t> fromValues, std::span<const int32_t> toValues);
bool IntInArray(int32_t value, std::span<const int32_t> values);
bool InRangeInt(int32_t value, int32_t min, int32_t max);
bool InRangeDouble(double value, double min, double max);
// Raised to min when below it, then lowered to max when above it.
void ClampSmallInt(int16_t& value, int16_t min, int16_t max);
void ClampDouble(double& value, double min, double max);
void ClampNonNegative(double& value);
void SwapInt(int32_t& a, int32_t& b);
void SwapDouble(double& a, double& b);
double Average(double a, double b);
double AbsDifference(double a, double b);
double Max3(double a, double b, double c);
// The smallest of those greater than 0; when none is, the largest.
double MinPositive3(double a, double b, double c);
// 0 when both are 0, else |a - b| / max(|a|, |b|).
double RelativeDifference(double a, double b);
bool IsRelativelyEqual(double a, double b, double tolerance);
// (value + step - 1) div step * step, the quotient truncated toward zero.
// step < 1 raises ERangeError; a result outside 32 bits raises EIntOverflow.
int32_t RoundUpToMultiple(int32_t value, int32_t step);
// The smallest integer not below a / step, times step. A step that is not a
// positive finite number raises ERangeError.
double CeilToMultiple(double a, double step);

// ---- Day numbers ----

// Days of the proleptic Gregorian calendar, 1 January 0001 being day 1. A
// date-time (days since 30 December 1899) gives day + 693594, the day taken as
// the millisecond count's integer quotient (truncated toward zero). A
// date-time whose day number does not fit 32 bits raises ERangeError.
int32_t DateTimeToDayNumber(TDateTime dateTime);
// 0 when day < 1. A year above 65535 raises ERangeError.
uint16_t YearOfDayNumber(int32_t day);
// 1..12; 0 when day < 1.
uint8_t MonthOfDayNumber(int32_t day);
bool IsLeapYear(int64_t year);
// Day number of a date of year 1 or later; month 1..12 and day 1..31, which
// the caller has checked against the month.
int64_t DayNumberOfDate(int64_t year, int month, int day);

}  // namespace norvath::inline NORVATH_PRODUCT
