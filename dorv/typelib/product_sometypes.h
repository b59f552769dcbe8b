// The Dorv values of the built-in cable types beyond the shared table: the
// conductor-level impedances and ratings of the nine low-voltage cables (the
// further-conductor values only for the three with four further conductors).
// Included by typelib/sometypes.cpp.
#pragma once

#include <array>
#include <cstddef>

#include "model/data.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT::productdata {

// Phase, earth and between-conductor values, in the order of the rows below.
inline constexpr std::array<double TKabeltype::*, 12> kGeleiderVelden = {
    &TKabeltype::r_g,  &TKabeltype::x_g, &TKabeltype::r_gg_n, &TKabeltype::x_gg_n, &TKabeltype::r_gg_t,
    &TKabeltype::x_gg_t, &TKabeltype::r_a, &TKabeltype::x_a,    &TKabeltype::r_ga,   &TKabeltype::x_ga,
    &TKabeltype::Inom_a, &TKabeltype::Ik1s_a};

// The first nine cable types of the shared table.
// clang-format off
inline constexpr std::array<std::array<double, 12>, 9> kKabelGeleiders = {{
    {12, 0.9622, 0.0495, 0.8679, 0.0494, 0.8458, 10, 0.8438, 0.0495, 0.8383, 6, 0.2},
    {7.4698, 0.9622, 0.0495, 0.8679, 0.0494, 0.8458, 6.781, 0.8438, 0.0495, 0.8383, 10, 0.35},
    {4.6899, 0.9425, 0.0495, 0.8435, 0.0494, 0.8318, 4.3151, 0.8265, 0.0495, 0.8279, 16, 0.6},
    {3.1313, 0.9282, 0.0495, 0.8435, 0.0493, 0.8218, 2.9093, 0.818, 0.0495, 0.8191, 24, 0.85},
    {1.8789, 0.9055, 0.0495, 0.8271, 0.0492, 0.8054, 1.7736, 0.805, 0.0495, 0.8064, 40, 1.4},
    {1.2007, 0.8892, 0.0496, 0.8143, 0.049, 0.7926, 1.1328, 0.7899, 0.0495, 0.7912, 62, 2.3},
    {0.6904, 0.8639, 0.0497, 0.7885, 0.0489, 0.7665, 0.7426, 0.7551, 0.0495, 0.7559, 100, 3},
    {0.3693, 0.8413, 0.0499, 0.7695, 0.0485, 0.7475, 0.5446, 0.7402, 0.0495, 0.7409, 150, 4.2},
    {0.2554, 0.827, 0.0501, 0.7582, 0.048, 0.7365, 0.396, 0.7302, 0.0495, 0.731, 200, 6},
}};
// clang-format on

// Further-conductor values, in the order of the rows below.
inline constexpr std::array<double TKabeltype::*, 14> kHGeleiderVelden = {
    &TKabeltype::r_h,    &TKabeltype::x_h,    &TKabeltype::r_gh_n, &TKabeltype::x_gh_n, &TKabeltype::r_gh_t,
    &TKabeltype::x_gh_t, &TKabeltype::r_hh_n, &TKabeltype::x_hh_n, &TKabeltype::r_hh_t, &TKabeltype::x_hh_t,
    &TKabeltype::r_ha,   &TKabeltype::x_ha,   &TKabeltype::Inom_h, &TKabeltype::Ik1s_h};

// The cable types 7 to 9 (the "VVMvKhsas/Alk 4*6" cables).
inline constexpr size_t kEersteKabelMetHGeleiders = 6;
// clang-format off
inline constexpr std::array<std::array<double, 14>, 3> kKabelHGeleiders = {{
    {2.9411, 0.9259, 0.0504, 0.8042, 0.0486, 0.7556, 0.049, 0.76, 0.0479, 0.7384, 0.0495, 0.7559, 52, 1.05},
    {2.9435, 0.9256, 0.0512, 0.7916, 0.048, 0.7402, 0.0485, 0.7469, 0.0468, 0.7254, 0.0495, 0.7409, 52, 1.05},
    {2.9469, 0.9247, 0.0523, 0.7796, 0.0471, 0.7288, 0.0478, 0.735, 0.0452, 0.7137, 0.0495, 0.731, 52, 1.05},
}};
// clang-format on

// Sets the Dorv values of the built-in cable type at Index of the shared
// table; the types from the tenth on keep them at 0.
inline void SetBuiltinKabeltypeDelta(size_t Index, TKabeltype& Typ) {
  if (Index >= kKabelGeleiders.size()) return;
  for (size_t k = 0; k < kGeleiderVelden.size(); ++k) Typ.*kGeleiderVelden[k] = kKabelGeleiders[Index][k];
  Typ.Nul = 1;
  if (Index < kEersteKabelMetHGeleiders) return;
  const std::array<double, 14>& h = kKabelHGeleiders[Index - kEersteKabelMetHGeleiders];
  for (size_t k = 0; k < kHGeleiderVelden.size(); ++k) Typ.*kHGeleiderVelden[k] = h[k];
}

}  // namespace norvath::inline NORVATH_PRODUCT::productdata
