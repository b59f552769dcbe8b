/*
 * Converts numbers to text and back, tests, builds and replaces texts, limits and compares
 * numbers, and works out day numbers. The functions keep no state between calls; the steps they
 * share sit in the unnamed namespace. Writing a number chooses a notation and digit count by
 * magnitude and then strips trailing zeros, while reading one trims where the function allows it,
 * turns commas into points and passes the rest to a parser. An unreadable text shows in a flag, a
 * return value or a plain 0, whereas non-finite numbers to be written and results outside their
 * checked range raise an exception.
 */
#include "platform/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
// negative there, count as control characters and be trimmed away.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The result is a view into the caller's text, so it lives no longer than that text. A text of
// blanks alone comes back empty.
std::string_view TrimBlankAndControl(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// In UTF-8 every byte of a character after its first has the bit form 10xxxxxx, so skipping these
// bytes counts characters.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// NaN is tested first because it fails x > 0 and would otherwise be reported as "-INF".
[[noreturn]] void RaiseNonFinite(double x) {
  RaiseInvalidFloat(std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF"));
}

// Nearest integer, halves to the even neighbour, independent of the floating
// point rounding mode.
double RoundHalfEven(double v) {
  // floor keeps diff in 0 to 1 for negative values too. 2.5 has lower 2, which is even, and gives
  // 2; -2.5 has lower -3, which is odd, and gives -2.
  double lower = std::floor(v);
  double diff = v - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// Exponent notation with p significant digits, stripped; when longer than ten
// characters, once or twice more with one digit fewer.
std::string ShortExponentText(double x, int p) {
  // Each retry formats x itself again, not the shortened text, so the value is rounded once. The
  // length is measured after stripping, so a value with few digits keeps full precision.
  std::string text = StripTrailingZeros(FormatExponentDigits(x, p));
  for (int fewer = 1; fewer <= 2 && text.size() > 10; ++fewer)
    text = StripTrailingZeros(FormatExponentDigits(x, p - fewer));
  return text;
}

std::string NormalizeComma(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

// Both branches give a byte offset, or npos when nothing is found. The loop adds to i rather than
// subtracting sizes, so the unsigned bound cannot wrap.
size_t FindText(std::string_view text, std::string_view pattern, size_t from, bool ignoreCase) {
  if (!ignoreCase) return text.find(pattern, from);
  if (pattern.size() > text.size()) return std::string_view::npos;
  for (size_t i = from; i + pattern.size() <= text.size(); ++i)
    if (SameTextAscii(text.substr(i, pattern.size()), pattern)) return i;
  return std::string_view::npos;
}

// Every occurrence of `from` replaced by `to`, scanning on behind each
// replacement; an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  // pos moves on in the source text, so inserted text is not searched again: replacing "a" by "aa"
  // in "aba" gives "aabaa" and ends.
  for (size_t k; (k = FindText(text, from, pos, ignoreCase)) != std::string_view::npos; pos = k + from.size()) {
    out.append(text.substr(pos, k - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

struct TYearMonth {
  int64_t Year;
  int Month;
};

// Year and month of a day number >= 1 in the proleptic Gregorian calendar,
// counted in 400-year eras from 1 March of year 0.
TYearMonth YearMonthOfDay(int32_t day) {
  // Starting years on 1 March puts the leap day at the end of a year, where it shifts no month.
  // Day 1 gives z = 306, which is 1 January of year 1.
  const int64_t z = static_cast<int64_t>(day) + 305;  // days since 0000-03-01
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365. The last term acts only on the
  // final day of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year
  // 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // From March on, five months take 153 days, so this maps the day of the year to a month index
  // with 0 for March. Day 306 gives 1532 / 153 = 10, which is January.
  const int64_t mp = (5 * doy + 2) / 153;
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month};
}

}  // namespace

// ---- Number formatting ----

std::string FloatToText(double x) {
  std::string out;
  AppendFloatText(out, x);
  return out;
}

void AppendFloatText(std::string& out, double x) {
  if (!std::isfinite(x)) RaiseNonFinite(x);
  // Negative zero compares equal to 0 as well, so it is written without a sign.
  if (x == 0) {
    out += '0';
    return;
  }
  // Whole numbers of modest size, the bulk of a network file, come out as
  // their plain digits either way; this skips the digit expansion.
  if (x > -1e7 && x < 1e7 && x == std::trunc(x)) {
    // The bounds above make the cast to 32 bits fit, and the longest text, "-9999999", takes 8 of
    // the 16 characters.
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(x));
    out.append(buf, res.ptr);
    return;
  }
  // The number of decimals falls as the whole part grows. 1234.56789 gets 5 and keeps all its
  // digits, while -1234.56789 gets 4 and becomes -1234.5679.
  int decimals;
  if (x > 0) {
    if (x < 1e-6 || x >= 1e10) {
      out += ShortExponentText(x, 7);
      return;
    }
    // Nine significant digits, eight decimals below 10.
    decimals = x >= 1e8 ? 0 : x >= 1e7 ? 1 : x >= 1e6 ? 2 : x >= 1e5 ? 3 : x >= 1e4 ? 4 : x >= 1000 ? 5
             : x >= 100 ? 6 : x >= 10 ? 7 : 8;
  } else {
    // Negative values leave fixed notation sooner than positive ones at both ends, because the
    // sign takes up a character.
    if (x <= -1e9 || x > -1e-5) {
      out += ShortExponentText(x, 6);
      return;
    }
    // One significant digit fewer for the minus sign.
    decimals = x <= -1e7 ? 0 : x <= -1e6 ? 1 : x <= -1e5 ? 2 : x <= -1e4 ? 3 : x <= -1000 ? 4 : x <= -100 ? 5
             : x <= -10 ? 6 : 7;
  }
  // The whole fixed range goes the direct way; the general one stays for
  // safety should a value ever fall outside it.
  if (!AppendFixedDigitsStripped(out, x, decimals)) out += StripTrailingZeros(FormatFixedDigits(x, decimals));
}

std::string StripTrailingZeros(std::string_view text) {
  std::string out;
  std::string held;  // the separator and the zeros behind it, not yet known to be needed
  bool inFraction = false;
  for (char c : text) {
    if (c == '.') {
      held += c;
      inFraction = true;
    } else if (inFraction && c == '0') {
      held += c;
    } else if (c == 'E' || c == 'e' || c == '+' || c == '-') {
      // An exponent or sign proves the held zeros were trailing, so they are dropped. In
      // "1.0500E+3" the first held ".0" is written when the 5 arrives, the next "00" is dropped
      // here, and "1.05E+3" results. Zeros of the exponent stay, since the fraction has ended.
      held.clear();
      inFraction = false;
      out += c;
    } else {
      // Any other character shows the held part is not trailing. Outside a
      // number text that ends the fraction too.
      out += held;
      held.clear();
      if (!(c >= '1' && c <= '9')) inFraction = false;
      out += c;
    }
  }
  // Whatever is still held here ended the text, so "2.00" comes out as "2".
  return out;
}

std::string FixedToText(double x, int decimals) {
  if (!std::isfinite(x)) RaiseNonFinite(x);
  return FormatFixedDigits(x, std::clamp(decimals, 0, 18), 15);
}

double RoundToDecimals(double x, uint8_t n) {
  // The comparison is negated so that NaN, which fails it, is returned unchanged like the large
  // values. Otherwise 0.125 with n = 2 is scaled to 12.5, goes to the even 12 and gives 0.12.
  if (n > 9 || !(std::fabs(x) < 1e10)) return x;
  static constexpr double kScale[10] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  // |x| * 1e9 stays below 1e19: the product and its rounding are exact
  // enough in double, and no integer type is involved.
  return RoundHalfEven(x * kScale[n]) / kScale[n];
}

// ---- Text to number ----

int32_t TextToInt(std::string_view text, bool& error) {
  int32_t value = 0;
  if (!ParseIntegerText(TrimBlankAndControl(text), value)) {
    // The flag is set on failure but not cleared on success, so one flag can gather the result of
    // several conversions. The caller must start it at false.
    error = true;
    return 0;
  }
  return value;
}

// A comma is read as a decimal separator, not as a thousands separator: "1,234" means 1.234. The
// flag works as in TextToInt.
double TextToFloat(std::string_view text, bool& error) {
  double value = 0;
  if (!ParsePointText(NormalizeComma(TrimBlankAndControl(text)), value)) {
    error = true;
    return 0;
  }
  return value;
}

// Dropping the flag makes an unreadable text indistinguishable from a real 0; use TextToFloat
// where that matters.
double TextToFloatOrZero(std::string_view text) {
  bool ignored = false;
  return TextToFloat(text, ignored);
}

std::string NormalizeDecimalSeparator(std::string_view text) { return NormalizeComma(text); }

bool TryTextToInt(std::string_view text, int32_t& value) { return ParseIntegerText(text, value); }

bool TryTextToFloat(std::string_view text, double& value) {
  // The empty test must come first, because front() of an empty view is undefined.
  if (text.empty() || text.front() == 'E' || text.front() == 'e') return false;
  return ParsePointText(NormalizeComma(text), value);
}

bool IsNumberText(std::string_view text) {
  double ignored = 0;
  return TryTextToFloat(text, ignored);
}

// ---- Quoting and text tests ----

std::string QuoteText(std::string_view text, bool sanitize) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  // Each character is replaced by exactly one, so the reserved length of text plus two quotes is
  // always enough. Without sanitize an apostrophe inside the text stays as it is and is not
  // doubled.
  for (char c : text) out += (sanitize && (c == '\n' || c == '\r' || c == '\'')) ? '_' : c;
  out += '\'';
  return out;
}

bool IsBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  // The explicit test is needed because starts_with holds for an empty prefix.
  return !prefix.empty() && text.starts_with(prefix);
}

bool EndsWithText(std::string_view text, std::string_view suffix) {
  return !suffix.empty() && text.ends_with(suffix);
}

std::string RemovePrefix(std::string_view text, std::string_view prefix) {
  if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return std::string(text);
}

bool IsUrl(std::string_view name) {
  return name.starts_with("http:") || name.starts_with("https:") || name.starts_with("ftp:");
}

bool EqualsAnyOf3(std::string_view text, std::string_view a, std::string_view b, std::string_view c) {
  return text == a || text == b || text == c;
}

bool EqualsAnyOf4(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d) {
  return EqualsAnyOf3(text, a, b, c) || text == d;
}

bool EqualsAnyOf5(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d, std::string_view e) {
  return EqualsAnyOf4(text, a, b, c, d) || text == e;
}

bool EqualsAnyOf7(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d, std::string_view e, std::string_view f, std::string_view g) {
  return EqualsAnyOf5(text, a, b, c, d, e) || text == f || text == g;
}

bool SameTextAsEither(std::string_view text, std::string_view a, std::string_view b) {
  return SameTextAscii(text, a) || SameTextAscii(text, b);
}

int32_t LastPos(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  size_t k = text.rfind(sub);
  if (k == std::string_view::npos) return 0;
  // rfind gives a byte offset, so the characters before it are counted instead. In an "a", a
  // two-byte character and another "a", the last "a" is at byte offset 3 with two characters
  // before it, which gives 3.
  size_t position = Utf8Length(text.substr(0, k)) + 1;
  if (position > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw ERangeError();
  return static_cast<int32_t>(position);
}

std::string VersionTagShape(std::string_view text) {
  std::string out(text);
  // The length is kept, so "v1.20" becomes "v9.99" and differs from the shape of "v1.2".
  for (char& c : out)
    if (IsDigit(c)) c = '9';
  return out;
}

std::string TextShape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (IsContinuationByte(c)) continue;  // one blank per character, not per byte
    out += IsDigit(c) ? '9' : IsAsciiLetter(c) ? 'X' : ' ';
  }
  return out;
}

// ---- Text building ----

std::string JoinNonBlank(std::string_view a, std::string_view b, std::string_view sep, std::string_view prefix,
                         std::string_view suffix) {
  const bool blankA = IsBlankText(a);
  const bool blankB = IsBlankText(b);
  if (blankA && blankB) return {};
  std::string out(prefix);
  // The separator is written only when both parts have content: "x" and a blank text between "("
  // and ")" give "(x)". The parts themselves are not trimmed.
  if (blankA) {
    out += b;
  } else if (blankB) {
    out += a;
  } else {
    out += a;
    out += sep;
    out += b;
  }
  out += suffix;
  return out;
}

bool SplitNameValue(std::string_view text, std::string& name, std::string& value) {
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    name.clear();
    value = TrimBlankAndControl(text);
    return false;
  }
  // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". The name is stored before the value
  // is cut out, so text must not be a view into the string passed as name.
  name = TrimBlankAndControl(text.substr(0, eq));
  value = TrimBlankAndControl(text.substr(eq + 1));
  return true;
}

