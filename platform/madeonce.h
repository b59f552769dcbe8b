// The process-wide objects of the library: made once and never destroyed,
// and on Linux made when the library is loaded.
//
// A host may call after main has returned, from an exit handler or from a
// thread its handler joins, and the C library destroys a library's static
// objects at exit before the handlers registered earlier run. An object that
// calls use (the seam, the account of a limited address space, the spare
// block, the built-in tables) therefore lies in a TNeverDestroyed, whose
// storage no destructor ever touches: it stays valid for as long as the
// library's code is mapped.
//
// A child forked while a parent's thread is making a function-local static
// inherits its first-use guard as in progress and would wait for ever at its
// own first use. So each such object is made by a TMadeAtLoad beside it,
// while the library is loaded, before any host thread can call in or fork;
// where that fails (no memory at load) it is made at its first use as
// before. Windows forks no processes, and a DLL's loader lock forbids much of
// what making the tables may do, so there they are made at first use.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

template <class T>
class TNeverDestroyed {
 public:
  TNeverDestroyed() { ::new (static_cast<void*>(Bytes_)) T(); }
  // Made from what Make returns, in place.
  template <class F>
    requires std::is_same_v<std::invoke_result_t<F>, T>
  explicit TNeverDestroyed(F&& Make) {
    ::new (static_cast<void*>(Bytes_)) T(std::forward<F>(Make)());
  }
  TNeverDestroyed(const TNeverDestroyed&) = delete;
  TNeverDestroyed& operator=(const TNeverDestroyed&) = delete;

  T& operator*() noexcept { return *std::launder(reinterpret_cast<T*>(Bytes_)); }
  const T& operator*() const noexcept { return *std::launder(reinterpret_cast<const T*>(Bytes_)); }
  T* operator->() noexcept { return &**this; }
  const T* operator->() const noexcept { return &**this; }

  // Makes the object again in place, without destroying the one before: for
  // a forked child, where a lock's or a condition variable's state may name
  // threads the child does not have (destroying it could wait for them).
  void MakeAnew() noexcept(std::is_nothrow_default_constructible_v<T>) {
    ::new (static_cast<void*>(Bytes_)) T();
  }

 private:
  alignas(T) unsigned char Bytes_[sizeof(T)];
};

// Calls Make once while the library is loaded (on Linux): for the
// function-local static it makes, or the fork handlers it registers. What
// Make raises is dropped; an object is then made at its first use.
struct TMadeAtLoad {
  template <class F>
  explicit TMadeAtLoad([[maybe_unused]] F Make) noexcept {
#ifndef _WIN32
    try {
      (void)Make();
    } catch (...) {
    }
#endif
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT
