#include "entry/networkfileparser.h"

#include <cmath>
#include <limits>

#include "entry/leesutil.h"
#include "platform/errors.h"
#include "platform/numtext.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

thread_local int32_t tGuidMissCount = 0;

// Position of the first `sep` outside quotes, or npos. A quote character
// toggles the quoted state; a `quote` of '\0' never does.
size_t FindUnquoted(std::string_view s, char sep, char quote) {
  bool inQuote = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (quote != '\0' && s[i] == quote)
      inQuote = !inQuote;
    else if (s[i] == sep && !inQuote)
      return i;
  }
  return std::string_view::npos;
}

const std::string* Find(const TFieldDict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}


// A float written with ',', '.' or the apostrophe as decimal separator, tried
// in that order. Each attempt admits its own separator only, so a text that
// mixes two of them (a thousands separator) fails every attempt.
bool ReadFloatAnySeparator(std::string_view text, double& value) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Without ',' or '\'' every attempt reads the same text: read it once, with
  // no copy.
  if (text.find_first_of(",'") == std::string_view::npos) {
    double v = 0;
    if (!ParsePointText(text, v)) return false;
    value = v;
    return true;
  }
  for (char sep : {',', '.', '\''}) {
    if (sep != '.' && text.find('.') != std::string_view::npos) continue;
    std::string candidate(text);
    for (char& c : candidate)
      if (c == sep) c = '.';
    double v = 0;
    if (ParsePointText(candidate, v)) {
      value = v;
      return true;
    }
  }
  return false;
}

// Decodes a text that is exactly one UTF-8 encoded code point.
bool SingleCodePoint(std::string_view text, char32_t& cp) {
  if (text.empty() || !IsValidUtf8(text) || Utf8Length(text) != 1) return false;
  auto lead = static_cast<unsigned char>(text[0]);
  if (text.size() == 1) {
    cp = lead;
    return true;
  }
  char32_t v = lead & (0x7F >> text.size());
  for (size_t k = 1; k < text.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  cp = v;
  return true;
}

// Integer text within lo..hi; out of range or unreadable sets the error and
// leaves the value alone.
template <class T>
void TryGetRangedInt(const TFieldDict& dict, std::string_view key, T& value, bool& error, int32_t lo, int32_t hi) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  int32_t v = 0;
  if (!ParseIntegerText(*text, v) || v < lo || v > hi) {
    error = true;
    return;
  }
  value = static_cast<T>(v);
}

std::string IndexedKey(std::string_view key, int32_t index) {
  std::string k(key);
  k += std::to_string(index);
  return k;
}

int32_t NextIndex(int32_t index) {
  if (index == std::numeric_limits<int32_t>::max()) throw EIntOverflow();
  return index + 1;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The text without one surrounding pair of `quote`, as a view.
std::string_view DequoteView(std::string_view text, char quote) {
  if (quote != '\0' && text.size() >= 2 && text.front() == quote && text.back() == quote)
    return text.substr(1, text.size() - 2);
  return text;
}

// SplitKeyValue into two parts, as views into `text`.
void SplitKeyValueView(std::string_view text, char sep, char quote, std::string_view& key, std::string_view& value) {
  std::string_view parts[2];
  size_t number = 0;
  size_t start = 0;
  bool inQuote = false;
  for (size_t i = 0; i < text.size() && number < 2; ++i) {
    if (quote != '\0' && text[i] == quote) {
      inQuote = !inQuote;
    } else if (text[i] == sep && !inQuote) {
      parts[number++] = DequoteView(text.substr(start, i - start), quote);
      start = i + 1;
    }
  }
  if (number < 2) parts[number] = DequoteView(text.substr(start), quote);
  key = parts[0];
  value = parts[1];
}

}  // namespace

std::string Dequote(std::string_view text, char quote) {
  if (quote != '\0' && text.size() >= 2 && text.front() == quote && text.back() == quote)
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

std::string StripQuotePair(std::string_view text, char quote) { return Dequote(text, quote); }

std::string SplitQuotedField(std::string& line, char sep, char quote) {
  size_t i = FindUnquoted(line, sep, quote);
  if (i == std::string::npos) {
    std::string all;
    all.swap(line);
    return all;
  }
  std::string field = Dequote(std::string_view(line).substr(0, i), quote);
  line.erase(0, i + 1);
  return field;
}

void SplitKeyValue(std::string_view text, char sep, std::span<std::string> parts, char quote) {
  size_t number = 0;
  size_t start = 0;
  bool inQuote = false;
  for (size_t i = 0; i < text.size() && number < parts.size(); ++i) {
    if (quote != '\0' && text[i] == quote) {
      inQuote = !inQuote;
    } else if (text[i] == sep && !inQuote) {
      parts[number++] = StripQuotePair(text.substr(start, i - start), quote);
      start = i + 1;
    }
  }
  if (number >= parts.size()) return;  // the rest of the text has no place
  parts[number] = StripQuotePair(text.substr(start), quote);
  for (size_t k = number + 1; k < parts.size(); ++k) parts[k].clear();
}

void ParseRecordFields(std::string_view text, TFieldDict& dict) {
  dict.clear();
  // Walks the text by offset rather than shortening a copy, so a long record
  // costs one pass; the fields are views into the text until they are stored.
  while (!text.empty()) {
    std::string_view field;
    size_t i = FindUnquoted(text, ' ', '\'');
    if (i == std::string_view::npos) {
      field = text;
      text = {};
    } else {
      field = DequoteView(text.substr(0, i), '\'');
      text.remove_prefix(i + 1);
    }
    std::string_view key;
    std::string_view value;
    SplitKeyValueView(field, ':', '\'', key, value);
    // The first occurrence of a key holds.
    if (!key.empty()) dict.try_emplace(std::string(key), value);
  }
}

void ResetGuidMissCount() { tGuidMissCount = 0; }

int32_t GuidMissCount() { return tGuidMissCount; }

namespace DictionaryUtils {

namespace {

void CountGuidMiss() {
  if (tGuidMissCount < std::numeric_limits<int32_t>::max()) ++tGuidMissCount;
}

}  // namespace

bool TryGetString(const TFieldDict& dict, std::string_view key, std::string& value) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return false;
  value = *text;
  return true;
}

void TryGetChar(const TFieldDict& dict, std::string_view key, char32_t& value, bool& error) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  if (!SingleCodePoint(*text, value)) error = true;
}