std::string CapitalizeFirst(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = AsciiUpper(out[0]);
  return out;
}

// Lower-casing has to come first, or it would undo the capital: "ABC DEF" becomes "Abc def".
std::string LowerCaseCapitalized(std::string_view text) { return CapitalizeFirst(AsciiLowerCase(text)); }

std::string ReplaceChar(std::string_view text, char32_t oldChar, char32_t newChar) {
  // Both characters are checked before the search, so an invalid newChar raises even when oldChar
  // does not occur.
  if (!IsScalarValue(oldChar) || !IsScalarValue(newChar)) throw ERangeError();
  std::string from;
  std::string to;
  AppendUtf8(from, oldChar);
  AppendUtf8(to, newChar);
  // A complete UTF-8 sequence only matches at a character boundary.
  return ReplaceAll(text, from, to, false);
}

std::string ReplaceTexts(std::string_view text, std::span<const std::string> oldTexts,
                         std::span<const std::string> newTexts, bool ignoreCase) {
  std::string result(text);
  // The order of the pairs matters, because a later pair also sees what an earlier one inserted.
  // With "a" to "b" and then "b" to "c", the text "ab" becomes "bb" and then "cc".
  for (size_t i = 0; i < oldTexts.size(); ++i) {
    std::string_view replacement = i < newTexts.size() ? std::string_view(newTexts[i]) : std::string_view();
    result = ReplaceAll(result, oldTexts[i], replacement, ignoreCase);
  }
  return result;
}

