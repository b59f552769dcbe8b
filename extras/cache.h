// A dictionary from text keys to small result records that several threads
// may use at once. One exclusive, reentrant lock guards both the lookups and
// the updates, so every call runs alone. Keys compare exactly (case matters);
// entries are never removed and there is no size limit.
//
// Not the date-time managers of model/cache.h; the Linux builds only.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TCacheValue {
  double Result = 0;
  bool Error = false;
};

class TThreadSafeCache {
 public:
  TThreadSafeCache() = default;
  TThreadSafeCache(const TThreadSafeCache&) = delete;
  TThreadSafeCache& operator=(const TThreadSafeCache&) = delete;

  // True and the stored value when the key is present; false and a zeroed
  // value otherwise.
  bool TryGetValue(const std::string& Key, TCacheValue& Value) const;
  // Stores the value, replacing one stored under the key before.
  void AddOrUpdate(const std::string& Key, const TCacheValue& Value);

 private:
  std::unordered_map<std::string, TCacheValue> FCache;
  mutable std::recursive_mutex FLock;
};

}  // namespace norvath::inline NORVATH_PRODUCT