void TryGetBool(const TFieldDict& dict, std::string_view key, bool& value, bool& error) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  if (!ReadBooleanWord(*text, value)) error = true;
}

void TryGetBoolAsShortInt(const TFieldDict& dict, std::string_view key, int8_t& value, bool& error) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  bool b = false;
  if (!ReadBooleanWord(*text, b)) {
    error = true;
    return;
  }
  value = b ? 1 : 0;
}

void TryGetInt(const TFieldDict& dict, std::string_view key, int32_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

void TryGetShortInt(const TFieldDict& dict, std::string_view key, int8_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, INT8_MIN, INT8_MAX);
}

void TryGetSmallInt(const TFieldDict& dict, std::string_view key, int16_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, INT16_MIN, INT16_MAX);
}

void TryGetWord(const TFieldDict& dict, std::string_view key, uint16_t& value, bool& error) {
  TryGetRangedInt(dict, key, value, error, 0, UINT16_MAX);
}

void TryGetDouble(const TFieldDict& dict, std::string_view key, double& value, bool& error) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  if (!ReadFloatAnySeparator(*text, value)) error = true;
}

void TryGetFracDouble(const TFieldDict& dict, std::string_view key, double& value, bool& error) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return;
  double v = 0;
  if (!ReadFloatAnySeparator(*text, v)) {
    error = true;
    return;
  }
  double whole = 0;
  value = std::modf(v, &whole);
}

void TryGetDateTime(const TFieldDict& dict, std::string_view key, TDateTime& value, bool& error) {
  TryGetDouble(dict, key, value, error);
}

void TryGetColor(const TFieldDict& dict, std::string_view key, int32_t& value) {
  const std::string* text = Find(dict, key);
  if (text == nullptr || *text == "0") return;
  if (!ParseIntegerText(*text, value)) RaiseInvalidInteger(*text);
}

void TryGetGUID(const TFieldDict& dict, std::string_view key, TGUID& value) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) {
    CountGuidMiss();
    return;
  }
  TGUID g;
  if (!TryParseGUID(*text, g)) return;
  if (g.IsEmpty()) {
    CountGuidMiss();
    return;
  }
  value = g;
}

bool TryGetIndexString(const TFieldDict& dict, std::string_view key, std::string& value, int32_t& index) {
  const std::string* text = Find(dict, IndexedKey(key, index));
  if (text == nullptr) return false;
  index = NextIndex(index);
  value = *text;
  return true;
}

bool TryGetIndexDouble(const TFieldDict& dict, std::string_view key, double& value, int32_t& index) {
  const std::string* text = Find(dict, IndexedKey(key, index));
  if (text == nullptr) return false;
  index = NextIndex(index);
  ReadFloatAnySeparator(*text, value);
  return true;
}

std::string ReturnString(const TFieldDict& dict, std::string_view key) {
  const std::string* text = Find(dict, key);
  return text == nullptr ? std::string() : *text;
}

int32_t ReturnInt(const TFieldDict& dict, std::string_view key, bool& valueError) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return 0;
  int32_t v = 0;
  if (!ParseIntegerText(*text, v)) {
    valueError = true;
    return 0;
  }
  return v;
}

double ReturnDouble(const TFieldDict& dict, std::string_view key, bool& valueError) {
  const std::string* text = Find(dict, key);
  if (text == nullptr) return 0;
  double v = 0;
  if (!ReadFloatAnySeparator(*text, v)) {
    valueError = true;
    return 0;
  }
  return v;
}

TGUID ReturnGUID(const TFieldDict& dict, std::string_view key) {
  TGUID g = EmptyGUID;
  TryGetGUID(dict, key, g);
  return g;
}

}  // namespace DictionaryUtils

namespace ParserUtils {

std::string ParseUnquotedString(std::string_view s, bool doTrim) {
  size_t colon = s.find(':');
  if (colon != std::string_view::npos) s.remove_prefix(colon + 1);
  if (doTrim) {
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  }
  return std::string(s);
}

std::string ParseNotitie(std::string_view s) {
  std::string lines;
  lines.reserve(s.size());
  for (char c : s) {
    if (c == '\x14')
      lines += "\r\n";
    else
      lines += c;
  }
  return ParseUnquotedString(lines, false);
}

}  // namespace ParserUtils

}  // namespace norvath::inline NORVATH_PRODUCT