char BoolToDigit(bool value) { return value ? '1' : '0'; }

// ---- Choice, limits and comparison ----

bool IfThenBool(bool condition, bool a, bool b) { return condition ? a : b; }
int32_t IfThenInt(bool condition, int32_t a, int32_t b) { return condition ? a : b; }
int64_t IfThenInt64(bool condition, int64_t a, int64_t b) { return condition ? a : b; }
double IfThenDouble(bool condition, double a, double b) { return condition ? a : b; }
std::string IfThenText(bool condition, std::string_view a, std::string_view b) {
  return std::string(condition ? a : b);
}

double PickOfTwo(int32_t selector, double a, double b, double c) {
  return selector == 1 ? a : selector == 2 ? b : c;
}

double PickOfThree(int32_t selector, double a, double b, double c, double fallback) {
  switch (selector) {
    case 1:
      return a;
    case 2:
      return b;
    case 3:
      return c;
    default:
      return fallback;
  }
}

int32_t MapInteger(int32_t value, std::span<const int32_t> fromValues, std::span<const int32_t> toValues) {
  // The shorter list sets the limit, so an entry without a partner is ignored. The result is not
  // mapped again, even if it also occurs in fromValues.
  const size_t n = std::min(fromValues.size(), toValues.size());
  for (size_t i = 0; i < n; ++i)
    if (fromValues[i] == value) return toValues[i];
  return value;
}

