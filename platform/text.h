// Text handling of the library. Text is UTF-8 in std::string everywhere.
// Case-insensitive comparison and hashing fold the ASCII letters only, the
// same way on every machine; no locale is consulted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Strict UTF-8: overlong forms, surrogates, code points above U+10FFFF and
// truncated sequences are invalid.
bool IsValidUtf8(std::string_view bytes);

// Decodes Windows-1252 bytes into UTF-8. Never fails: the five bytes the code
// page leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 code points of the
// same number.
std::string Cp1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text into Windows-1252 bytes through the same table, so that
// every byte 00..FF decoded and encoded again is that byte. False (and Bytes
// empty) when the text is not valid UTF-8 or holds a character the code page
// cannot represent: nothing is replaced by a substitute byte.
bool Utf8ToCp1252(std::string_view text, std::string& bytes);

// Appends the UTF-8 form of one code point (no validation of the value).
void AppendUtf8(std::string& out, char32_t cp);

// Number of code points of a valid UTF-8 text.
size_t Utf8Length(std::string_view text);

// An input text as a message shows it: cut after EchoLimit bytes (back to
// the start of a UTF-8 sequence) with "..." added, and every C0 control byte
// other than TAB, and the byte 7F, shown as '?'. A huge or binary value thus
// never becomes a huge or broken message line.
inline constexpr size_t EchoLimit = 1000;
std::string EchoText(std::string_view text);

// The same text written to `out`, which has room for EchoRoom bytes, without
// the heap (a message short of memory); the bytes written.
inline constexpr size_t EchoRoom = EchoLimit + 3;
size_t EchoInto(std::string_view text, char* out) noexcept;

// The whole text, never cut, its control bytes shown as EchoText shows
// them: a name a user must find whole (where a failed save kept a file).
std::string ShownWhole(std::string_view text);

// The value of one hexadecimal digit (either case), or -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiUpperCase(std::string_view text);
std::string AsciiLowerCase(std::string_view text);

// Ordinal comparison after folding a..z to upper case: negative, zero or positive.
int CompareTextAscii(std::string_view a, std::string_view b);
inline bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || CompareTextAscii(a, b) == 0);
}

// Hash that agrees with SameTextAscii: equal keys always hash alike.
size_t HashTextAscii(std::string_view text);

struct TAsciiCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return HashTextAscii(s); }
};
struct TAsciiCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return SameTextAscii(a, b); }
};

}  // namespace norvath::inline NORVATH_PRODUCT
