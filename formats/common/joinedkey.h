// Field keys joined from parts at run time, for the readers that form keys
// from a prefix or a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "entry/networkfileparser.h"

namespace norvath::inline NORVATH_PRODUCT {

// A key joined from the reader's own parts ("CurrentProtection1" and
// "Present") in a buffer of its own: the readers that form keys from a
// prefix look up dozens of them per record, and a string for each would be
// an allocation for most of them. The parts are the program's texts, never
// input, so a key too long for the buffer is a fault of the program.
class TJoinedKey {
 public:
  TJoinedKey(std::initializer_list<std::string_view> Parts) {
    for (const std::string_view part : Parts) {
      if (part.size() > sizeof Buf - Size) throw std::logic_error("joined key too long");
      part.copy(Buf + Size, part.size());
      Size += part.size();
    }
  }
  TJoinedKey(const TJoinedKey&) = delete;
  TJoinedKey& operator=(const TJoinedKey&) = delete;
  std::string_view Text() const { return std::string_view(Buf, Size); }
  operator TFieldKey() const { return TFieldKey(Text()); }

 private:
  char Buf[64];
  size_t Size = 0;
};

// A number 0 to 9 as a key part ("Panel" "1" "Pnom").
inline std::string_view DigitKeyPart(int32_t Digit) {
  static constexpr char kDigits[] = "0123456789";
  if (Digit < 0 || Digit > 9) throw std::logic_error("key number out of range");
  return std::string_view(kDigits + Digit, 1);
}

}  // namespace norvath::inline NORVATH_PRODUCT
