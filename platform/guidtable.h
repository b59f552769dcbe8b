// An open-addressing table keyed by GUID. Networks hold up to millions of
// objects, each entered and looked up by GUID, so the entries live in one
// array instead of a node per entry. A found entry is valid until the next
// insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/guid.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

template <class V>
class TGuidTable {
 public:
  using value_type = std::pair<TGUID, V>;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  // Room for `count` entries without growing.
  void reserve(size_t count) {
    size_t want = 16;
    while (want < 2 * count) want *= 2;
    if (want > Slots.size()) Rehash(want);
  }
  size_t size() const { return Count; }
  bool empty() const { return Count == 0; }

  iterator end() { return nullptr; }
  const_iterator end() const { return nullptr; }
  iterator find(const TGUID& guid) { return const_cast<iterator>(std::as_const(*this).find(guid)); }
  const_iterator find(const TGUID& guid) const {
    if (Slots.empty()) return nullptr;
    const size_t i = Probe(guid);
    return Used[i] ? &Slots[i] : nullptr;
  }
  bool contains(const TGUID& guid) const { return find(guid) != nullptr; }
  size_t count(const TGUID& guid) const { return contains(guid) ? 1 : 0; }
  // The value under guid; std::out_of_range when there is none.
  const V& at(const TGUID& guid) const {
    const_iterator it = find(guid);
    if (it == nullptr) throw std::out_of_range("GUID not in the table");
    return it->second;
  }

  // Enters the value unless the GUID is there; the entry and whether it was entered.
  std::pair<iterator, bool> try_emplace(const TGUID& guid, V value) {
    if (2 * (Count + 1) > Slots.size()) Rehash(Slots.empty() ? 16 : 2 * Slots.size());
    const size_t i = Probe(guid);
    if (Used[i]) return {&Slots[i], false};
    Slots[i] = {guid, std::move(value)};
    Used[i] = 1;
    ++Count;
    return {&Slots[i], true};
  }
  void insert_or_assign(const TGUID& guid, V value) {
    auto [it, entered] = try_emplace(guid, value);
    if (!entered) it->second = std::move(value);
  }

 private:
  std::vector<value_type> Slots;  // a power of two of them, at most half in use
  std::vector<uint8_t> Used;
  size_t Count = 0;

  // The slot of guid, or the free slot where it would go.
  size_t Probe(const TGUID& guid) const {
    const size_t mask = Slots.size() - 1;
    size_t i = TGUIDHash{}(guid) & mask;
    while (Used[i] && !(Slots[i].first == guid)) i = (i + 1) & mask;
    return i;
  }

  void Rehash(size_t size) {
    std::vector<value_type> oldSlots(size);
    std::vector<uint8_t> oldUsed(size, 0);
    oldSlots.swap(Slots);
    oldUsed.swap(Used);
    Count = 0;
    for (size_t i = 0; i < oldSlots.size(); ++i)
      if (oldUsed[i]) try_emplace(oldSlots[i].first, std::move(oldSlots[i].second));
  }
};

}  // namespace norvath::inline NORVATH_PRODUCT
