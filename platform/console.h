// Standard output, the library's only message channel. Only the exported
// entry writes here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// What a block says in place of its lines when memory runs short for them:
// the line Head followed by the pieces of Name, shown together as a message
// shows an input (EchoText), and the line of the pieces of Cause. It is
// composed without the heap. The texts are the caller's and must outlive
// the block.
struct TShortOfMemoryText {
  std::string_view Head;
  std::array<std::string_view, 3> Name;
  std::array<std::string_view, 3> Cause;
};

// The messages of one call. Lines are collected and written to standard
// output as one block under the stream's lock when the call ends (Flush or
// the end of the object), so that the lines of a call stay whole, together
// and in order while a host converts on several threads.
class TMessageBlock {
 public:
  TMessageBlock() = default;
  ~TMessageBlock() { Flush(); }
  TMessageBlock(const TMessageBlock&) = delete;
  TMessageBlock& operator=(const TMessageBlock&) = delete;

  // Adds the text and a line end, bytes as given. Short of memory for it,
  // the block says its short-of-memory text instead of its lines.
  void Add(std::string_view line) noexcept;
  // The text the block says when memory runs short from now on (before the
  // first such text, nothing).
  void WhenShortOfMemory(const TShortOfMemoryText& Text) noexcept { shortText_ = Text; }
  // The call failed for want of memory: the block says its text for that.
  void ShortOfMemory() noexcept { short_ = true; }
  void Flush() noexcept;

 private:
  void WriteShortOfMemory() const noexcept;

  std::string text_;
  TShortOfMemoryText shortText_{};
  bool short_ = false;
};

// The system's half (console_posix.cpp, console_win.cpp). Each writes to
// standard output under the process-wide lock of the messages, the block to
// its end, or nothing more once the standard output is closed or its reader
// has gone; on Linux one that takes nothing for too long gets the block up
// to a whole line. On Linux standard output is the descriptor, whatever its
// number, of the stream stdout names when the block begins, and the lock is
// that stream's. A block's text, on Windows in the ANSI code page: false
// when memory runs short for that (nothing is written).
bool WriteMessageText(std::string_view Text) noexcept;
// Bytes as they are.
void WriteMessageBytes(std::string_view Bytes) noexcept;

#ifdef _WIN32
// ---- A test's hook (tests only; the library exports no way to it) ----

// Runs on Windows once the handle a block goes to has been checked, before
// the block is written to it: a test closes and opens handles there, as a
// host and the library's other threads may at that moment.
class TMessageWriteHook {
 public:
  virtual ~TMessageWriteHook() = default;
  virtual void BeforeWrite() = 0;
};

// Installs the hook for the lifetime of the object.
class TMessageWriteHookOverride {
 public:
  explicit TMessageWriteHookOverride(TMessageWriteHook& Hook) noexcept;
  ~TMessageWriteHookOverride();
  TMessageWriteHookOverride(const TMessageWriteHookOverride&) = delete;
  TMessageWriteHookOverride& operator=(const TMessageWriteHookOverride&) = delete;

 private:
  TMessageWriteHook* previous_;
};
#endif

}  // namespace norvath::inline NORVATH_PRODUCT
