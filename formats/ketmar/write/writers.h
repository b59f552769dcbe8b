// The writer entries of the Ketmar keyword targets.
#pragma once

#include <string>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Declares one save function per target with the same signature, so the enclosing namespace alone
// selects the target. The network is taken by reference, so this forward declaration is enough
// here.
struct TNetwerk;

namespace saveK97 {
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}
namespace saveK98 {
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}
namespace saveK99 {
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}
namespace saveK910 {
// Forwards its arguments unchanged to SaveKeywordNetwerk with KwTarget910 and returns that result
// as its own.
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}
namespace saveK911 {
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}
namespace saveK912 {
bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify);
}

}  // namespace norvath::inline NORVATH_PRODUCT
