#include "platform/console.h"

namespace norvath::inline NORVATH_PRODUCT {

// Each line ends with the platform's own line end.
void TMessageBlock::Add(std::string_view line) {
  text_.append(line);
#ifdef _WIN32
  text_ += "\r\n";
#else
  text_ += '\n';
#endif
}

}  // namespace norvath::inline NORVATH_PRODUCT
