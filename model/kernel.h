// The kernel of the network model: the root class of every model object,
// checked casts, ownership aliases and arrays with the bounds the model uses.
//
// Model classes are plain structs with public fields. The root's virtual
// destructor is the only virtual member; it lets an owning list of a base
// class release derived objects and lets a cast check the real class.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/errors.h"
#include "platform/guid.h"
#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Root of every model class that is taken by a base-class reference.
struct TObject {
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  // Model objects come from the arena of the conversion in progress on this
  // thread, or from the heap (model/arena.h).
  static void* operator new(size_t size);
  static void operator delete(void* ptr) noexcept;
};

class TModelArena;

// Makes `arena` the source of the model objects created on this thread for
// the scope's lifetime; scopes nest.
class TArenaScope {
 public:
  explicit TArenaScope(TModelArena* arena);
  TArenaScope(const TArenaScope&) = delete;
  TArenaScope& operator=(const TArenaScope&) = delete;
  ~TArenaScope();

 private:
  TModelArena* Previous;
};

// Model objects created on this thread during the pause come from the heap.
class TArenaPause : public TArenaScope {
 public:
  TArenaPause() : TArenaScope(nullptr) {}
};

// Builds process-wide state off any arena (for a function-local static).
template <class T>
T BuildOffArena() {
  TArenaPause pause;
  return T();
}

// The class identity of an object: its exact dynamic class.
inline const std::type_info& ClassOf(const TObject& obj) { return typeid(obj); }

// True when obj's class identity is T's own, compared by address: the
// common case of a cast to the exact class, decided without walking the
// hierarchy. False says nothing (an identity may exist twice), so every use
// falls back on the full test.
template <class T>
bool SameClassIdentity(const TObject& obj) {
  return &typeid(obj) == &typeid(T);
}

// True when obj is exactly of class T (not a class derived from it).
template <class T>
bool IsExactly(const TObject* obj) {
  return obj != nullptr && (SameClassIdentity<T>(*obj) || typeid(*obj) == typeid(T));
}

// What the full class test found for the classes met so far, for casts
// from U to T: a small lock-free table maps a class identity (the address
// of its type_info, aligned, so the lowest bit carries the verdict) to "is a
// T, at the address the static cast gives" or "is not a T". The first object
// of a class takes the full test, later ones of that class one probe of the
// table. Only objects whose U part starts the whole object are decided
// this way: there the answer depends on the class alone. A full table only
// means more full tests.
template <class T, class U>
struct TClassVerdicts {
  enum class TVerdict { Unknown, IsT, NotT };
  static constexpr size_t kSlots = 64;
  static_assert(alignof(std::type_info) >= 2, "the verdict needs the lowest bit of the identity");
  static inline std::array<std::atomic<uintptr_t>, kSlots> Slots{};

  static size_t Slot(uintptr_t id) { return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 58); }

  static TVerdict Find(const std::type_info& identity) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(&identity);
    size_t i = Slot(id);
    for (size_t n = 0; n < kSlots; ++n, i = (i + 1) & (kSlots - 1)) {
      const uintptr_t entry = Slots[i].load(std::memory_order_relaxed);
      if (entry == 0) return TVerdict::Unknown;
      if ((entry & ~uintptr_t{1}) == id) return (entry & 1) != 0 ? TVerdict::IsT : TVerdict::NotT;
    }
    return TVerdict::Unknown;
  }

  static void Record(const std::type_info& identity, bool isT) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(&identity);
    const uintptr_t entry = id | (isT ? 1 : 0);
    size_t i = Slot(id);
    for (size_t n = 0; n < kSlots; ++n, i = (i + 1) & (kSlots - 1)) {
      uintptr_t expected = 0;
      if (Slots[i].compare_exchange_strong(expected, entry, std::memory_order_relaxed)) return;
      if ((expected & ~uintptr_t{1}) == id) return;  // another thread was first
    }
  }
};

