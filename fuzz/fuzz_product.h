// What the fuzz targets need to know of the product they are built for (the
// product's core sets NORVATH_PRODUCT_KETMAR or NORVATH_PRODUCT_DORV): its
// namespace, the writable targets of its version registry (by save selector,
// as writer data and by the tag a host passes), and the file extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/common/kwwriter.h"
#include "formats/common/versions.h"
#include "product.h"

namespace norvath_fuzz {

namespace nv = norvath::NORVATH_PRODUCT;

struct TTarget {
  int32_t Selector;         // the save selector of SaveToVersion
  const nv::TKwTarget* Kw;  // the same target for composing in memory
  std::string Tag;          // the tag a host passes to ConvertNetworkFile
};

// Every target of the registry, newest first.
inline const std::vector<TTarget>& Targets() {
  static const std::vector<TTarget> targets = [] {
    std::vector<TTarget> t;
    const auto rows = nv::ProductVersionTables().Rows;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      if (row->Target != nullptr) t.push_back({row->Save.Selector, row->Target, std::string(row->Tag)});
    return t;
  }();
  return targets;
}

#if defined(NORVATH_PRODUCT_DORV)
inline constexpr const char* kExtension = ".dnf";
#else
inline constexpr const char* kExtension = ".knf";
#endif

}  // namespace norvath_fuzz