bool IntInArray(int32_t value, std::span<const int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

bool InRangeInt(int32_t value, int32_t min, int32_t max) { return min <= value && value <= max; }
// NaN as value or as a bound fails a comparison and gives false.
bool InRangeDouble(double value, double min, double max) { return min <= value && value <= max; }

// When min lies above max, max wins: 5 with min 10 and max 3 is raised to 10 and then lowered to
// 3.
void ClampSmallInt(int16_t& value, int16_t min, int16_t max) {
  if (value < min) value = min;
  if (value > max) value = max;
}

// NaN fails both comparisons and stays NaN.
void ClampDouble(double& value, double min, double max) {
  if (value < min) value = min;
  if (value > max) value = max;
}

void ClampNonNegative(double& value) {
  if (value < 0) value = 0;
}

void SwapInt(int32_t& a, int32_t& b) { std::swap(a, b); }
void SwapDouble(double& a, double& b) { std::swap(a, b); }

double Average(double a, double b) { return (a + b) / 2; }
double AbsDifference(double a, double b) { return std::fabs(a - b); }

// A NaN in b or c is passed over, since it compares false, but a NaN in a stays the result.
double Max3(double a, double b, double c) {
  double m = a;
  if (b > m) m = b;
  if (c > m) m = c;
  return m;
}

double MinPositive3(double a, double b, double c) {
  // The flag keeps the starting 0 of best from being taken for a found value. 0, -2 and 3 give 3;
  // with -1, 0 and -5 nothing is positive, and the largest, 0, is returned.
  bool found = false;
  double best = 0;
  for (double v : {a, b, c}) {
    if (v > 0 && (!found || v < best)) {
      best = v;
      found = true;
    }
  }
  return found ? best : Max3(a, b, c);
}

double RelativeDifference(double a, double b) {
  // Two zeros would otherwise divide 0 by 0 and give NaN. 90 and 100 differ by 0.1; values of
  // opposite sign can reach 2, as 1 and -1 do.
  if (a == 0 && b == 0) return 0;
  return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}

// The comparison is strict, so with a tolerance of 0 even two identical values are not equal.
bool IsRelativelyEqual(double a, double b, double tolerance) { return RelativeDifference(a, b) < tolerance; }

int32_t RoundUpToMultiple(int32_t value, int32_t step) {
  if (step < 1) throw ERangeError();
  // In 64 bits no intermediate overflows; only a result outside 32 bits does.
  const int64_t result = (static_cast<int64_t>(value) + step - 1) / step * step;
  // 7 with step 5 becomes 11 / 5 = 2 and gives 10, and 10 itself becomes 14 / 5 = 2 and stays 10.
  // The check must precede the cast, which would silently lose the upper bits.
  if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
    throw EIntOverflow();
  return static_cast<int32_t>(result);
}

double CeilToMultiple(double a, double step) {
  // Written as a negation so that a NaN step is refused too. For a = 7 and step 2.5 the quotient
  // 2.8 goes up to 3 and gives 7.5.
  if (!(step > 0) || !std::isfinite(step)) throw ERangeError();
  return std::ceil(a / step) * step;
}

// ---- Day numbers ----

int32_t DateTimeToDayNumber(TDateTime dateTime) {
  constexpr double kMsPerDay = 86400000.0;
  constexpr int64_t kDayNumberOfDateTimeZero = 693594;
  // Rounding to whole milliseconds first lets a value a hair below midnight count as the next day:
  // 0.999999999999 becomes 86400000 ms, so the day is 1 and the result 693595.
  const double ms = RoundHalfEven(dateTime * kMsPerDay);
  // Bound the millisecond count before it becomes an integer (NaN fails too).
  if (!(std::fabs(ms) < 9.0e18)) throw ERangeError();
  const int64_t day = static_cast<int64_t>(ms) / static_cast<int64_t>(kMsPerDay) + kDayNumberOfDateTimeZero;
  if (day > std::numeric_limits<int32_t>::max() || day < std::numeric_limits<int32_t>::min()) throw ERangeError();
  return static_cast<int32_t>(day);
}

uint16_t YearOfDayNumber(int32_t day) {
  // YearMonthOfDay needs a day of 1 or more, so smaller numbers are answered here.
  if (day < 1) return 0;
  const int64_t year = YearMonthOfDay(day).Year;
  // A 32-bit day number reaches years beyond 5 million, so the year is checked before it is
  // narrowed to 16 bits.
  if (year > std::numeric_limits<uint16_t>::max()) throw ERangeError();
  return static_cast<uint16_t>(year);
}

uint8_t MonthOfDayNumber(int32_t day) {
  if (day < 1) return 0;
  return static_cast<uint8_t>(YearMonthOfDay(day).Month);
}

// The century rule makes 2000 a leap year and 1900 not.
bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int64_t DayNumberOfDate(int64_t year, int month, int day) {
  static constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // Counts the days of the full years before this one, with their leap days, and then the days
  // within the year. For 30 December 1899, y is 1898 and the years give 692770 + 474 - 18 + 4 =
  // 693230; adding 334 + 30 gives 693594, the offset used in DateTimeToDayNumber.
  const int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day;
  // The month table is that of a common year, so a leap day is added from March on. 29 February
  // needs no correction, as it is simply 31 + 29 = 60.
  if (month > 2 && IsLeapYear(year)) ++days;
  return days;
}

}  // namespace norvath::inline NORVATH_PRODUCT
