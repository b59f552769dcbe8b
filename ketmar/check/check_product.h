// The checks of the element kinds only Ketmar networks hold: transformer
// loads, shunt coils, wind turbines, synchronous motors and generic
// generators. Included by check/check.h.
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

bool CheckTrafoBel(TTrafoBel* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckSpoel(TSpoel* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckWindturbine(TWindturbine* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// As CheckSynGen for the motor; a type efficiency of 0 is read as 96.
bool CheckSynMot(TSynMot* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// Texts, Ik/Inom, profile and the times of day of the contract's capacity
// restrictions.
bool CheckOpwekker(TOpwekker* Obj, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
