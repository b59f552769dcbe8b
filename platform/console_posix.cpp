// The Linux body of the message block's write (platform/console.h).
#include <cstdio>

#include "platform/console.h"

namespace norvath::inline NORVATH_PRODUCT {

bool WriteMessageText(std::string_view Text) noexcept {
  WriteMessageBytes(Text);
  return true;
}

void WriteMessageBytes(std::string_view Bytes) noexcept {
  // The stream's own lock is the process-wide one: it also keeps the block
  // whole against the other product's library and the host's own output.
  ::flockfile(stdout);
  std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
  std::fflush(stdout);
  ::funlockfile(stdout);
}

}  // namespace norvath::inline NORVATH_PRODUCT
