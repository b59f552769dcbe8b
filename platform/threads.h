// The threads the library starts: TThread runs one body on a thread of its
// own, and one count rule says how many threads a piece of work is spread
// over (ThreadsForWork and the helpers beside it).
//
// Nothing a body raises leaves its thread (an exception out of a thread's
// function ends the host): TThread catches it and hands it to the thread that
// joins. A thread that cannot be had (the system's limit, no memory for its
// stack) is no error: Start says so and the caller does that work itself.
//
// What a thread costs most is address space, which a host may have limited:
// its stack, and on Linux a heap of the C library's own for every thread that
// allocates from the heap or frees to it, 64 MB of address space reserved at
// its first allocation or release and kept by the process for its later
// threads. The library's threads have small stacks (platform/os.h,
// StartOsThread), and a body is made and released by the thread that starts
// and joins it, so that a thread whose work allocates nothing reserves no
// heap. Without a limit of the address space each piece of work takes its
// own count (the machine's, up to its most). Under one, a call takes its
// count from its share of the limit (TCallMemory): what its model takes on
// one thread, known from the size of its input, and the heaps of its threads
// must fit beside what the calls running at once have reserved and what the
// host has mapped itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/os.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// The call the current thread works for under a limit (nil outside one and
// without a limit), and the call a thread takes over when it starts.
class TCallMemory;
TCallMemory* CurrentCallMemory();
void SetCallMemoryOfThread(TCallMemory* Call);

class TThread {
 public:
  TThread() = default;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  ~TThread() { (void)Join(); }

  // Runs Body() on a new thread; false when no thread could be had (Body
  // does not run) or this one still runs a body.
  // The body runs as part of the call of the thread that starts it: its
  // threads take their count from that call's share (TCallMemory).
  template <class F>
  bool Start(F&& Body) noexcept {
    if (Body_ != nullptr) return false;
    TBody* body = nullptr;
    try {
      body = new TBodyOf<std::decay_t<F>>(std::forward<F>(Body));
    } catch (...) {
      return false;
    }
    body->Call = CurrentCallMemory();
    if (!StartOsThread(&Enter, body, Os_)) {
      delete body;
      return false;
    }
    Body_ = body;
    return true;
  }

  bool Started() const noexcept { return Body_ != nullptr; }

  // Waits until the body has ended; what it raised, nil when it ran through
  // (or no thread runs).
  std::exception_ptr Join() noexcept {
    if (Body_ == nullptr) return nullptr;
    JoinOsThread(Os_);
    std::exception_ptr raised = std::move(Body_->Raised);
    delete Body_;
    Body_ = nullptr;
    return raised;
  }

 private:
  struct TBody {
    virtual ~TBody() = default;
    virtual void Run() noexcept = 0;
    std::exception_ptr Raised;
    TCallMemory* Call = nullptr;
  };
  template <class F>
  struct TBodyOf final : TBody {
    template <class G>
    explicit TBodyOf(G&& Fn) : Fn(std::forward<G>(Fn)) {}
    void Run() noexcept override {
      try {
        Fn();
      } catch (...) {
        Raised = std::current_exception();
      }
    }
    F Fn;
  };
  static void Enter(void* Body) noexcept {
    TBody& body = *static_cast<TBody*>(Body);
    SetCallMemoryOfThread(body.Call);
    body.Run();
  }

  TBody* Body_ = nullptr;
  TOsThread Os_{};
};

