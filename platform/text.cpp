#include "platform/text.h"

#include <cstdint>
#include <cstring>

namespace norvath::inline NORVATH_PRODUCT {

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      // ASCII fast path: skip eight bytes at a time while none has its high
      // bit set; a word that holds such a byte is gone through byte by byte.
      ++i;
      while (n - i >= 8) {
        uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
        i += 8;
      }
      continue;
    }
    size_t len;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;  // continuation byte, C0/C1 overlong lead, or F5..FF
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = p[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
    i += len;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

// Code points of the Windows-1252 bytes 80..9F; the five bytes the code page
// leaves undefined keep their own number. The one table of the code page:
// decoding and encoding both go through it.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// The byte of one code point, or -1 when the code page has none.
int Cp1252Byte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kCp1252High[k] == cp) return 0x80 + k;
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  size_t i = 0;
  while (i < bytes.size()) {
    // A run of ASCII bytes is taken over in one piece; the run's end is
    // looked for eight bytes at a time while no byte of a word has its high
    // bit set, then byte by byte.
    size_t j = i;
    while (bytes.size() - j >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + j, sizeof word);
      if ((word & 0x8080808080808080ULL) != 0) break;
      j += 8;
    }
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
    out.append(bytes.substr(i, j - i));
    if (j == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[j]);
    AppendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : char32_t{b});
    i = j + 1;
  }
  return out;
}

bool Utf8ToCp1252(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (!IsValidUtf8(text)) return false;
  bytes.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = p[i];
    size_t len = 1;
    char32_t cp = c;
    if (c >= 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      len = 2;
      cp = c & 0x1F;
    }
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
    const int b = Cp1252Byte(cp);
    if (b < 0) {
      bytes.clear();
      return false;
    }
    bytes += static_cast<char>(b);
    i += len;
  }
  return true;
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

std::string AsciiUpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = AsciiUpper(c);
  return s;
}

std::string AsciiLowerCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = AsciiLower(c);
  return s;
}

int CompareTextAscii(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

size_t HashTextAscii(std::string_view text) {
  // Rotate-xor over the folded bytes, widened with a final mix.
  uint32_t h = 0;
  for (char c : text) {
    h = ((h << 5) | (h >> 27)) ^ static_cast<unsigned char>(AsciiUpper(c));
  }
  uint64_t x = h ^ (static_cast<uint64_t>(text.size()) << 32);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<size_t>(x);
}

namespace {

// Copies a text to `out`, every C0 control byte other than TAB, and the byte
// 7F, as '?'.
void CopyShown(std::string_view text, char* out) noexcept {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    out[i] = (b < 0x20 && b != '\t') || b == 0x7F ? '?' : text[i];
  }
}

}  // namespace

size_t EchoInto(std::string_view text, char* out) noexcept {
  size_t length = text.size();
  const bool cut = length > EchoLimit;
  if (cut) {
    length = EchoLimit;
    // Never split a character: back up over continuation bytes to the lead.
    for (int k = 0; k < 3 && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80; ++k)
      --length;
  }
  CopyShown(text.substr(0, length), out);
  if (!cut) return length;
  std::memcpy(out + length, "...", 3);
  return length + 3;
}

std::string EchoText(std::string_view text) {
  char shown[EchoRoom];
  return std::string(shown, EchoInto(text, shown));
}

std::string ShownWhole(std::string_view text) {
  std::string shown(text.size(), '\0');
  CopyShown(text, shown.data());
  return shown;
}

}  // namespace norvath::inline NORVATH_PRODUCT
