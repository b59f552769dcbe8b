#include "platform/console.h"

#include <cstdio>

namespace norvath::inline NORVATH_PRODUCT {

void WriteMessageLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace norvath::inline NORVATH_PRODUCT
