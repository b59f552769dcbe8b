// The Windows body of platform/console.h. The block goes straight to the
// process's standard-output handle in one WriteFile, not through the C
// runtime's stdio: a host built with another C runtime has buffers of its
// own, and lines kept in ours could arrive late or never.
#include <windows.h>

#include <mutex>

#include "platform/codepage.h"
#include "platform/console.h"

namespace norvath::inline NORVATH_PRODUCT {

void TMessageBlock::Flush() noexcept {
  if (text_.empty()) return;
  try {
    // Console text in the ANSI code page; a character it lacks becomes the
    // code page's replacement byte (no stored data passes through here).
    const std::string bytes = Utf8ToCodePageReplacing(AnsiCodePage(), text_);
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A process without standard output drops the lines.
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
      const char* p = bytes.data();
      size_t left = bytes.size();
      while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        if (!::WriteFile(out, p, chunk, &written, nullptr) || written == 0) break;
        p += written;
        left -= written;
      }
    }
  } catch (...) {
    // Out of memory for the converted text: the lines are lost, the call's
    // result still tells the outcome.
  }
  text_.clear();
}

}  // namespace norvath::inline NORVATH_PRODUCT
