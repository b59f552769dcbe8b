// An open-addressing table keyed by GUID. Networks hold up to millions of
// objects, each entered and looked up by GUID, so the entries live in one
// array instead of a node per entry. A found entry is valid until the next
// insertion.
//
// The GUIDs of a file are random, so every probe of a large table lands on
// memory no cache holds: a slot keeps its entry and its mark together, so a
// probe reads one cache line, seldom two (a table of pointers marks a free
// slot by a null pointer, which no entry holds: 24 bytes a slot; any other
// keeps a mark beside the entry, 32 bytes on 32); a large array sits on
// memory with huge pages asked for (MapBlock), so a probe seldom misses the
// address cache too; and a caller that knows a GUID well before it enters or
// finds it can fetch its slot ahead (Prefetch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/guid.h"
#include "platform/os.h"
#include "platform/pieces.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Raised by an entry into a frozen table. Deliberately no std::exception, so
// that no handler turns it into a message: the one who froze the table
// catches it.
struct EFrozenGuidTable {};

// Where a frozen table notes the GUIDs it is asked for and does not hold, for
// the thread that asks; nil: nothing is noted. Set by the one who froze the
// table, on each thread that looks up in it.
inline thread_local std::vector<TGUID>* tFrozenMisses = nullptr;

template <class V>
class TGuidTable {
 public:
  using value_type = std::pair<TGUID, V>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  TGuidTable() = default;
  TGuidTable(const TGuidTable& other) : Slots(other.Capacity != 0 ? Make(other.Capacity) : nullptr),
                                        Capacity(other.Capacity), Count(other.Count) {
    for (size_t i = 0; i < Capacity; ++i) Slots[i] = other.Slots[i];
  }
  TGuidTable& operator=(const TGuidTable& other) {
    if (this != &other) *this = TGuidTable(other);
    return *this;
  }
  TGuidTable(TGuidTable&& other) noexcept
      : Slots(std::exchange(other.Slots, nullptr)),
        Capacity(std::exchange(other.Capacity, 0)),
        Count(std::exchange(other.Count, 0)) {}
  TGuidTable& operator=(TGuidTable&& other) noexcept {
    if (this != &other) {
      Release(Slots, Capacity);
      Slots = std::exchange(other.Slots, nullptr);
      Capacity = std::exchange(other.Capacity, 0);
      Count = std::exchange(other.Count, 0);
    }
    return *this;
  }
  ~TGuidTable() { Release(Slots, Capacity); }

  // Room for `count` entries without growing.
  void reserve(size_t count) {
    if (const size_t want = SlotsFor(count); want > Capacity) Rehash(want);
  }
  // The bytes of the slots that reserve(count) makes: 48 to 96 for an entry
  // of a table of pointers.
  static constexpr size_t ReservedBytes(size_t count) { return SlotsFor(count) * sizeof(TSlot); }
  size_t size() const { return Count; }
  bool empty() const { return Count == 0; }

  iterator end() { return nullptr; }
  const_iterator end() const { return nullptr; }
  iterator find(const TGUID& guid) { return const_cast<iterator>(std::as_const(*this).find(guid)); }
  const_iterator find(const TGUID& guid) const {
    if (Capacity != 0) {
      const TSlot& s = Slots[Probe(guid)];
      if (Used(s)) return &s.Entry;
    }
    if (Frozen && tFrozenMisses != nullptr) tFrozenMisses->push_back(guid);
    return nullptr;
  }
  bool contains(const TGUID& guid) const { return find(guid) != nullptr; }
  size_t count(const TGUID& guid) const { return contains(guid) ? 1 : 0; }
  // The value under guid; std::out_of_range when there is none.
  const V& at(const TGUID& guid) const {
    const_iterator it = find(guid);
    if (it == nullptr) throw std::out_of_range("GUID not in the table");
    return it->second;
  }

  // Enters the value unless the GUID is there; the entry and whether it was
  // entered. A frozen table raises EFrozenGuidTable instead; a table of
  // pointers takes no null pointer (std::invalid_argument).
  std::pair<iterator, bool> try_emplace(const TGUID& guid, V value) {
    if (Frozen) throw EFrozenGuidTable{};
    if constexpr (kMarkedByValue) {
      if (value == nullptr) throw std::invalid_argument("a null pointer entered in a GUID table");
    }
    if (2 * (Count + 1) > Capacity) Rehash(Capacity == 0 ? 16 : 2 * Capacity);
    TSlot& s = Slots[Probe(guid)];
    if (Used(s)) return {&s.Entry, false};
    s.Entry = {guid, std::move(value)};
    if constexpr (!kMarkedByValue) s.Used = true;
    ++Count;
    return {&s.Entry, true};
  }
  void insert_or_assign(const TGUID& guid, V value) {
    auto [it, entered] = try_emplace(guid, value);
    if (!entered) it->second = std::move(value);
  }

