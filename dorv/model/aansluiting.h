// Factories and release of the customer connections, which only the Dorv
// build has: a connection on a node, and a group of identical connections
// spread along a cable.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {

// A new three-phase connection on the node (may be nil), set up as every new
// element, with its own connection-cable type, lamp type and inverter
// efficiency curves; nothing behind the meter is present yet.
TOwned<TAansluiting> CreateAansluiting(TKnooppunt* knoop);

// A new group of one connection, 50 m from the cable's first end. Its dummy
// node carries the cable's voltage (of the first node, else the second) and
// name, has its neutral earthed, and like the connection on it the empty GUID
// and creation time 0. The group is not added to the cable; kabel may be nil.
TOwned<TKabelAansluiting> CreateKabelAansluiting(TKabel* kabel);

// Release of objects that no list owns (nil does nothing): everything the
// object owns goes with it, for a group its connection and dummy node.
void FreeAansluiting(TAansluiting* aansluiting);
void FreeKabelAansluiting(TKabelAansluiting* kabelAansluiting);
// Releases every group of the list and leaves the list empty.
void FreeKabelAansluitingen(TOwnedList<TKabelAansluiting>& lijst);

}  // namespace norvath::inline NORVATH_PRODUCT
