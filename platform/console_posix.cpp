// The Linux body of the message block's write (platform/console.h): the block
// goes straight to the descriptor of the host's stdout stream, under that
// stream's lock, after what the stream's buffer holds. The stream is the one
// stdout names when the block begins: a host that makes another stream its
// stdout meanwhile gets the rest of the block where the block began, and the
// lock taken is the lock let go. It arrives whole, or, when the standard
// output takes nothing for too long, cut after a whole line; a standard
// output that is closed or whose reader has gone drops it, and so does a
// host whose stdout is NULL. Whatever descriptor the stream writes to, no
// file the library writes has it: OpenDescriptor gives up a file for writing
// that gets it, so a block reaches the host's file there, or a file the
// library only reads, which refuses the write, or one it has given up, or
// nothing. Nothing here takes memory or opens a descriptor: the block that
// says the want of memory is written this way too.
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/console.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// How long a standard output that cannot take the block at once (a pipe or
// a socket whose reader is behind, a non-blocking descriptor) may take
// nothing before the block is cut. It counts time without progress: every
// write the reader makes room for starts it again, so a reader that keeps
// taking bytes, however slowly, gets the block whole. A reader busy for a
// moment (a log shipper writing out, a runtime collecting garbage, a
// terminal scrolling) catches up well within it; a reader that has stopped
// reading costs a call with a message no more than this.
constexpr int64_t kRoomWaitMilliseconds = 3000;
// Once that bound has passed in the middle of a line, the rest of the line
// has this long to go, and then, if it could not, its line end alone, so that
// whatever is written next starts on a line of its own.
constexpr int64_t kLineEndGraceMilliseconds = 100;

int64_t NowMilliseconds() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The descriptor of the host's stdout stream, written with write(2) to the
// end: a short write goes on where it stopped, an interrupted one is made
// again. A descriptor that may have to wait for its reader (anything but a
// regular file) is asked for room before each write, and
// is written at most PIPE_BUF bytes at a time, ending on a line end where
// those bytes hold one: a pipe takes such a write whole or not at all, so
// when the bound passes the bytes written end on a whole line, and a
// blocking descriptor that poll says has room does not block. It still
// blocks where someone else fills it between the poll and the write (another
// process writing to the same pipe) or where it takes less than it said
// (a terminal stopped in the middle of a write): that write waits for the
// reader, as the host's own writes to it would.
class TStandardOutput {
 public:
  TStandardOutput(FILE* Stream, int Fd, bool MayWait) noexcept : stream_(Stream), fd_(Fd), mayWait_(MayWait) {}

  bool MayWait() const noexcept { return mayWait_; }
  // The descriptor refused a write for good (its reader gone, closed, full
  // disk): nothing more is written to it.
  bool Failed() const noexcept { return failed_; }
  // A write met a reader that has gone, which raises SIGPIPE.
  bool BrokenPipe() const noexcept { return brokenPipe_; }

  // Writes the bytes until they are all written, the descriptor fails or it
  // takes nothing for Stall milliseconds; the number of bytes written.
  size_t Write(const char* Bytes, size_t Size, int64_t Stall) noexcept {
    size_t done = 0;
    int64_t deadline = NowMilliseconds() + Stall;
    while (done < Size && !failed_) {
      if (mayWait_ && !WaitForRoom(deadline)) break;
      const ssize_t n = ::write(fd_, Bytes + done, Chunk(Bytes + done, Size - done));
      if (n > 0) {
        done += static_cast<size_t>(n);
        deadline = NowMilliseconds() + Stall;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // Full again since the poll, or a non-blocking descriptor that is
        // not asked first.
        if (!mayWait_ && !WaitForRoom(deadline)) break;
      } else if (n < 0 && errno == EINTR) {
      } else {
        brokenPipe_ = brokenPipe_ || (n < 0 && errno == EPIPE);
        failed_ = true;
      }
    }
    return done;
  }

  // The bytes the host's stdout holds go first, so that the host's lines and
  // the block stay in order; true when none is left to go before the block.
  // They stay the host's: none is dropped that the stream's own flush would
  // not drop, and the stream's error flag is what that flush would leave.
  bool FlushHostBuffer() noexcept {
    FILE* const stream = stream_;
    const size_t pending = ::__fpending(stream);
    if (pending == 0) return true;
    // A regular file takes them without waiting: the stream's own flush
    // writes them and keeps its record of the file's position.
    if (!mayWait_) {
      ::fflush_unlocked(stream);
      return true;
    }
    // A wide stream's characters become bytes only in its own flush, which
    // may wait for the reader without a bound and, on a non-blocking
    // descriptor, drop what it could not write: they stay in its buffer.
    if (::fwide(stream, 0) > 0) return true;
    // The stream's put area, [_IO_write_base, _IO_write_ptr), is what
    // __fpending counts; it goes through the bounded writes of the block.
    // What the reader did not take within the bound is moved to the front of
    // the put area and stays for the host's own flush, and then the block is
    // dropped: the reader has taken nothing for the whole bound.
    char* const base = stream->_IO_write_base;
    const size_t done = Write(base, pending, kRoomWaitMilliseconds);
    if (failed_) {
      // A descriptor that refused them for good: as the stream's own flush
      // would, the bytes go and its error flag is set.
      stream->_flags |= _IO_ERR_SEEN;
      stream->_IO_write_ptr = base;
      return true;
    }
    const size_t rest = pending - done;
    if (rest > 0 && done > 0) std::memmove(base, base + done, rest);
    stream->_IO_write_ptr = base + rest;
    return rest == 0;
  }

