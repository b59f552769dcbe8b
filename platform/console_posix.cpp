// The Linux body of the message block's write (platform/console.h).
#include "platform/console.h"

#include <cstdio>

namespace norvath::inline NORVATH_PRODUCT {

void TMessageBlock::Flush() noexcept {
  if (text_.empty()) return;
  // The stream's own lock is the process-wide one: it also keeps the block
  // whole against the other product's library and the host's own output.
  ::flockfile(stdout);
  std::fwrite(text_.data(), 1, text_.size(), stdout);
  std::fflush(stdout);
  ::funlockfile(stdout);
  text_.clear();
}

}  // namespace norvath::inline NORVATH_PRODUCT
