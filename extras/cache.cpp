/*
 * Copies small result records into and out of a map under one lock, so no caller holds a reference
 * into it.
 */
#include "extras/cache.h"

namespace norvath::inline NORVATH_PRODUCT {

bool TThreadSafeCache::TryGetValue(const std::string& Key, TCacheValue& Value) const {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  const auto found = FCache.find(Key);
  if (found == FCache.end()) {
    Value = TCacheValue{};
    return false;
  }
  // Copied before the lock goes, as another thread may replace the entry.
  Value = found->second;
  return true;
}

void TThreadSafeCache::AddOrUpdate(const std::string& Key, const TCacheValue& Value) {
  std::lock_guard<std::recursive_mutex> lock(FLock);
  FCache.insert_or_assign(Key, Value);
}

}  // namespace norvath::inline NORVATH_PRODUCT
