// "The system code page": the 8-bit code page of the exported function's
// arguments, of network files that do not store UTF-8, and of the Dorv "$"
// hexadecimal texts. Inside the library every text is UTF-8.
//
// Linux: Windows-1252 (the project's own table, platform/text), and the
// arguments are byte strings passed on as they are.
// Windows: the process's ANSI code page. When it is 1252 the project's own
// table serves both ways, so that both platforms decode and encode byte for
// byte alike; other code pages go through the system's converters without
// best-fit mapping. When it is UTF-8 (65001), file contents and hex texts
// still use Windows-1252: an old file written in a single-byte code page
// must stay readable, and a hex text holds one byte per character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Decodes file contents or a hex text's bytes; never fails.
std::string SystemCodePageToUtf8(std::string_view bytes);

// Encodes a text for a hex text. False (bytes empty) when the text is not
// valid UTF-8 or holds a character the code page lacks: nothing is replaced.
bool Utf8ToSystemCodePage(std::string_view text, std::string& bytes);

// An argument of the exported function as the library holds it (nil: empty).
std::string ArgumentText(const char* argument);

#ifdef _WIN32
// The pieces of the Windows body, for its tests.
inline constexpr uint32_t kUtf8CodePage = 65001;
uint32_t AnsiCodePage();
// The code page of file contents and hex texts under an ANSI code page.
uint32_t DataCodePageFor(uint32_t ansiCodePage);
std::string CodePageToUtf8(uint32_t codePage, std::string_view bytes);
bool Utf8ToCodePage(uint32_t codePage, std::string_view text, std::string& bytes);
// For console text only: a character the code page lacks becomes the code
// page's replacement byte.
std::string Utf8ToCodePageReplacing(uint32_t codePage, std::string_view text);

// UTF-8 to UTF-16 and back; invalid UTF-8 gives the replacement character.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
#endif

}  // namespace norvath::inline NORVATH_PRODUCT
