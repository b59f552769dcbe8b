// The GUID value type: 16 bytes in the registry layout (one 32-bit field, two
// 16-bit fields, eight bytes). Its text form is the 38-character braced form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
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

struct TGUIDHash {
  size_t operator()(const TGUID& g) const noexcept;
};

}  // namespace norvath::inline NORVATH_PRODUCT
