// The writer entries of the Dorv keyword targets.
#pragma once

#include <string>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;

namespace saveD87 {
bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, bool Verify);
}
namespace saveD88 {
bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, bool Verify);
}
// D8.9, D8.11 and D8.12, chosen by the tag (DorvTargetOfTag).
namespace saveD8X {
bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, const std::string& VersionTag, bool Verify);
bool NeedsVersion812(const TNetwerk& Netwerk);
}  // namespace saveD8X

}  // namespace norvath::inline NORVATH_PRODUCT
