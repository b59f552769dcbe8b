#include "entry/networkfile.h"

#include <cstring>

#include "platform/codepage.h"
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

TTextLines::TTextLines(std::initializer_list<std::string_view> Lines) {
  Ends_.reserve(Lines.size());
  for (std::string_view line : Lines) push_back(line);
}

TTextLines TTextLines::Split(std::string Text, size_t First) {
  TTextLines lines;
  lines.Text_ = std::move(Text);
  lines.First_ = First < lines.Text_.size() ? First : lines.Text_.size();
  const std::string_view text = lines.Text_;
  // Lines of network files are rarely shorter than 32 bytes; reserving on that
  // guess saves most of the regrowth of the offsets (pages of the reserve that
  // stay unused are never touched).
  lines.Ends_.reserve((text.size() - lines.First_) / 32 + 1);
  const char* const data = text.data();
  const size_t n = text.size();
  // Most bytes are neither CR nor LF: memchr finds the next of each, and a
  // position found stays good until the walk has passed it, so every byte is
  // searched once for each of the two.
  auto find = [&](size_t from, char c) {
    const void* at = std::memchr(data + from, c, n - from);
    return at != nullptr ? static_cast<size_t>(static_cast<const char*>(at) - data) : n;
  };
  size_t i = lines.First_;
  size_t nextLf = i < n ? find(i, '\n') : n;
  size_t nextCr = i < n ? find(i, '\r') : n;
  while (i < n) {
    if (nextLf < i) nextLf = find(i, '\n');
    if (nextCr < i) nextCr = find(i, '\r');
    if (nextCr < nextLf) {
      const size_t endLength = nextCr + 1 < n && data[nextCr + 1] == '\n' ? 2 : 1;
      lines.AddLine(nextCr, endLength);
      i = nextCr + endLength;
    } else if (nextLf < n) {
      lines.AddLine(nextLf, 1);
      i = nextLf + 1;
    } else {
      lines.AddLine(n, 0);  // a last line without a line end
      i = n;
    }
  }
  return lines;
}

void TTextLines::push_back(std::string_view Line) {
  // Each pushed line is followed by a line end of its own, so that the stored
  // text reads as the lines it holds.
  if (Ends_.empty()) {
    Text_.erase(0, First_);
    First_ = 0;
  }
  Text_.append(Line);
  AddLine(Text_.size(), 1);
  Text_ += '\n';
}

bool TTextLines::operator==(const TTextLines& Other) const {
  if (size() != Other.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i] != Other[i]) return false;
  return true;
}

bool NextTextLine(std::string_view Text, size_t& Pos, std::string_view& Line) {
  if (Pos >= Text.size()) return false;
  size_t i = Pos;
  while (i < Text.size() && Text[i] != '\r' && Text[i] != '\n') ++i;
  Line = Text.substr(Pos, i - Pos);
  if (i < Text.size()) {
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    ++i;
  }
  Pos = i;
  return true;
}

TTextLines SplitLines(std::string_view text) { return TTextLines::Split(std::string(text)); }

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
  text = SystemCodePageToUtf8(bytes);
  return true;
}

bool DecodeFileLines(std::string& Bytes, bool Utf8, TTextLines& Lines) {
  // UTF-8 text (behind a UTF-8 byte-order mark, or by default) is split where
  // it stands; the byte-order mark is left out by starting after it.
  const std::string_view bytes = Bytes;
  size_t first = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    first = 3;
  else if (!Utf8 || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    first = std::string::npos;
  if (first != std::string::npos) {
    if (!IsValidUtf8(bytes.substr(first))) return false;
    Lines = TTextLines::Split(std::move(Bytes), first);
    Bytes.clear();
    return true;
  }
  std::string text;
  if (!DecodeFileBytes(bytes, Utf8, text)) return false;
  Lines = TTextLines::Split(std::move(text));
  return true;
}

bool LoadLinesWithEncoding(TTextLines& Lines, const std::string& FileName, bool Utf8) {
  std::string bytes;
  if (!ReadWholeFile(FileName, bytes)) return false;
  return DecodeFileLines(bytes, Utf8, Lines);
}

}  // namespace norvath::inline NORVATH_PRODUCT
