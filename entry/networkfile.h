// Reading a network file's bytes into lines in a chosen encoding.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

// Splits text into lines at CR LF, CR or LF; a final line end adds no empty line.
TStringList SplitLines(std::string_view text);

// Decodes the bytes of a whole file into UTF-8 text. A byte-order mark
// (UTF-8, UTF-16 LE or BE) overrides the default and is dropped; otherwise
// the default applies: strict UTF-8 when Utf8 is set, else the system code
// page (Windows-1252). False when the bytes are not valid in the encoding.
bool DecodeFileBytes(std::string_view bytes, bool Utf8, std::string& text);

// Reads the whole file into Lines; False when opening, reading or decoding fails.
bool LoadLinesWithEncoding(TStringList& Lines, const std::string& FileName, bool Utf8);

}  // namespace norvath::inline NORVATH_PRODUCT
