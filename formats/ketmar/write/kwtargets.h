// The Ketmar keyword targets: their records for the keyword-writer core.
#pragma once

#include "formats/common/kwwriter.h"

namespace norvath::inline NORVATH_PRODUCT {

extern const TKwTarget KwTarget97;
extern const TKwTarget KwTarget98;
extern const TKwTarget KwTarget99;
extern const TKwTarget KwTarget910;
extern const TKwTarget KwTarget911;
extern const TKwTarget KwTarget912;

}  // namespace norvath::inline NORVATH_PRODUCT
