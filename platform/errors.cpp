#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

void RaiseInvalidInteger(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

void RaiseInvalidFloat(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

void RaiseInvalidBoolean(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid boolean value");
}

}  // namespace norvath::inline NORVATH_PRODUCT
