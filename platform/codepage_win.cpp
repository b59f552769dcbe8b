// The Windows body of platform/codepage.h.
#include <windows.h>

#include <climits>

#include "platform/codepage.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The code page that goes through the project's own table: the three conversions that take a code
// page test for it before they call the system. Any other code page travels between UTF-8 and its
// bytes by way of UTF-16.
constexpr uint32_t kCp1252 = 1252;

// The converters take int lengths; longer texts are converted in pieces by
// no caller, so a text beyond that is refused as a whole.
bool FitsInt(size_t n) { return n <= static_cast<size_t>(INT_MAX); }

// UTF-8 to UTF-16; false for invalid UTF-8.
bool StrictWide(std::string_view text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  if (!FitsInt(text.size())) return false;
  // The first call, with no buffer, only counts the UTF-16 units. Because the length is explicit,
  // no terminator is counted and a zero byte inside the text is converted like any other.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<size_t>(n));
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                               wide.data(), n) == n;
}

// UTF-16 to a code page without best fit. `lacking` tells whether a
// character had to become the code page's default character.
std::string NarrowFromWide(uint32_t codePage, std::wstring_view wide, bool& lacking) {
  lacking = false;
  if (wide.empty()) return {};
  BOOL usedDefault = FALSE;
  // The UTF code pages take no default character and need none.
  const bool utf = codePage == kUtf8CodePage || codePage == CP_UTF7;
  // For UTF-8 the system call fails unless the flags are 0 and the used-default pointer is null.
  // Elsewhere the flag matters because a best-fit look-alike would be stored without `usedDefault`
  // being set.
  const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* used = utf ? nullptr : &usedDefault;
  const int n = ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, used);
  // A failed conversion counts as lacking, so that Utf8ToCodePage reports false and not an empty
  // success.
  if (n <= 0) {
    lacking = true;
    return {};
  }
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, used);
  lacking = usedDefault != FALSE;
  return out;
}

}  // namespace

uint32_t AnsiCodePage() { return ::GetACP(); }

// For example 65001 gives 1252, while 1250 stays 1250.
uint32_t DataCodePageFor(uint32_t ansiCodePage) { return ansiCodePage == kUtf8CodePage ? kCp1252 : ansiCodePage; }

// The lenient counterpart of StrictWide. An empty result stands for empty, too long and failed
// input alike.
std::wstring Utf8ToWide(std::string_view text) {
  std::wstring wide;
  if (text.empty() || !FitsInt(text.size())) return wide;
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return wide;
  wide.resize(static_cast<size_t>(n));
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  if (text.empty() || !FitsInt(text.size())) return out;
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
  if (n <= 0) return out;
  out.resize(static_cast<size_t>(n));
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string CodePageToUtf8(uint32_t codePage, std::string_view bytes) {
  if (codePage == kCp1252) return Cp1252ToUtf8(bytes);
  if (bytes.empty() || !FitsInt(bytes.size())) return {};
  const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return WideToUtf8(wide);
}

bool Utf8ToCodePage(uint32_t codePage, std::string_view text, std::string& bytes) {
  // Cleared before `text` is read, so `text` must not be a view into `bytes`. Every false return
  // leaves it empty.
  bytes.clear();
  if (codePage == kCp1252) return Utf8ToCp1252(text, bytes);
  std::wstring wide;
  if (!StrictWide(text, wide)) return false;
  bool lacking = false;
  std::string out = NarrowFromWide(codePage, wide, lacking);
  if (lacking) return false;
  bytes = std::move(out);
  return true;
}

std::string Utf8ToCodePageReplacing(uint32_t codePage, std::string_view text) {
  if (codePage == kCp1252) {
    // Character by character through the project's table; '?' is the code
    // page's replacement byte.
    std::string out, one;
    size_t i = 0;
    while (i < text.size()) {
      const auto lead = static_cast<unsigned char>(text[i]);
      // The lead byte alone proposes the length; the conversion below checks the bytes. CE A9
      // (Greek omega) gives 2, is valid but not in the table, and becomes one '?' for both bytes.
      size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (i + len > text.size()) len = 1;
      if (Utf8ToCp1252(text.substr(i, len), one)) {
        out += one;
      } else {
        out += '?';
        // Invalid bytes are skipped one at a time so that the text after them survives: E9 41 42
        // proposes 3, fails, and comes out as "?AB".
        if (!IsValidUtf8(text.substr(i, len))) len = 1;
      }
      i += len;
    }
    return out;
  }
  bool lacking = false;
  // `lacking` is ignored here, since the output already holds the replacement bytes.
  return NarrowFromWide(codePage, Utf8ToWide(text), lacking);
}

std::string SystemCodePageToUtf8(std::string_view bytes) {
  return CodePageToUtf8(DataCodePageFor(AnsiCodePage()), bytes);
}

bool Utf8ToSystemCodePage(std::string_view text, std::string& bytes) {
  return Utf8ToCodePage(DataCodePageFor(AnsiCodePage()), text, bytes);
}

std::string ArgumentText(const char* argument) {
  if (argument == nullptr) return {};
  // Uses the ANSI code page itself, not DataCodePageFor: under 65001 arguments are read as UTF-8
  // while file contents are read as 1252.
  return CodePageToUtf8(AnsiCodePage(), argument);
}

}  // namespace norvath::inline NORVATH_PRODUCT
