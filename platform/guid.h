// The GUID value type: 16 bytes in the registry layout (one 32-bit field, two
// 16-bit fields, eight bytes). Its text form is the 38-character braced form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  std::array<uint8_t, 8> D4{};

  bool IsEmpty() const { return *this == TGUID{}; }
  friend bool operator==(const TGUID&, const TGUID&) = default;
  friend auto operator<=>(const TGUID&, const TGUID&) = default;
};

inline constexpr TGUID EmptyGUID{};

// Parses the 38-character braced form, hexadecimal digits in either case.
// Anything else (no braces, wrong length or grouping, other characters) fails.
bool TryParseGUID(std::string_view text, TGUID& value);

// The 38-character braced form with upper-case digits.
std::string GUIDToString(const TGUID& value);
// The same form written to out[0 .. GUIDTextLength - 1] (no terminator), for
// writers that append it without a string of its own.
inline constexpr size_t GUIDTextLength = 38;
void FormatGUID(const TGUID& value, char* out);

struct TGUIDHash {
  // Mixes the two halves of the 16 bytes; inline, as GUID tables are probed
  // once or twice for every object of a network.
  size_t operator()(const TGUID& g) const noexcept {
    static_assert(sizeof(TGUID) == 16);
    uint64_t lo = 0;
    uint64_t hi = 0;
    std::memcpy(&lo, &g, 8);
    std::memcpy(&hi, reinterpret_cast<const unsigned char*>(&g) + 8, 8);
    uint64_t h = (lo ^ (hi * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return static_cast<size_t>(h);
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT
