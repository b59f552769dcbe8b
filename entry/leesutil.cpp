#include "entry/leesutil.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/numtext.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr char kBlank = ' ';
constexpr char kTab = '\t';

template <class T>
T ClampInt32(int32_t v, int32_t lo, int32_t hi) {
  return static_cast<T>(std::clamp(v, lo, hi));
}

// A token of a line variable is a copy (the line loses it); one of a cursor
// is a view into the cursor's text.
std::string NextToken(std::string& line) { return CutToken(line); }
std::string_view NextToken(TTokenCursor& line) { return line.NextView(); }

// The first blank or TAB at or after `at`, or the end of the text. Where
// eight bytes are left they are tested at once: a byte equal to c is a zero
// byte of word ^ (c in every byte), and (x - 0x01..) & ~x & 0x80.. marks the
// zero bytes of x. A mark can stand wrongly only above a true one (the
// borrow runs upwards), so the lowest mark is the first separator.
size_t SeparatorFrom(std::string_view text, size_t at) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    while (text.size() - at >= 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      const uint64_t blanks = word ^ (kOnes * uint8_t{kBlank});
      const uint64_t tabs = word ^ (kOnes * uint8_t{kTab});
      const uint64_t marks = (((blanks - kOnes) & ~blanks) | ((tabs - kOnes) & ~tabs)) & kHighs;
      if (marks != 0) return at + static_cast<size_t>(std::countr_zero(marks)) / 8;
      at += 8;
    }
  }
  while (at < text.size() && text[at] != kBlank && text[at] != kTab) ++at;
  return at;
}

template <class TLine>
double FloatToken(TLine& line, bool& error) {
  return TokenTextAsFloat(NextToken(line), error);
}

template <class TLine>
int32_t IntegerToken(TLine& line, bool& error) {
  return TokenTextAsInteger(NextToken(line), error);
}

template <class TLine>
bool BooleanToken(TLine& line, bool& error) {
  bool value = false;
  if (!ReadBooleanWord(NextToken(line), value)) {
    error = true;
    return false;
  }
  return value;
}

}  // namespace

double TokenTextAsFloat(std::string_view token, bool& error) {
  // A decimal comma is read like the point (in a copy; most tokens hold none).
  std::string replaced;
  if (token.find(',') != std::string_view::npos) {
    replaced.assign(token);
    std::replace(replaced.begin(), replaced.end(), ',', '.');
    token = replaced;
  }
  double value = 0;
  if (token.empty() || !ParsePointText(token, value)) {
    error = true;
    return 0;
  }
  return value;
}

int32_t TokenTextAsInteger(std::string_view token, bool& error) {
  int32_t value = 0;
  if (!ReadIntegerText(token, value)) {
    error = true;
    return 0;
  }
  return value;
}

void TTokenCursor::StoreRest(std::string& line) const {
  if (trailingTab_)
    line = " ";
  else
    line.erase(0, pos_);
}

// Moves behind the separator that follows a token ending before `at`: blanks
// are skipped, and one TAB right behind them is consumed. A TAB at the very
// end leaves one more (empty) token due.
void TTokenCursor::SkipSeparatorFrom(size_t at) {
  while (at < text_.size() && text_[at] == kBlank) ++at;
  if (at >= text_.size()) {
    pos_ = text_.size();
  } else if (text_[at] == kTab) {
    pos_ = at + 1;
    if (pos_ == text_.size()) trailingTab_ = true;
  } else {
    pos_ = at;
  }
}

// Quoted token starting at `at` and closed by `close`. With `keepDelimiters`
// the quotes belong to the token; otherwise the token is the text between
// them, and an unclosed quote gives an empty token.
std::string_view TTokenCursor::Quoted(size_t at, char close, bool keepDelimiters) {
  const int slot = close == '\'' ? 0 : close == ']' ? 1 : 2;
  size_t k;
  if (closeFrom_[slot] != SIZE_MAX && closeFrom_[slot] <= at + 1 &&
      (closeAt_[slot] == std::string_view::npos || closeAt_[slot] >= at + 1)) {
    k = closeAt_[slot];
  } else {
    k = text_.find(close, at + 1);
    closeFrom_[slot] = at + 1;
    closeAt_[slot] = k;
  }
  if (k == std::string_view::npos) {
    SkipSeparatorFrom(at + 1);
    return keepDelimiters ? text_.substr(at, 1) : std::string_view();
  }
  SkipSeparatorFrom(k + 1);
  return keepDelimiters ? text_.substr(at, k - at + 1) : text_.substr(at + 1, k - at - 1);
}

