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
// a thread whose work allocates nothing reserves no heap. Work that does
// allocate on its threads takes one thread for every so much of its input
// (ThreadsForObjects, ThreadsForInput), so that a small call reserves what its
// input needs.
#pragma once

#include <algorithm>
#include <cstddef>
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

// The threads of work that allocates on them, the calling thread included:
// one for every kObjectsPerThread objects of a network, or for every
// kInputBytesPerThread bytes of its file (as many objects in a keyword file,
// about), at least one and at most Most and the count the machine runs at
// once. A network of 10^5 objects (35 MB) takes 4 and converts within 512 MB
// of address space; one of 10^6 takes as many as the machine runs.
inline constexpr size_t kObjectsPerThread = 24576;
inline constexpr size_t kInputBytesPerThread = size_t{8} << 20;

inline size_t ThreadsForWork(size_t Work, size_t PerThread, size_t Most) {
  const size_t machine = std::max(1u, std::thread::hardware_concurrency());
  return std::max<size_t>(std::min({Work / PerThread, Most, machine}), 1);
}
inline size_t ThreadsForObjects(size_t Objects, size_t Most) {
  return ThreadsForWork(Objects, kObjectsPerThread, Most);
}
inline size_t ThreadsForInput(size_t Bytes, size_t Most) { return ThreadsForWork(Bytes, kInputBytesPerThread, Most); }

}  // namespace norvath::inline NORVATH_PRODUCT
