// Checks of the loads, transformer loads, shunt capacitors and coils,
// earthing transformers and wind turbines.
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

bool CheckBelasting(TBelasting* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckTrafoBel(TTrafoBel* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckCondensator(TCondensator* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckSpoel(TSpoel* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckNultrafo(TNultrafo* Obj, std::string& Msg, bool Repair, bool NoPrefix);
bool CheckWindturbine(TWindturbine* Obj, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
