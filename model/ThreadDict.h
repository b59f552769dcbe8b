// A dictionary guarded by a multi-reader, single-writer lock, so that several
// threads may look entries up while one thread changes them. Every operation
// holds the lock for the whole of its work; the lock is released on every way
// out, exceptions included. The dictionary never frees a value: values that
// are object references stay the business of whoever owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/kernel.h"
#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

// A key added twice, or a key that is not there where one must be.
class EListError : public ENorvathError {
 public:
  explicit EListError(const std::string& message) : ENorvathError(message) {}
};

inline constexpr const char* SDuplicateItem = "Duplicates not allowed";
inline constexpr const char* SItemNotFound = "Item not found";

template <class K, class V>
class TThreadDict : public TObject {
 public:
  using TDictionary = std::unordered_map<K, V>;
  using const_iterator = typename TDictionary::const_iterator;

  // Walks the live dictionary; the caller must keep writers away meanwhile.
  struct TEnumerator {
    const_iterator First;
    const_iterator Last;
    const_iterator begin() const { return First; }
    const_iterator end() const { return Last; }
  };

  explicit TThreadDict(int32_t capacity = 0) : FDict(std::make_unique<TDictionary>()) {
    if (capacity > 0) FDict->reserve(static_cast<size_t>(capacity));
  }

  TThreadDict(const TThreadDict&) = delete;
  TThreadDict& operator=(const TThreadDict&) = delete;

  // Frees the entries under the write lock; the lock itself goes last.
  ~TThreadDict() override {
    std::unique_lock lock(FLock);
    FDict.reset();
  }

  void Add(const K& key, const V& value) {
    std::unique_lock lock(FLock);
    if (!FDict->try_emplace(key, value).second) throw EListError(SDuplicateItem);
  }

  void Remove(const K& key) {
    std::unique_lock lock(FLock);
    FDict->erase(key);
  }

  bool TryRemove(const K& key) {
    std::unique_lock lock(FLock);
    return FDict->erase(key) > 0;
  }

  void Clear() {
    std::unique_lock lock(FLock);
    FDict->clear();
  }

  void SetValue(const K& key, const V& value) {
    std::unique_lock lock(FLock);
    auto it = FDict->find(key);
    if (it == FDict->end()) throw EListError(SItemNotFound);
    it->second = value;
  }

  bool TrySetValue(const K& key, const V& value) {
    std::unique_lock lock(FLock);
    auto it = FDict->find(key);
    if (it == FDict->end()) return false;
    it->second = value;
    return true;
  }

  // Adds only when the key is absent; the test and the change are one step.
  bool LockedCheckedAdd(const K& key, const V& value) {
    std::unique_lock lock(FLock);
    return FDict->try_emplace(key, value).second;
  }

  bool TryGetValue(const K& key, V& value) const {
    std::shared_lock lock(FLock);
    auto it = FDict->find(key);
    if (it == FDict->end()) return false;
    value = it->second;
    return true;
  }

  bool ContainsKey(const K& key) const {
    std::shared_lock lock(FLock);
    return FDict->find(key) != FDict->end();
  }

  bool ContainsValue(const V& value) const {
    std::shared_lock lock(FLock);
    for (const auto& entry : *FDict) {
      if (entry.second == value) return true;
    }
    return false;
  }

  int32_t Count() const {
    std::shared_lock lock(FLock);
    return static_cast<int32_t>(FDict->size());
  }

  // A copy of every entry in a new, unguarded dictionary the caller owns.
  TDictionary ItemsCopy() const {
    std::shared_lock lock(FLock);
    return *FDict;
  }

  std::vector<K> Keys() const {
    std::shared_lock lock(FLock);
    std::vector<K> keys;
    keys.reserve(FDict->size());
    for (const auto& entry : *FDict) keys.push_back(entry.first);
    return keys;
  }

  std::vector<V> Values() const {
    std::shared_lock lock(FLock);
    std::vector<V> values;
    values.reserve(FDict->size());
    for (const auto& entry : *FDict) values.push_back(entry.second);
    return values;
  }

  // The lock covers the creation of the enumerator only, not the walk.
  TEnumerator GetEnumerator() const {
    std::shared_lock lock(FLock);
    return TEnumerator{FDict->cbegin(), FDict->cend()};
  }

 private:
  std::unique_ptr<TDictionary> FDict;
  mutable std::shared_mutex FLock;
};

}  // namespace norvath::inline NORVATH_PRODUCT