// obj (not nil) as a T when it is of class T or a class derived from it,
// else nil: the exact class first, then the verdict for its class, then the
// full test, whose answer is kept for the class.
template <class T, class U>
const T* ClassCast(const U* obj) {
  if constexpr (std::is_base_of_v<U, T>) {
    if (SameClassIdentity<T>(*obj)) return static_cast<const T*>(obj);
    using TVerdicts = TClassVerdicts<T, std::remove_cv_t<U>>;
    const std::type_info& identity = typeid(*obj);
    const bool startsObject = dynamic_cast<const void*>(obj) == static_cast<const void*>(obj);
    if (startsObject) {
      switch (TVerdicts::Find(identity)) {
        case TVerdicts::TVerdict::IsT:
          return static_cast<const T*>(obj);
        case TVerdicts::TVerdict::NotT:
          return nullptr;
        case TVerdicts::TVerdict::Unknown:
          break;
      }
    }
    const T* result = dynamic_cast<const T*>(obj);
    if (startsObject) {
      if (result == nullptr) {
        TVerdicts::Record(identity, false);
      } else if (result == static_cast<const T*>(obj)) {
        TVerdicts::Record(identity, true);
      }
    }
    return result;
  } else {
    return dynamic_cast<const T*>(obj);
  }
}

// True when obj is of class T or a class derived from it.
template <class T>
bool IsA(const TObject* obj) {
  return obj != nullptr && ClassCast<T>(obj) != nullptr;
}

// Checked cast: nil stays nil, an object of another class raises EInvalidCast.
template <class T, class U>
T* CheckedCast(U* obj) {
  if (obj == nullptr) return nullptr;
  const T* result = ClassCast<T>(static_cast<const U*>(obj));
  if (result == nullptr) throw EInvalidCast();
  return const_cast<T*>(result);  // obj was not const
}
template <class T, class U>
const T* CheckedCast(const U* obj) {
  if (obj == nullptr) return nullptr;
  const T* result = ClassCast<T>(obj);
  if (result == nullptr) throw EInvalidCast();
  return result;
}

// An owned object and an owning list; references elsewhere are plain pointers.
template <class T>
using TOwned = std::unique_ptr<T>;
template <class T>
using TOwnedList = std::vector<std::unique_ptr<T>>;
// A list of references that owns nothing.
template <class T>
using TRefList = std::vector<T*>;

// A fixed array indexed Lo..Hi. Every index is checked: one outside the bounds
// raises ERangeError instead of reaching memory it does not own.
template <class T, int Lo, int Hi>
struct TOffsetArray {
  static_assert(Hi >= Lo, "empty bounds");
  static constexpr int Low = Lo;
  static constexpr int High = Hi;
  static constexpr size_t Count = static_cast<size_t>(Hi - Lo + 1);

  std::array<T, Count> Items{};

  T& operator[](int i) { return Items[Slot(i)]; }
  const T& operator[](int i) const { return Items[Slot(i)]; }
  static constexpr bool InBounds(int i) { return i >= Lo && i <= Hi; }
  auto begin() { return Items.begin(); }
  auto end() { return Items.end(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }
  friend bool operator==(const TOffsetArray&, const TOffsetArray&) = default;

 private:
  static size_t Slot(int i) {
    if (!InBounds(i)) throw ERangeError();
    return static_cast<size_t>(i - Lo);
  }
};

// A set of a one-byte enumeration (room for ordinals 0..255).
template <class E>
struct TEnumSet {
  std::bitset<256> Bits;

  bool Contains(E e) const { return Bits.test(static_cast<size_t>(e)); }
  void Include(E e) { Bits.set(static_cast<size_t>(e)); }
  void Exclude(E e) { Bits.reset(static_cast<size_t>(e)); }
  bool Empty() const { return Bits.none(); }
  void Clear() { Bits.reset(); }
  friend bool operator==(const TEnumSet&, const TEnumSet&) = default;
};

}  // namespace norvath::inline NORVATH_PRODUCT