 private:
  // Waits until the descriptor can take a write or the deadline passes;
  // false when the deadline passed or the descriptor is no good.
  bool WaitForRoom(int64_t Deadline) noexcept {
    pollfd out{fd_, POLLOUT, 0};
    for (;;) {
      const int64_t left = Deadline - NowMilliseconds();
      if (left <= 0) return false;
      const int ready = ::poll(&out, 1, static_cast<int>(left));
      if (ready > 0 && (out.revents & POLLNVAL) == 0) return true;  // room, or an error the write will tell
      if (ready < 0 && errno == EINTR) continue;
      if (ready != 0) failed_ = true;
      return false;
    }
  }

  // The bytes of one write: all of them to a regular file; to a descriptor
  // that may wait, at most PIPE_BUF, up to the last line end among those.
  size_t Chunk(const char* Bytes, size_t Size) const noexcept {
    if (!mayWait_) return Size;
    const size_t most = std::min<size_t>(Size, PIPE_BUF);
    if (most == Size) return Size;
    const void* lineEnd = ::memrchr(Bytes, '\n', most);
    return lineEnd != nullptr ? static_cast<size_t>(static_cast<const char*>(lineEnd) - Bytes) + 1 : most;
  }

  FILE* stream_;
  int fd_;
  bool mayWait_;
  bool failed_ = false;
  bool brokenPipe_ = false;
};

// SIGPIPE blocked on the calling thread for the object's life, so that a
// write to a reader that has gone fails instead of raising it in the host.
// One the writes raised is taken back before the thread's mask is restored;
// one pending before stays pending.
class TBrokenPipeSignalHeld {
 public:
  TBrokenPipeSignalHeld() noexcept {
    ::sigemptyset(&pipe_);
    ::sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    // A thread that did not block it has none pending.
    sigset_t pending;
    if (::sigismember(&saved_, SIGPIPE) == 1 && ::sigpending(&pending) == 0)
      pendingBefore_ = ::sigismember(&pending, SIGPIPE) == 1;
  }
  ~TBrokenPipeSignalHeld() {
    if (raised_ && !pendingBefore_) {
      const timespec none{};
      while (::sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  TBrokenPipeSignalHeld(const TBrokenPipeSignalHeld&) = delete;
  TBrokenPipeSignalHeld& operator=(const TBrokenPipeSignalHeld&) = delete;

  void Raised() noexcept { raised_ = true; }

 private:
  sigset_t pipe_{};
  sigset_t saved_{};
  bool pendingBefore_ = false;
  bool raised_ = false;
};

// The host's buffered bytes, then the block, each written as long as the
// reader takes something within the bound. Where the bound passes in the
// middle of a line, the line is finished within a short grace, or else given
// its line end: what is dropped is whole lines from the end.
void WriteBlock(TStandardOutput& Out, std::string_view Bytes) noexcept {
  if (!Out.FlushHostBuffer() || Out.Failed()) return;
  size_t done = Out.Write(Bytes.data(), Bytes.size(), kRoomWaitMilliseconds);
  if (done == 0 || done == Bytes.size() || Out.Failed() || Bytes[done - 1] == '\n') return;
  const void* end = std::memchr(Bytes.data() + done, '\n', Bytes.size() - done);
  const size_t lineEnd = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - Bytes.data()) + 1
                                        : Bytes.size();
  done += Out.Write(Bytes.data() + done, lineEnd - done, kLineEndGraceMilliseconds);
  if (done < lineEnd && !Out.Failed()) Out.Write("\n", 1, kLineEndGraceMilliseconds);
}

}  // namespace

bool WriteMessageText(std::string_view Text) noexcept {
  WriteMessageBytes(Text);
  return true;
}

void WriteMessageBytes(std::string_view Bytes) noexcept {
  if (Bytes.empty()) return;
  // The stream's own lock is the process-wide one: it also keeps the block
  // whole against the other product's library and the host's own output.
  FILE* const stream = stdout;
  if (stream == nullptr) return;
  ::flockfile(stream);
  const int fd = ::fileno_unlocked(stream);
  struct stat st {};
  if (fd < 0) {
    // A stream without a descriptor (fmemopen, fopencookie) takes the block
    // as it comes, after the host's bytes; its flag is what the flush of the
    // host's bytes leaves, whatever the block's own write meets.
    ::fflush_unlocked(stream);
    const bool errorBefore = ::ferror_unlocked(stream) != 0;
    ::fwrite_unlocked(Bytes.data(), 1, Bytes.size(), stream);
    ::fflush_unlocked(stream);
    if (!errorBefore && ::ferror_unlocked(stream) != 0) ::clearerr_unlocked(stream);
  } else if (::fstat(fd, &st) == 0) {
    // A closed standard output (fstat fails) drops the block.
    TStandardOutput out(stream, fd, !S_ISREG(st.st_mode));
    if (!out.MayWait()) {
      WriteBlock(out, Bytes);
    } else {
      TBrokenPipeSignalHeld held;
      WriteBlock(out, Bytes);
      if (out.BrokenPipe()) held.Raised();
    }
  }
  ::funlockfile(stream);
}

}  // namespace norvath::inline NORVATH_PRODUCT
