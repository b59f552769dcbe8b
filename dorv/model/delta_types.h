// The type-record fields only the Dorv build has. Included by
// model/data_types.h.
#pragma once

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fields of TKabeltype: conductor-level impedances and ratings of a low-voltage
// cable with phase conductors, an earth conductor and further conductors H.
struct TKabeltypeDelta {
  double r_g = 0;  // phase conductor
  double x_g = 0;
  double r_gg_n = 0;  // between neighbouring phase conductors
  double x_gg_n = 0;
  double r_gg_t = 0;  // between opposite phase conductors
  double x_gg_t = 0;
  double r_a = 0;  // earth conductor
  double x_a = 0;
  double r_ga = 0;  // between a phase conductor and the earth conductor
  double x_ga = 0;
  double r_h = 0;  // further conductor H
  double x_h = 0;
  double r_gh_n = 0;  // between a phase conductor and a neighbouring H conductor
  double x_gh_n = 0;
  double r_gh_t = 0;  // the same for an opposite H conductor
  double x_gh_t = 0;
  double r_hh_n = 0;  // between neighbouring H conductors
  double x_hh_n = 0;
  double r_hh_t = 0;  // between opposite H conductors
  double x_hh_t = 0;
  double r_ha = 0;  // between an H conductor and the earth conductor
  double x_ha = 0;
  double Inom_a = 0;  // rated and one-second short-circuit current of the earth conductor
  double Ik1s_a = 0;
  double Inom_h = 0;  // the same of an H conductor
  double Ik1s_h = 0;
  double Nul = 0;  // phase-conductor resistance over neutral-conductor resistance
};

// Fields of TSpecialTrafotype: zero-sequence resistance and impedance at the
// minimum, nominal and maximum tap position, in three variants.
struct TSpecialTrafotypeDelta {
  double R0URomin = 0;
  double R0URonom = 0;
  double R0URomax = 0;
  double Z0URomin = 0;
  double Z0URonom = 0;
  double Z0URomax = 0;
  double R0URkmin = 0;
  double R0URknom = 0;
  double R0URkmax = 0;
  double Z0URkmin = 0;
  double Z0URknom = 0;
  double Z0URkmax = 0;
  double R0RUkmin = 0;
  double R0RUknom = 0;
  double R0RUkmax = 0;
  double Z0RUkmin = 0;
  double Z0RUknom = 0;
  double Z0RUkmax = 0;
};

// Fields of TAsynMotType.
struct TAsynMotTypeDelta {
  bool Eenfasig = false;  // single-phase motor
};

}  // namespace norvath::inline NORVATH_PRODUCT
