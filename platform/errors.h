// The exception family of the library. The exported entry catches every one
// of them and prints "Exception occurred: " followed by what(), so the
// messages of the fixed kinds are part of the library's output.
#pragma once

#include <stdexcept>
#include <string>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Base of every error the library raises on purpose.
class ENorvathError : public std::runtime_error {
 public:
  explicit ENorvathError(const std::string& message) : std::runtime_error(message) {}
};

// A text that cannot be converted to the value a field needs.
class EConvertError : public ENorvathError {
 public:
  explicit EConvertError(const std::string& message) : ENorvathError(message) {}
};

// A value stored outside the range of its field or an index outside its array.
class ERangeError : public ENorvathError {
 public:
  ERangeError() : ENorvathError("Range check error") {}
};

// 32-bit integer arithmetic that overflowed.
class EIntOverflow : public ENorvathError {
 public:
  EIntOverflow() : ENorvathError("Integer overflow") {}
};

// A model object taken as a class it is not an instance of.
class EInvalidCast : public ENorvathError {
 public:
  EInvalidCast() : ENorvathError("Invalid class typecast") {}
};

// Conversion errors with the standard message texts.
[[noreturn]] void RaiseInvalidInteger(const std::string& text);  // "'%s' is not a valid integer value"
[[noreturn]] void RaiseInvalidFloat(const std::string& text);    // "'%s' is not a valid floating point value"
[[noreturn]] void RaiseInvalidBoolean(const std::string& text);  // "'%s' is not a valid boolean value"

}  // namespace norvath::inline NORVATH_PRODUCT
