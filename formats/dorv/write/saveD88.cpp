// Writer of Dorv target 8.8: the keyword-writer core with this target's record.
#include "formats/dorv/write/dwsections.h"
#include "formats/dorv/write/writers.h"

namespace norvath::inline NORVATH_PRODUCT::saveD88 {

bool SaveNetwerk(TNetwerk& Netwerk, const std::string& FileName, bool Verify) {
  return SaveKeywordNetwerk(Netwerk, false, FileName, Verify, KwTargetD88);
}

}  // namespace norvath::inline NORVATH_PRODUCT::saveD88