  // While frozen the table is only read, so several threads may look up in
  // it at once; an entry raises EFrozenGuidTable, and a GUID looked up and
  // not found is noted in the thread's tFrozenMisses.
  void Freeze(bool frozen) { Frozen = frozen; }

  // Asks for the cache line of the slot where guid starts its probe, for a
  // lookup or an entry that follows later; changes nothing.
  void Prefetch(const TGUID& guid) const {
    if (Capacity == 0) return;
    const TSlot& slot = Slots[TGUIDHash{}(guid) & (Capacity - 1)];
    // A slot of 24 bytes may reach into the next cache line: its last byte's
    // line is asked for too (the same line for most slots).
    const char* last = reinterpret_cast<const char*>(&slot) + sizeof(TSlot) - 1;
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    // As an asm statement: GCC 12 drops the prefetch built-in here as dead code.
    asm volatile("prefetcht0 %0" : : "m"(slot));
    if constexpr (alignof(TSlot) < sizeof(TSlot)) asm volatile("prefetcht0 %0" : : "m"(*last));
#elif defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&slot);
    if constexpr (alignof(TSlot) < sizeof(TSlot)) __builtin_prefetch(last);
#else
    (void)slot;
    (void)last;
#endif
  }

 private:
  static constexpr bool kMarkedByValue = std::is_pointer_v<V>;
  struct alignas(32) TMarkedSlot {
    value_type Entry{};
    bool Used = false;
  };
  struct TPointerSlot {
    value_type Entry{};  // a null pointer: the slot is free
  };
  using TSlot = std::conditional_t<kMarkedByValue, TPointerSlot, TMarkedSlot>;
  static_assert(!kMarkedByValue || sizeof(TSlot) == sizeof(TGUID) + sizeof(V));
  static bool Used(const TSlot& s) {
    if constexpr (kMarkedByValue)
      return s.Entry.second != nullptr;
    else
      return s.Used;
  }
  // Arrays of at least this many bytes are mapped rather than taken from the heap.
  static constexpr size_t kMappedFrom = size_t{2} << 20;
  // Arrays of at least this many bytes are first touched on threads.
  static constexpr size_t kTouchApartFrom = size_t{16} << 20;
  static constexpr size_t kTouchPieces = 8;

  // The slots for `count` entries: a power of two, at least twice as many.
  static constexpr size_t SlotsFor(size_t count) {
    size_t want = 16;
    while (want < 2 * count) want *= 2;
    return want;
  }

  TSlot* Slots = nullptr;  // Capacity of them, a power of two, at most half in use
  size_t Capacity = 0;
  size_t Count = 0;
  bool Frozen = false;

  static TSlot* Make(size_t n) {
    const size_t bytes = n * sizeof(TSlot);
    void* p = nullptr;
    if (bytes >= kMappedFrom) {
      p = MapBlock(bytes, false, true);
      if (p == nullptr) throw std::bad_alloc();
    } else {
      p = ::operator new(bytes, std::align_val_t{alignof(TSlot)});
    }
    TSlot* slots = static_cast<TSlot*>(p);
    auto init = [slots](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) new (&slots[i]) TSlot;
    };
    if (bytes < kTouchApartFrom) {
      init(0, n);
      return slots;
    }
    // The first touch of each huge page clears it: the slots of a large
    // table (tens of MB for a million objects) are made in kTouchPieces
    // pieces on threads at once; a piece whose thread cannot start is made
    // here. A power of two of slots splits into pieces of whole huge pages.
    const size_t per = n / kTouchPieces;
    try {
      RunPiecesOnThreads(kTouchPieces, [&init, per](size_t k) { init(k * per, (k + 1) * per); });
    } catch (...) {
      Release(slots, n);
      throw;
    }
    return slots;
  }
  // Slots are released without their destructors: a GUID and a V that
  // releases nothing (a pointer or a number).
  static_assert(std::is_trivially_destructible_v<V>);
  static void Release(TSlot* slots, size_t n) {
    if (slots == nullptr) return;
    const size_t bytes = n * sizeof(TSlot);
    if (bytes >= kMappedFrom)
      ReleaseBlock(reinterpret_cast<char*>(slots), bytes);
    else
      ::operator delete(static_cast<void*>(slots), std::align_val_t{alignof(TSlot)});
  }

  // The slot of guid, or the free slot where it would go.
  size_t Probe(const TGUID& guid) const {
    const size_t mask = Capacity - 1;
    size_t i = TGUIDHash{}(guid) & mask;
    while (Used(Slots[i]) && !(Slots[i].Entry.first == guid)) i = (i + 1) & mask;
    return i;
  }

  void Rehash(size_t capacity) {
    TSlot* old = Slots;
    const size_t oldCapacity = Capacity;
    Slots = Make(capacity);
    Capacity = capacity;
    Count = 0;
    for (size_t i = 0; i < oldCapacity; ++i)
      if (Used(old[i])) try_emplace(old[i].Entry.first, std::move(old[i].Entry.second));
    Release(old, oldCapacity);
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT
