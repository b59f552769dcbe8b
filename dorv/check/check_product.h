// The checks of what only Dorv networks hold: customer connections with their
// helpers, and GM types. Included by check/check.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "check/checkutils.h"
#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A value of exactly 0 passes; any other goes through CheckIntRangeOrClamp.
bool CheckNonZeroIntRangeOrClamp(int32_t& Value, int32_t Min, int32_t Max, std::string_view Label, std::string& Msg,
                                 bool Repair, std::string& Note);

// A GM item's type: nil appends "GM-type niet toegekend; " and fails, also in
// repair mode (there is no type to fall back on).
bool CheckGMTypeAssigned(const TGMType* GMType, std::string& Msg);

// A customer connection at a low-voltage node: its texts, cable and
// protection types, and every part behind the meter whose flag is set, each
// part only when all before it passed. With NoPrefix the failure texts are
// appended to what Msg holds (the cable check puts its description in front).
bool CheckAansluiting(TAansluiting* Obj, std::string& Msg, bool Repair, bool NoPrefix);

// A GM type's name is not blank; repair gives a blank name a random
// six-digit name. The message names the type as it was.
bool CheckGMType(TGMType* GMType, std::string& Msg, bool Repair, bool NoPrefix);

}  // namespace norvath::inline NORVATH_PRODUCT
