// The Windows body of platform/console.h. The block goes straight to the
// process's standard output with WriteFile, through a handle of its own, not
// through the C runtime's stdio: a host built with another C runtime has
// buffers of its own, and lines kept in ours could arrive late or never.
#include <windows.h>

#include <atomic>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

std::atomic<TMessageWriteHook*> g_hook{nullptr};

void BeforeWrite() {
  if (TMessageWriteHook* hook = g_hook.load(std::memory_order_acquire)) hook->BeforeWrite();
}

}  // namespace

TMessageWriteHookOverride::TMessageWriteHookOverride(TMessageWriteHook& Hook) noexcept
    : previous_(g_hook.exchange(&Hook, std::memory_order_acq_rel)) {}

TMessageWriteHookOverride::~TMessageWriteHookOverride() { g_hook.store(previous_, std::memory_order_release); }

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

// The standard-output handle is a value the host may close at any moment,
// and the next handle the process opens may take it, a new file of the
// library's (of either product's DLL) among them. So the value is duplicated
// at once, and the check and the write both go to the duplicate: it names
// the file or pipe the value named then, whatever is closed or opened
// meanwhile (a block whose duplicate was taken before the host closed its
// standard output still goes there). Every file the library writes goes by
// its short name while it is open (TNewFile closes it before its rename;
// WriteWholeFile serves the tests alone), so a duplicate of one is dropped
// after the check, never held while a save renames the file. A value that
// names nothing (closed) drops the block, and so does one the system cannot
// duplicate (no handle left): written to the value itself, the block could
// reach a file opened after the check. No step takes memory from the heap.
void WriteMessageBytes(std::string_view Bytes) noexcept {
  // A slim lock: it takes nothing from the heap.
  static SRWLOCK lock = SRWLOCK_INIT;
  ::AcquireSRWLockExclusive(&lock);
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE self = ::GetCurrentProcess();
  HANDLE own = nullptr;
  if (out != nullptr && out != INVALID_HANDLE_VALUE &&
      ::DuplicateHandle(self, out, self, &own, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    if (!IsNewFileHandle(reinterpret_cast<intptr_t>(own))) {
      BeforeWrite();
      const char* p = Bytes.data();
      size_t left = Bytes.size();
      while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        if (!::WriteFile(own, p, chunk, &written, nullptr) || written == 0) break;
        p += written;
        left -= written;
      }
    }
    ::CloseHandle(own);
  }
  ::ReleaseSRWLockExclusive(&lock);
}

}  // namespace norvath::inline NORVATH_PRODUCT
