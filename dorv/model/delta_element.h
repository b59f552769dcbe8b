// The element fields only the Dorv build has: the phase switches and the
// per-conductor bookkeeping of every element, the source's voltage band and
// short-circuit flag, single-phase machines, batteries and PV, and the load's
// behaviour kind and per-phase powers. Included by model/data_element.h.
#pragma once

#include <cstdint>

#include "model/geleider.h"
#include "model/kernel.h"

namespace norvath::inline NORVATH_PRODUCT {

// Fields of TElement: whether the element is connected to L1, L2, L3 and the
// neutral, and the per-conductor bookkeeping.
struct TElementDelta {
  bool s_L1 = false;
  bool s_L2 = false;
  bool s_L3 = false;
  bool s_N = false;
  TDorvGeleiderSetArray DorvFasen;
  TDorvGeleiderBooleanArray DorvEiland;
  TDorvGeleiderBooleanArray DorvTrace;
  TDorvGeleiderIntegerArray DorvGroep;
};

struct TElementPresentatieDelta {};

// Fields of TNetvoeding (with the shared Uref and Sk2nom).
struct TNetvoedingDelta {
  double Umin = 0;
  double Umax = 0;
  bool Sk2Meenemen = false;  // whether the short-circuit power counts
};

// Fields of TAsynMot.
struct TAsynMotDelta {
  int8_t Fase = 0;  // the phase of a single-phase motor
  double InschakelFrequentie = 0;
};

// Fields of TBelasting: the behaviour kind and the powers per phase and phase
// pair.
struct TBelastingDelta : TFaseVermogens {
  TBelastingGedragSoort GedragSoort = bgI;
  double InschakelFrequentie = 0;
};

// Fields of TAccu and TPV: single-phase installations and their phase.
struct TEenfasigDelta {
  bool Eenfasig = false;
  int8_t Fase = 0;
};
using TAccuDelta = TEenfasigDelta;
using TPVDelta = TEenfasigDelta;

}  // namespace norvath::inline NORVATH_PRODUCT
