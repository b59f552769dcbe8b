// The Linux body of platform/codepage.h: Windows-1252 throughout.
#include "platform/codepage.h"

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

std::string SystemCodePageToUtf8(std::string_view bytes) { return Cp1252ToUtf8(bytes); }

bool Utf8ToSystemCodePage(std::string_view text, std::string& bytes) { return Utf8ToCp1252(text, bytes); }

std::string ArgumentText(const char* argument) { return argument ? std::string(argument) : std::string(); }

}  // namespace norvath::inline NORVATH_PRODUCT
