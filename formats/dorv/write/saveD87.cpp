// Writer of Dorv target 8.7: the keyword-writer core with this target's record.
#include "formats/dorv/write/dwsections.h"
#include "formats/dorv/write/writers.h"

namespace norvath::inline NORVATH_PRODUCT::saveD87 {

bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, bool Verify) {
  return SaveKeywordNetwerk(Netwerk, false, FileName, Verify, KwTargetD87);
}

}  // namespace norvath::inline NORVATH_PRODUCT::saveD87
