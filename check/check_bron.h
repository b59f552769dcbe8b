// Checks of the sources and rotating machines (network source, synchronous
// and asynchronous generators, asynchronous motors) and of the
// inverter-connected producers (battery, PV installation). The rows only one
// product has are its product steps (check/product_checks.h).
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Ranges of the source, then the lowest and highest factor of its profile
// within 0.5..1.5 (both tested, never repaired).
bool CheckNetvoeding(TNetvoeding* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Ranges of the generator and its type, the control of its Regeling and the
// voltage of its external earthing node.
bool CheckSynGen(TSynGen* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Ranges of the generator and its type, then the fit of the p-cos curve.
bool CheckAsynGen(TAsynGen* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Ranges of the motor and its type, then the fit of the p-cos-efficiency
// curve. A passing motor started by autotransformer is turned into one with a
// soft starter (noted in its Notitie).
bool CheckAsynMot(TAsynMot* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Ranges of the battery and its inverter; an inverter Unom of 0 takes the
// node's Unom in both modes.
bool CheckAccu(TAccu* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Ranges of the PV installation, its panels and its inverter; an inverter
// Unom of 0 takes the node's Unom in both modes.
bool CheckPV(TPV* Obj, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
