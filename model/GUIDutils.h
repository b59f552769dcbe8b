// Repair of empty and repeated GUIDs before a network is written.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// Gives every load behaviour, growth, profile, network object, sheet and rail
// system of the network whose GUID is empty or already taken (by the
// built-ins or by an object met earlier in the walk) a new GUID. Nodes,
// elements, branches, three-winding transformers, secondary objects and
// frames record their old GUID in a last particulars line "voorheen={...}".
// A second call changes nothing.
void MakeGUIDsUnique(TNetwerk* Netwerk);

}  // namespace norvath::inline NORVATH_PRODUCT
