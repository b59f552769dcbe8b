#include "platform/guid.h"

#include <array>

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// The value of every byte as a hexadecimal digit, -1 for a byte that is none.
constexpr std::array<int8_t, 256> kHexValues = [] {
  std::array<int8_t, 256> values{};
  for (int c = 0; c < 256; ++c) values[static_cast<size_t>(c)] = static_cast<int8_t>(HexDigitValue(static_cast<char>(c)));
  return values;
}();

// Reads `count` hexadecimal digits starting at text[pos]. The digit values
// are or-ed together unchecked; a byte that is no digit makes the or
// negative.
bool ReadHex(std::string_view text, size_t pos, size_t count, uint64_t& out) {
  uint64_t v = 0;
  int32_t any = 0;
  for (size_t i = 0; i < count; ++i) {
    const int32_t d = kHexValues[static_cast<unsigned char>(text[pos + i])];
    any |= d;
    v = (v << 4) | static_cast<uint64_t>(d & 0xF);
  }
  out = v;
  return any >= 0;
}

const char kHexDigits[] = "0123456789ABCDEF";

// Writes `digits` hexadecimal digits of value at out, most significant first.
char* PutHex(char* out, uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) *out++ = kHexDigits[(value >> (4 * i)) & 0xF];
  return out;
}

}  // namespace

bool TryParseGUID(std::string_view text, TGUID& value) {
  if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-')
    return false;
  TGUID g;
  uint64_t v = 0;
  if (!ReadHex(text, 1, 8, v)) return false;
  g.D1 = static_cast<uint32_t>(v);
  if (!ReadHex(text, 10, 4, v)) return false;
  g.D2 = static_cast<uint16_t>(v);
  if (!ReadHex(text, 15, 4, v)) return false;
  g.D3 = static_cast<uint16_t>(v);
  static constexpr size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) {
    if (!ReadHex(text, kBytePos[i], 2, v)) return false;
    g.D4[i] = static_cast<uint8_t>(v);
  }
  value = g;
  return true;
}

void FormatGUID(const TGUID& g, char* out) {
  char* p = out;
  *p++ = '{';
  p = PutHex(p, g.D1, 8);
  *p++ = '-';
  p = PutHex(p, g.D2, 4);
  *p++ = '-';
  p = PutHex(p, g.D3, 4);
  *p++ = '-';
  p = PutHex(p, g.D4[0], 2);
  p = PutHex(p, g.D4[1], 2);
  *p++ = '-';
  for (size_t i = 2; i < 8; ++i) p = PutHex(p, g.D4[i], 2);
  *p = '}';
}

std::string GUIDToString(const TGUID& g) {
  char text[GUIDTextLength];
  FormatGUID(g, text);
  return std::string(text, GUIDTextLength);
}

}  // namespace norvath::inline NORVATH_PRODUCT
