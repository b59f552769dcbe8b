// Number-based reading support of the positional file versions.
#pragma once

#include "model/data.h"

namespace norvath::inline NORVATH_PRODUCT {}  // namespace norvath::inline NORVATH_PRODUCT
