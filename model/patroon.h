// Profile types: the range of a profile type's factors, by which the
// post-load checks test the profile values of profiles and sources.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Sets Min and Max to the lowest and highest factor of the profile type: 1 and
// 1 for Soort 0; for Soort -180 and -220 the week values scaled by the month or
// week factors behind them. A Soort whose factor count exceeds the 3456
// factors a type holds raises ERangeError.
void GetPatroonTypeMinMax(const TPatroonType& Type, double& Min, double& Max);

}  // namespace norvath::inline NORVATH_PRODUCT
