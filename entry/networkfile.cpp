#include "entry/networkfile.h"

#include "platform/files.h"
#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Strict UTF-16 to UTF-8; an unpaired surrogate or an odd byte count fails.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& text) {
  if (bytes.size() % 2 != 0) return false;
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? static_cast<char32_t>(a << 8 | b) : static_cast<char32_t>(b << 8 | a);
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    } else {
      AppendUtf8(out, u);
    }
  }
  text = std::move(out);
  return true;
}

}  // namespace

TStringList SplitLines(std::string_view text) {
  TStringList lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool DecodeFileBytes(std::string_view bytes, bool Utf8, std::string& text) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
    if (!IsValidUtf8(bytes)) return false;
    text.assign(bytes);
    return true;
  }
  if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false, text);
  if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true, text);
  if (Utf8) {
    if (!IsValidUtf8(bytes)) return false;
    text.assign(bytes);
    return true;
  }
  text = Cp1252ToUtf8(bytes);
  return true;
}

bool LoadLinesWithEncoding(TStringList& Lines, const std::string& FileName, bool Utf8) {
  std::string bytes;
  if (!ReadWholeFile(FileName, bytes)) return false;
  std::string text;
  if (!DecodeFileBytes(bytes, Utf8, text)) return false;
  Lines = SplitLines(text);
  return true;
}

}  // namespace norvath::inline NORVATH_PRODUCT
