// The rows of the parked-reference resolution that only one product has: the
// Dorv build has none. Its nodes park no references, and a load resolves only
// its earthing node, a shared row.
#pragma once

#include <span>

#include "entry/parkedroles.h"

namespace norvath::inline NORVATH_PRODUCT::productroles {

inline std::span<const TGuidRole> KnooppuntGuidRoles() { return {}; }
inline std::span<const TGuidRole> BelastingGuidRoles() { return {}; }
inline std::span<const TNumberRole> KnooppuntNumberRoles() { return {}; }
inline std::span<const TNumberRole> BelastingNumberRoles() { return {}; }

inline void ResolveKnooppuntNumberSlots(const TNetwerkLeesIndexen& /*Indexen*/, TKnooppunt& /*K*/) {}
inline void ResolveBelastingNumberSlots(const TNetwerkLeesIndexen& /*Indexen*/, TBelasting& /*E*/) {}

}  // namespace norvath::inline NORVATH_PRODUCT::productroles
