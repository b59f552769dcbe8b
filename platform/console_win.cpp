// The Windows body of platform/console.h. The block goes straight to the
// process's standard-output handle in one WriteFile, not through the C
// runtime's stdio: a host built with another C runtime has buffers of its
// own, and lines kept in ours could arrive late or never.
#include <windows.h>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

bool WriteMessageText(std::string_view Text) noexcept {
  try {
    // Console text in the ANSI code page; a character it lacks becomes the
    // code page's replacement byte (no stored data passes through here).
    WriteMessageBytes(Utf8ToCodePageReplacing(AnsiCodePage(), Text));
    return true;
  } catch (...) {
    // Out of memory for the converted text.
    return false;
  }
}

void WriteMessageBytes(std::string_view Bytes) noexcept {
  // A slim lock: it takes nothing from the heap.
  static SRWLOCK lock = SRWLOCK_INIT;
  ::AcquireSRWLockExclusive(&lock);
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  // A process without standard output drops the lines, and so does one
  // whose standard-output handle was closed and its value taken by a file
  // the library is writing.
  if (out != nullptr && out != INVALID_HANDLE_VALUE && !IsNewFileHandle(reinterpret_cast<intptr_t>(out))) {
    const char* p = Bytes.data();
    size_t left = Bytes.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
      if (!::WriteFile(out, p, chunk, &written, nullptr) || written == 0) break;
      p += written;
      left -= written;
    }
  }
  ::ReleaseSRWLockExclusive(&lock);
}

}  // namespace norvath::inline NORVATH_PRODUCT
