// What the fuzz targets need to know of the product they are built for (the
// product's core sets NORVATH_PRODUCT_KETMAR or NORVATH_PRODUCT_DORV): its
// namespace, the writable targets by save selector and as writer data, the
// tags a host may ask for, and the file extension.
#pragma once

#include <cstdint>

#include "product.h"

#if defined(NORVATH_PRODUCT_DORV)
#include "formats/dorv/write/dwsections.h"
#else
#include "formats/ketmar/write/kwtargets.h"
#endif

namespace norvath_fuzz {

namespace nv = norvath::NORVATH_PRODUCT;

struct TTarget {
  int32_t Selector;        // the save selector of SaveToVersion
  const nv::TKwTarget* Kw;  // the same target for composing in memory
  const char* Tag;          // the tag a host passes to ConvertNetworkFile
};

#if defined(NORVATH_PRODUCT_DORV)
// Selector -2 writes D8.9 as -3 does.
inline const TTarget kTargets[] = {{0, &nv::KwTargetD812, "D8.12"},
                                   {-1, &nv::KwTargetD811, "D8.11"},
                                   {-3, &nv::KwTargetD89, "D8.9"},
                                   {-4, &nv::KwTargetD88, "D8.8"},
                                   {-5, &nv::KwTargetD87, "D8.7"}};
inline constexpr const char* kExtension = ".dnf";
#else
inline const TTarget kTargets[] = {
    {0, &nv::KwTarget912, "K9.12"}, {-1, &nv::KwTarget911, "K9.11"}, {-2, &nv::KwTarget910, "K9.10"}};
inline constexpr const char* kExtension = ".knf";
#endif

}  // namespace norvath_fuzz
