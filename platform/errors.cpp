#include "platform/errors.h"

#include "platform/text.h"

namespace norvath::inline NORVATH_PRODUCT {

// The text is shown as messages show input: bounded, control bytes as '?'.
void RaiseInvalidInteger(const std::string& text) {
  throw EConvertError("'" + EchoText(text) + "' is not a valid integer value");
}

void RaiseInvalidFloat(const std::string& text) {
  throw EConvertError("'" + EchoText(text) + "' is not a valid floating point value");
}

void RaiseInvalidBoolean(const std::string& text) {
  throw EConvertError("'" + EchoText(text) + "' is not a valid boolean value");
}

}  // namespace norvath::inline NORVATH_PRODUCT
