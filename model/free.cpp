#include "model/free.h"

namespace norvath::inline NORVATH_PRODUCT {

// The network owns its objects through its lists (elements through their
// node), so deleting it releases each of them exactly once. Built-in
// behaviours, growths and profiles are only referred to and stay.
void FreeNetwerk(TNetwerk* Netwerk) { delete Netwerk; }

}  // namespace norvath::inline NORVATH_PRODUCT