// One call's share of a limited address space. The calls of a process that
// run at once draw on one account: from its start a call holds the heap and
// stack of its calling thread, and from the read on what its conversion
// takes on one thread (ExpectModel: known from the input's size before the
// read). What the process has mapped beyond the account when the model is
// expected (AddressSpaceInUse: the host's heap, libraries and mappings,
// whatever allocator the host brings) leaves every call that much less
// room. A call alone may run T threads at once (T > 1), as many as there is
// room for heaps beside its model; beside other calls it runs on one, since
// the heaps of threads stay with the process (the account keeps as many as
// the most one call ran) and the calls to come need the room. Without a limit
// of the address space (the host's ulimit -v) a share holds nothing and
// changes no count.
//
// A call that does not fit beside what the others hold waits for room,
// RoomWaitMilliseconds at most, and then goes on; it never waits while no
// other call holds room for a model (or waits to be tried again alone), so a
// call that truly does not fit fails as it would alone. A call that ran out
// of memory on several threads or beside other calls is tried once more on
// its calling thread alone (TryAgainOnOneThread; a load waits until no other
// call holds room for a model), once at most. What a share reserved goes
// back when it ends, on every path.
//
// Under a limit a TCallMemory is its thread's call until it ends, and a
// thread TThread starts works for the call of the thread that starts it.
class TCallMemory {
 public:
  TCallMemory();
  TCallMemory(const TCallMemory&) = delete;
  TCallMemory& operator=(const TCallMemory&) = delete;
  ~TCallMemory();

  // The call reads an input whose conversion takes about ModelBytes of
  // address space on one thread, and its work has use for up to MostThreads
  // threads: waits for room, reserves ModelBytes and takes its count; a call
  // tried again waits until it is the only one, and runs on one thread.
  void ExpectModel(size_t ModelBytes, size_t MostThreads);

  // The threads the call may run at once, itself included (1 until its model
  // is expected); SIZE_MAX without a limit.
  size_t Threads() const { return Threads_; }

  // The load or the save ran out of memory.
  void ShortOfMemory() { Short_ = true; }

  // After ShortOfMemory: true when the work is to be done once more, by the
  // calling thread alone, which it then does for the rest of the call; false
  // without a limit, when it ran on one thread with no other call beside it,
  // or when it was tried again before.
  bool TryAgainOnOneThread();

  // How long a call waits at most for room that other calls hold (a
  // minute; tests shorten it).
  static std::atomic<int64_t> RoomWaitMilliseconds;

 private:
  TCallMemory* Previous_ = nullptr;
  size_t Limit_ = SIZE_MAX;
  size_t Threads_ = SIZE_MAX;
  size_t Heap_ = 0;   // the calling thread's heap and stack
  size_t Model_ = 0;  // what the conversion takes on one thread
  bool Beside_ = false;  // another call held a model while this one ran
  bool Short_ = false;
  bool TriedAgain_ = false;
};

// The address space a thread that allocates costs, for its share: its heap
// and its stack.
inline constexpr size_t kHeapPerThread = (size_t{64} << 20) + kThreadStackBytes;

// The threads the machine runs at once (at least one).
inline size_t MachineThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// How many threads the limit allows work to take at once, the calling thread
// included: the share of the current call, or outside a call one thread for
// every kLimitPerThread of the room the calls and the host leave (the heaps
// then take about half of it); SIZE_MAX without a limit.
size_t ThreadsTheLimitAllows();
inline constexpr size_t kLimitPerThread = size_t{128} << 20;

// How many threads work that allocates on them takes, the calling thread
// included: at least one, at most Most and the count the machine runs at
// once. Under a limit also no more than the limit allows, and than the input
// needs: one thread for every kObjectsPerThread objects of a network or
// kInputBytesPerThread bytes of its file (as many objects in a keyword file,
// about).
inline constexpr size_t kObjectsPerThread = 24576;
inline constexpr size_t kInputBytesPerThread = size_t{8} << 20;

inline size_t ThreadsForWork(size_t Work, size_t PerThread, size_t Most) {
  size_t threads = std::min(Most, MachineThreads());
  if (const size_t allowed = ThreadsTheLimitAllows(); allowed != SIZE_MAX)
    threads = std::min({threads, Work / PerThread, allowed});
  return std::max<size_t>(threads, 1);
}
inline size_t ThreadsForObjects(size_t Objects, size_t Most) {
  return ThreadsForWork(Objects, kObjectsPerThread, Most);
}
inline size_t ThreadsForInput(size_t Bytes, size_t Most) { return ThreadsForWork(Bytes, kInputBytesPerThread, Most); }
// Work that has use for Most threads, whatever its size.
inline size_t ThreadsAtMost(size_t Most) { return ThreadsForWork(Most, 1, Most); }

}  // namespace norvath::inline NORVATH_PRODUCT
