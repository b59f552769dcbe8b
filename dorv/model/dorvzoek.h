// Lookups and tests on a network that only the Dorv build has: GM types by
// number and name, profiles by GUID, the low-voltage test of a node and the
// switched-in test of an element.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// True when the node's Unom is at most 1 kV.
bool IsLSKnooppunt(const TKnooppunt& Knooppunt);

// True when any of the element's phase switches s_L1 to s_L3 is closed; the
// neutral switch does not count.
bool IsElementSwitchedIn(const TElement& Element);

// The first GM type of the network with that number; nil for number 0 and
// when none has it.
TGMType* FindGMTypeByNr(const TNetwerk& Netwerk, int32_t Nr);

// The first GM type of the network with that name ignoring ASCII case; nil
// for a blank name and when none has it.
TGMType* FindGMTypeByName(const TNetwerk& Netwerk, std::string_view Naam);

// The built-in default, midday and evening profiles when the GUID is theirs
// (in that order), else the first profile of the network with that GUID,
// deleted ones included; nil when none has it.
TPatroon* FindPatroonByGuid(const TNetwerk& Netwerk, const TGUID& Guid);

}  // namespace norvath::inline NORVATH_PRODUCT
