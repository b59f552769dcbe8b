// Check of a three-winding transformer with its own type record: the three
// nodes, the names, the ratings of the windings against each other and
// against their nodes, both tap changers, the clock numbers of the vector
// group, star-point earthing, the voltage control and its master transformer.
#pragma once

#include <string>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

bool CheckDwTrafo(TDwTrafo* DwTrafo, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
