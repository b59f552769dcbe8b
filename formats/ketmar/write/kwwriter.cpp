// Placeholder: the keyword-writer core is not built yet.
#include "formats/ketmar/write/kwwriter.h"

namespace norvath::inline NORVATH_PRODUCT {

const TKwTarget KwTarget910{910, "K9.10", false};
const TKwTarget KwTarget911{911, "K9.11", false};
const TKwTarget KwTarget912{912, "K9.12", true};

bool SaveKeywordNetwerk(TNetwerk&, bool, const std::string&, bool, const TKwTarget&) { return false; }

}  // namespace norvath::inline NORVATH_PRODUCT
