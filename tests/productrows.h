// The product of a test binary: a case table whose expectations differ by
// product holds a row (or a value) per product, and each binary takes its own.
#pragma once

namespace norvath::testrows {

enum TProduct { Ketmar, Dorv };
#if defined(NORVATH_PRODUCT_DORV)
inline constexpr TProduct kProduct = Dorv;
#else
inline constexpr TProduct kProduct = Ketmar;
#endif

// The value of this binary's product.
template <class T>
constexpr T ByProduct(T ketmar, T dorv) {
  return kProduct == Dorv ? dorv : ketmar;
}

}  // namespace norvath::testrows
