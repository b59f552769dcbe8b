// The complex-number value type of the model.
#pragma once

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TComplex {
  double re = 0;
  double im = 0;

  friend bool operator==(const TComplex&, const TComplex&) = default;
};

constexpr TComplex MakeComplex(double re, double im) { return TComplex{re, im}; }

inline constexpr TComplex ComplexZero{0, 0};
inline constexpr TComplex ComplexOne{1, 0};

// Arithmetic follows IEEE 754 throughout: a division by zero gives infinities
// or NaN and raises nothing.
TComplex operator-(const TComplex& a);
TComplex operator+(const TComplex& a, const TComplex& b);
TComplex operator+(double x, const TComplex& a);
TComplex operator+(const TComplex& a, double x);
TComplex operator-(const TComplex& a, const TComplex& b);
TComplex operator-(double x, const TComplex& a);
TComplex operator-(const TComplex& a, double x);
TComplex operator*(const TComplex& a, const TComplex& b);
TComplex operator*(double x, const TComplex& a);
TComplex operator*(const TComplex& a, double x);
TComplex operator/(const TComplex& a, const TComplex& b);
TComplex operator/(double x, const TComplex& a);
TComplex operator/(const TComplex& a, double x);

}  // namespace norvath::inline NORVATH_PRODUCT
