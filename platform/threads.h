// The threads the library starts: TThread runs one body on a thread of its
// own, and ThreadsFor says how many threads a piece of work is spread over.
//
// Nothing a body raises leaves its thread (an exception out of a thread's
// function ends the host): TThread catches it and hands it to the thread that
// joins. A thread that cannot be had (the system's limit, no memory for its
// stack) is no error: Start says so and the caller does that work itself.
//
// What a thread costs most is address space, which a host may have limited:
// its stack, and on Linux a heap of the C library's own for every thread that
// allocates from the heap, 64 MB of address space reserved at its first
// allocation or release and kept by the process for its later threads. The
// library's threads have small stacks (platform/os.h, StartOsThread), and a
// body is made and released by the thread that starts and joins it, so that
// a thread whose work allocates nothing reserves no heap. Under a limit of
// the address space, work that does allocate on its threads takes fewer of
// them, after the limit and the input (ThreadsForObjects, ThreadsForInput).
#pragma once

#include <algorithm>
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

class TThread {
 public:
  TThread() = default;
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  ~TThread() { (void)Join(); }

  // Runs Body() on a new thread; false when no thread could be had (Body
  // does not run) or this one still runs a body.
  template <class F>
  bool Start(F&& Body) noexcept {
    if (Body_ != nullptr) return false;
    TBody* body = nullptr;
    try {
      body = new TBodyOf<std::decay_t<F>>(std::forward<F>(Body));
    } catch (...) {
      return false;
    }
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
  static void Enter(void* Body) noexcept { static_cast<TBody*>(Body)->Run(); }

  TBody* Body_ = nullptr;
  TOsThread Os_{};
};

// How many threads work that allocates on them takes, the calling thread
// included: at least one, at most Most and the count the machine runs at
// once. Without a limit of the address space (the host's ulimit -v) the
// heaps of those threads cost addresses alone, and that is all. Under one,
// the heaps are kept to about half of it, one thread for every
// kLimitPerThread of the limit, and to what the input needs: one thread for
// every kObjectsPerThread objects of a network or kInputBytesPerThread bytes
// of its file (as many objects in a keyword file, about). Under 512 MB the
// network of 10^5 objects (35 MB) so takes 4 threads and converts.
inline constexpr size_t kLimitPerThread = size_t{128} << 20;
inline constexpr size_t kObjectsPerThread = 24576;
inline constexpr size_t kInputBytesPerThread = size_t{8} << 20;

inline size_t ThreadsForWork(size_t Work, size_t PerThread, size_t Most) {
  size_t threads = std::min<size_t>(Most, std::max(1u, std::thread::hardware_concurrency()));
  if (const size_t limit = AddressSpaceLimit(); limit != SIZE_MAX)
    threads = std::min({threads, Work / PerThread, limit / kLimitPerThread});
  return std::max<size_t>(threads, 1);
}
inline size_t ThreadsForObjects(size_t Objects, size_t Most) {
  return ThreadsForWork(Objects, kObjectsPerThread, Most);
}
inline size_t ThreadsForInput(size_t Bytes, size_t Most) { return ThreadsForWork(Bytes, kInputBytesPerThread, Most); }

}  // namespace norvath::inline NORVATH_PRODUCT
