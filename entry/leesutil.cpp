#include "entry/leesutil.h"

#include <algorithm>

#include "platform/numtext.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr char kBlank = ' ';
constexpr char kTab = '\t';

// Drops the line up to and including the TAB at `tab`. A TAB at the very end
// leaves a single blank, so that the field it opens still yields one (empty)
// token on the next call.
void DropThroughTab(std::string& line, size_t tab) {
  if (tab + 1 == line.size())
    line = " ";
  else
    line.erase(0, tab + 1);
}

// Shortens the line to what follows the token ending before `j`: blanks are
// skipped, and one TAB right behind them is consumed as the field separator.
void KeepRestFrom(std::string& line, size_t j) {
  while (j < line.size() && line[j] == kBlank) ++j;
  if (j >= line.size()) {
    line.clear();
  } else if (line[j] == kTab) {
    DropThroughTab(line, j);
  } else {
    line.erase(0, j);
  }
}

// Quoted token starting at `i` and closed by `close`. With `keepDelimiters`
// the quotes belong to the token; otherwise the token is the text between
// them, and an unclosed quote gives an empty token.
std::string CutQuoted(const std::string& line, size_t i, char close, bool keepDelimiters, size_t& j) {
  size_t k = line.find(close, i + 1);
  if (k == std::string::npos) {
    j = i + 1;
    return keepDelimiters ? std::string(1, line[i]) : std::string();
  }
  j = k + 1;
  return keepDelimiters ? line.substr(i, k - i + 1) : line.substr(i + 1, k - i - 1);
}

std::string Cut(std::string& line, bool tabSeparatedOnly) {
  size_t i = 0;
  while (i < line.size() && line[i] == kBlank) ++i;
  if (i >= line.size()) {
    line.clear();
    return {};
  }
  if (line[i] == kTab) {
    DropThroughTab(line, i);
    return {};
  }
  std::string token;
  size_t j = 0;
  switch (line[i]) {
    case '\'':
      token = CutQuoted(line, i, '\'', false, j);
      break;
    case '[':
      token = CutQuoted(line, i, ']', true, j);
      break;
    case '"':
      token = CutQuoted(line, i, '"', true, j);
      break;
    default:
      j = tabSeparatedOnly ? line.find(kTab, i) : line.find_first_of(" \t", i);
      if (j == std::string::npos) j = line.size();
      token = line.substr(i, j - i);
      break;
  }
  KeepRestFrom(line, j);
  return token;
}

template <class T>
T ClampInt32(int32_t v, int32_t lo, int32_t hi) {
  return static_cast<T>(std::clamp(v, lo, hi));
}


}  // namespace

std::string CutToken(std::string& line) { return Cut(line, false); }

std::string CutTabToken(std::string& line) { return Cut(line, true); }

double TokenAsFloat(std::string& line, bool& error) {
  std::string token = CutToken(line);
  // A decimal comma is read like the point.
  std::replace(token.begin(), token.end(), ',', '.');
  double value = 0;
  if (token.empty() || !ParsePointText(token, value)) {
    error = true;
    return 0;
  }
  return value;
}

double TokenAsFloatOrZero(std::string& line) {
  bool ignored = false;
  return TokenAsFloat(line, ignored);
}

int32_t TokenAsInteger(std::string& line, bool& error) {
  std::string token = CutToken(line);
  int32_t value = 0;
  if (!ParseIntegerText(token, value)) {
    error = true;
    return 0;
  }
  return value;
}

int32_t TokenAsIntegerOrZero(std::string& line) {
  bool ignored = false;
  return TokenAsInteger(line, ignored);
}

int16_t TokenAsSmallInt(std::string& line, bool& error) {
  return ClampInt32<int16_t>(TokenAsInteger(line, error), INT16_MIN, INT16_MAX);
}

int8_t TokenAsShortInt(std::string& line, bool& error) {
  return ClampInt32<int8_t>(TokenAsInteger(line, error), INT8_MIN, INT8_MAX);
}

uint16_t TokenAsWord(std::string& line, bool& error) {
  return ClampInt32<uint16_t>(TokenAsInteger(line, error), 0, UINT16_MAX);
}

bool TokenAsBoolean(std::string& line, bool& error) {
  bool value = false;
  if (!ReadBooleanWord(CutToken(line), value)) {
    error = true;
    return false;
  }
  return value;
}

bool TokenAsBooleanOrFalse(std::string& line) {
  bool ignored = false;
  return TokenAsBoolean(line, ignored);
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
  const std::string word = AsciiUpperCase(text);
  if (word == "1" || word == "TRUE" || word == "WAAR" || word == "WAHR") {
    value = true;
    return true;
  }
  if (word == "0" || word == "FALSE" || word == "ONWAAR" || word == "UNWAHR") {
    value = false;
    return true;
  }
  return false;
}

}  // namespace norvath::inline NORVATH_PRODUCT