std::string_view TTokenCursor::Cut(bool tabSeparatedOnly) {
  if (trailingTab_) {
    // The line holds one blank: its token is empty and the line ends.
    trailingTab_ = false;
    return {};
  }
  size_t i = pos_;
  while (i < text_.size() && text_[i] == kBlank) ++i;
  if (i >= text_.size()) {
    pos_ = text_.size();
    return {};
  }
  if (text_[i] == kTab) {
    pos_ = i + 1;
    if (pos_ == text_.size()) trailingTab_ = true;
    return {};
  }
  switch (text_[i]) {
    case '\'':
      return Quoted(i, '\'', false);
    case '[':
      return Quoted(i, ']', true);
    case '"':
      return Quoted(i, '"', true);
    default: {
      size_t j = i;
      if (tabSeparatedOnly) {
        j = text_.find(kTab, i);
        if (j == std::string_view::npos) j = text_.size();
      } else {
        j = SeparatorFrom(text_, i);
      }
      const std::string_view token = text_.substr(i, j - i);
      SkipSeparatorFrom(j);
      return token;
    }
  }
}

std::string CutToken(std::string& line) {
  TTokenCursor cursor(line);
  std::string token = cursor.Next();
  cursor.StoreRest(line);
  return token;
}

std::string CutTabToken(std::string& line) {
  TTokenCursor cursor(line);
  std::string token = cursor.NextTab();
  cursor.StoreRest(line);
  return token;
}

double TokenAsFloat(std::string& line, bool& error) { return FloatToken(line, error); }
double TokenAsFloat(TTokenCursor& line, bool& error) { return FloatToken(line, error); }

double TokenAsFloatOrZero(std::string& line) {
  bool ignored = false;
  return FloatToken(line, ignored);
}
double TokenAsFloatOrZero(TTokenCursor& line) {
  bool ignored = false;
  return FloatToken(line, ignored);
}

int32_t TokenAsInteger(std::string& line, bool& error) { return IntegerToken(line, error); }
int32_t TokenAsInteger(TTokenCursor& line, bool& error) { return IntegerToken(line, error); }

int32_t TokenAsIntegerOrZero(std::string& line) {
  bool ignored = false;
  return IntegerToken(line, ignored);
}
int32_t TokenAsIntegerOrZero(TTokenCursor& line) {
  bool ignored = false;
  return IntegerToken(line, ignored);
}

int16_t TokenAsSmallInt(std::string& line, bool& error) {
  return ClampInt32<int16_t>(IntegerToken(line, error), INT16_MIN, INT16_MAX);
}
int16_t TokenAsSmallInt(TTokenCursor& line, bool& error) {
  return ClampInt32<int16_t>(IntegerToken(line, error), INT16_MIN, INT16_MAX);
}

int8_t TokenAsShortInt(std::string& line, bool& error) {
  return ClampInt32<int8_t>(IntegerToken(line, error), INT8_MIN, INT8_MAX);
}
int8_t TokenAsShortInt(TTokenCursor& line, bool& error) {
  return ClampInt32<int8_t>(IntegerToken(line, error), INT8_MIN, INT8_MAX);
}

uint16_t TokenAsWord(std::string& line, bool& error) {
  return ClampInt32<uint16_t>(IntegerToken(line, error), 0, UINT16_MAX);
}
uint16_t TokenAsWord(TTokenCursor& line, bool& error) {
  return ClampInt32<uint16_t>(IntegerToken(line, error), 0, UINT16_MAX);
}

bool TokenAsBoolean(std::string& line, bool& error) { return BooleanToken(line, error); }
bool TokenAsBoolean(TTokenCursor& line, bool& error) { return BooleanToken(line, error); }

bool TokenAsBooleanOrFalse(std::string& line) {
  bool ignored = false;
  return BooleanToken(line, ignored);
}
bool TokenAsBooleanOrFalse(TTokenCursor& line) {
  bool ignored = false;
  return BooleanToken(line, ignored);
}

bool IsDataLine(std::string_view line) {
  bool blank = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  return !blank && line.front() != '*';
}

bool ReadDataLine(std::istream& file, std::string& line) {
  std::string next;
  while (std::getline(file, next)) {
    if (!next.empty() && next.back() == '\r') next.pop_back();
    line.swap(next);
    if (IsDataLine(line)) return true;
  }
  return false;
}

bool ReadBooleanWord(std::string_view text, bool& value) {
  auto is = [text](std::string_view word) { return SameTextAscii(text, word); };
  if (is("1") || is("TRUE") || is("WAAR") || is("WAHR")) {
    value = true;
    return true;
  }
  if (is("0") || is("FALSE") || is("ONWAAR") || is("UNWAHR")) {
    value = false;
    return true;
  }
  return false;
}

}  // namespace norvath::inline NORVATH_PRODUCT
