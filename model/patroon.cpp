#include "model/patroon.h"

#include <cstdlib>

namespace norvath::inline NORVATH_PRODUCT {

void GetPatroonTypeMinMax(const TPatroonType& Type, double& Min, double& Max) {
  using TFactors = decltype(Type.f);
  const int soort = Type.Soort;
  // The number of plain factors: 864 for the kind -865, 288 for -289, and 168
  // for -180 and -220, whose factors 169 on (12 or 52 of them) scale those 168.
  int count;
  switch (soort) {
    case -865: count = 864; break;
    case -289: count = 288; break;
    case -180: case -220: count = 168; break;
    default: count = std::abs(soort); break;
  }
  if (count > TFactors::High) throw ERangeError();

  if (soort == 0) {
    Min = 1;
    Max = 1;
  } else {
    Min = Type.f[1];
    Max = Type.f[1];
  }
  for (int i = 1; i <= count; ++i) {
    if (Type.f[i] < Min) Min = Type.f[i];
    if (Type.f[i] > Max) Max = Type.f[i];
  }
  if (soort == -180 || soort == -220) {
    const double a = Min;
    const double b = Max;
    for (int i = 169; i <= -soort; ++i) {
      if (a * Type.f[i] < Min) Min = a * Type.f[i];
      if (b * Type.f[i] > Max) Max = b * Type.f[i];
    }
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
