#include "platform/guid.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// `count` bytes (up to eight) as a little-endian number: byte k of the text
// is byte k of the number.
uint64_t LoadLittle(const char* p, size_t count) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, count);
  } else {
    for (size_t i = count; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(p[i]);
  }
  return v;
}

#if !defined(__SSE2__)
// The high bit of every byte of `w` that is no hexadecimal digit. A byte is
// a digit when it lies in '0'..'9' or, with bit 5 set, in 'a'..'f' (which
// takes 'A'..'F' too); each range test adds to the low seven bits of every
// byte so that its high bit tells, without carries between the bytes.
uint64_t NonHexBytes(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t low7 = w & ~kHigh;
  const uint64_t digit = (low7 + (0x80 - '0') * kOnes) & ~(low7 + (0x80 - '9' - 1) * kOnes);
  const uint64_t lower = low7 | 0x20 * kOnes;
  const uint64_t letter = (lower + (0x80 - 'a') * kOnes) & ~(lower + (0x80 - 'f' - 1) * kOnes);
  return (w | ~(digit | letter)) & kHigh;
}

// The value of eight hexadecimal digits held as bytes of `w` (the first
// digit in the lowest byte): a digit's value is its low four bits, plus 9
// for a letter (bit 6).
uint32_t HexWordValue(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  uint64_t v = (w & 0x0F * kOnes) + ((w >> 6) & kOnes) * 9;  // a nibble per byte
  // Pairs, then quads, then all eight, the first digit the most significant.
  v = ((v << 4) + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = ((v << 8) + (v >> 16)) & 0x0000FFFF0000FFFFull;
  v = (v << 16) + (v >> 32);
  return static_cast<uint32_t>(v);
}
#endif

const char kHexDigits[] = "0123456789ABCDEF";

// Writes `digits` hexadecimal digits of value at out, most significant first.
char* PutHex(char* out, uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) *out++ = kHexDigits[(value >> (4 * i)) & 0xF];
  return out;
}

}  // namespace

// The 32 digits are read as four words of eight: D1; D2 and D3; the first
// four bytes of D4 (the two before the fourth '-', two after it); the last
// four.
bool TryParseGUID(std::string_view text, TGUID& value) {
  if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-')
    return false;
  const char* p = text.data();
  const uint64_t w1 = LoadLittle(p + 1, 8);
  const uint64_t w23 = LoadLittle(p + 10, 4) | (LoadLittle(p + 15, 4) << 32);
  const uint64_t w4a = LoadLittle(p + 20, 4) | (LoadLittle(p + 25, 4) << 32);
  const uint64_t w4b = LoadLittle(p + 29, 8);
#if defined(__SSE2__)
  // The four words as two vectors of sixteen digits, tested and turned
  // into the sixteen bytes of the GUID in text order at once: a byte is a
  // digit in '0'..'9' or, with bit 5 set, in 'a'..'f' (signed compares:
  // bytes from 0x80 are negative and lie in neither range); its value is
  // its low four bits, plus 9 for a letter; each pair of digits makes the
  // low byte of its 16-bit lane, and the lanes are packed into bytes.
  const __m128i lo = _mm_set_epi64x(static_cast<int64_t>(w23), static_cast<int64_t>(w1));
  const __m128i hi = _mm_set_epi64x(static_cast<int64_t>(w4b), static_cast<int64_t>(w4a));
  auto inRange = [](__m128i x, char first, char last) {
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(first - 1))),
                         _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(last + 1)), x));
  };
  auto letters = [&](__m128i x) { return inRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'f'); };
  const __m128i loLetters = letters(lo);
  const __m128i hiLetters = letters(hi);
  const __m128i hex = _mm_and_si128(_mm_or_si128(inRange(lo, '0', '9'), loLetters),
                                    _mm_or_si128(inRange(hi, '0', '9'), hiLetters));
  if (_mm_movemask_epi8(hex) != 0xFFFF) return false;
  auto pairs = [](__m128i x, __m128i isLetter) {
    const __m128i nibbles =
        _mm_add_epi8(_mm_and_si128(x, _mm_set1_epi8(0x0F)), _mm_and_si128(isLetter, _mm_set1_epi8(9)));
    return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(nibbles, 4), _mm_srli_epi16(nibbles, 8)), _mm_set1_epi16(0xFF));
  };
  uint8_t bytes[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(pairs(lo, loLetters), pairs(hi, hiLetters)));
  // D1, D2 and D3 are numbers written first digit first: the bytes of
  // their text order swapped on this little-endian machine.
  uint64_t front = 0;
  std::memcpy(&front, bytes, 8);
  TGUID g;
  g.D1 = __builtin_bswap32(static_cast<uint32_t>(front));
  g.D2 = __builtin_bswap16(static_cast<uint16_t>(front >> 32));
  g.D3 = __builtin_bswap16(static_cast<uint16_t>(front >> 48));
  std::memcpy(g.D4.data(), bytes + 8, 8);
#else
  if ((NonHexBytes(w1) | NonHexBytes(w23) | NonHexBytes(w4a) | NonHexBytes(w4b)) != 0) return false;
  const uint32_t d1 = HexWordValue(w1);
  const uint32_t d23 = HexWordValue(w23);
  const uint32_t d4a = HexWordValue(w4a);
  const uint32_t d4b = HexWordValue(w4b);
  TGUID g;
  g.D1 = d1;
  g.D2 = static_cast<uint16_t>(d23 >> 16);
  g.D3 = static_cast<uint16_t>(d23);
  for (size_t i = 0; i < 4; ++i) {
    g.D4[i] = static_cast<uint8_t>(d4a >> (24 - 8 * i));
    g.D4[4 + i] = static_cast<uint8_t>(d4b >> (24 - 8 * i));
  }
#endif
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
