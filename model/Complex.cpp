/*
 * Computes complex arithmetic straight from the parts, each operator returning a new value without
 * shared state, with real-operand overloads that skip the zero imaginary part.
 */
#include "model/Complex.h"

namespace norvath::inline NORVATH_PRODUCT {

TComplex operator-(const TComplex& a) { return {-a.re, -a.im}; }
TComplex operator+(const TComplex& a, const TComplex& b) { return {a.re + b.re, a.im + b.im}; }
TComplex operator+(double x, const TComplex& a) { return {x + a.re, a.im}; }
TComplex operator+(const TComplex& a, double x) { return {a.re + x, a.im}; }
TComplex operator-(const TComplex& a, const TComplex& b) { return {a.re - b.re, a.im - b.im}; }
// The imaginary part is negated, not subtracted from 0, so +0 becomes -0.
TComplex operator-(double x, const TComplex& a) { return {x - a.re, -a.im}; }
TComplex operator-(const TComplex& a, double x) { return {a.re - x, a.im}; }
TComplex operator*(const TComplex& a, const TComplex& b) {
  return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}
TComplex operator*(double x, const TComplex& a) { return {x * a.re, x * a.im}; }
TComplex operator*(const TComplex& a, double x) { return {a.re * x, a.im * x}; }
TComplex operator/(const TComplex& a, const TComplex& b) {
  // Multiplying by b's conjugate makes the divisor real: (1+2i)/(3+4i) has d = 25 and gives
  // 0.44+0.08i.
  const double d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
TComplex operator/(double x, const TComplex& a) {
  // Scales a's conjugate by one shared quotient: 10/(3+4i) has t = 0.4 and gives 1.2-1.6i.
  const double t = x / (a.re * a.re + a.im * a.im);
  return {a.re * t, -a.im * t};
}
TComplex operator/(const TComplex& a, double x) { return {a.re / x, a.im / x}; }

}  // namespace norvath::inline NORVATH_PRODUCT
