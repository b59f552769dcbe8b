/*
 * Decides whether a type record still lacks data of its own, which the completion steps in
 * typelib/alias.cpp check before they copy a library type over it. The tests only read the record,
 * and one field that fails makes it count as filled. Adding a field to a test therefore makes
 * fewer records eligible for completion.
 */
#include "typelib/comparetype.h"

#include <initializer_list>

#include "model/data.h"
#include "model/product_defaults.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// True when every value equals 0 (minus zero included; NaN is not 0).
bool AllZero(std::initializer_list<double> values) {
  for (double v : values)
    if (!(v == 0)) return false;
  return true;
}

// The same over a fixed array.
template <class A>
bool AllZeroArray(const A& values) {
  for (double v : values)
    if (!(v == 0)) return false;
  return true;
}

// True when every value is at most limit (NaN is not).
bool AllAtMost(std::initializer_list<double> values, double limit) {
  // Only the upper side is limited, so negative values pass.
  for (double v : values)
    if (!(v <= limit)) return false;
  return true;
}

}  // namespace

bool IsBlankKabeltype(const TKabeltype& Typ) {
  // The product constant decides whether these three fields count; where it is false, a record
  // with impedances alone is still blank.
  if (productdata::kBlankKabeltypeTestsImpedances && !AllZero({Typ.R, Typ.R0, Typ.X0})) return false;
  // Currents up to 1 count as not filled in: 1 passes, 1.5 does not.
  return AllZero({Typ.Unom, Typ.Prijs, Typ.C, Typ.C0, Typ.G1, Typ.G2, Typ.G3, Typ.Ik1s, Typ.TInom, Typ.TIk1s}) &&
         AllAtMost({Typ.Inom0, Typ.Inom1, Typ.Inom2, Typ.Inom3}, 1);
}

bool IsBlankTrafotype(const TTrafotype& Typ) {
  // The voltages are not tested, so a record holding only those stays blank.
  return Typ.Snom <= 0.001 &&
         AllZero({Typ.Uk, Typ.Pk, Typ.Pnul, Typ.R0, Typ.Z0, Typ.Inul, Typ.Ik2s, Typ.Tapgrootte}) &&
         Typ.Tapmin == 0 && Typ.Tapnom == 0 && Typ.Tapmax == 0;
}

bool IsBlankSmoorSpoelType(const TSmoorSpoelType& Typ) {
  return AllZero({Typ.R, Typ.X, Typ.R0, Typ.X0, Typ.R2, Typ.X2, Typ.Inom, Typ.Ik2s});
}

bool IsBlankRailType(const TRailType& Typ) { return AllZero({Typ.Inom, Typ.Ikdynamisch, Typ.Ikthermisch}); }

bool IsBlankVermogenSchakelaarType(const TVermogenSchakelaarType& Typ) {
  return AllZero({Typ.Unom, Typ.Inom, Typ.Schakeltijd, Typ.Ikmaak, Typ.Ikbreek, Typ.Ikdynamisch,
                  Typ.Ikthermisch, Typ.Tthermisch});
}

bool IsBlankLastSchakelaarType(const TLastSchakelaarType& Typ) {
  return AllZero({Typ.Unom, Typ.Inom, Typ.Ikmaak, Typ.Ikdynamisch, Typ.Ikthermisch, Typ.Tthermisch});
}

bool IsBlankSmeltveiligheidType(const TSmeltveiligheidType& Typ) {
  return Typ.Unom == 0 && AllZeroArray(Typ.I) && AllZeroArray(Typ.t);
}

bool IsBlankPatroonType(const TPatroonType& Typ) {
  // Any other Soort counts as real data, even with all factors 1.
  if (Typ.Soort != 250 && Typ.Soort != 300) return false;
  for (double v : Typ.f)
    if (!(v == 1)) return false;
  return true;
}

}  // namespace norvath::inline NORVATH_PRODUCT
