// The fields of the Dorv node that the Ketmar node does not have: earthing,
// the further conductors H1 to H4, the risk flag and the per-conductor
// calculation bookkeeping. Included by model/data_knoop.h.
#pragma once

#include <cstdint>
#include <string>

#include "model/geleider.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fields of TKnooppunt.
struct TKnooppuntDelta {
  std::string Aardingsconfiguratie;
  bool s_N_PE = false;  // switch between neutral and protective earth
  bool s_PE_a = false;  // switch between protective earth and earth
  double Ra = 0;        // earth resistance
  int8_t k_H1 = 0;
  int8_t k_H2 = 0;
  int8_t k_H3 = 0;
  int8_t k_H4 = 0;
  bool s_H1 = false;
  bool s_H2 = false;
  bool s_H3 = false;
  bool s_H4 = false;
  bool Risico = false;
  TDorvGeleiderSetArray DorvFasen;
  TDorvGeleiderBooleanArray DorvEiland;
  TDorvGeleiderBooleanArray DorvTrace;
  TDorvGeleiderIntegerArray DorvGroep;
  int32_t Rekenstatus = 0;
};

// Fields of TKnooppuntPresentatie: the Dorv presentation has no own fields.
struct TKnooppuntPresentatieDelta {};

}  // namespace norvath::inline NORVATH_PRODUCT
