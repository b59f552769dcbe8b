// Writer of Ketmar target 9.10: the keyword-writer core with this target's record.
#include "formats/ketmar/write/kwtargets.h"
#include "formats/ketmar/write/writers.h"

namespace norvath::inline NORVATH_PRODUCT::saveK910 {

bool SaveNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify) {
  return SaveKeywordNetwerk(Netwerk, VariantFlag, FileName, Verify, KwTarget910);
}

}  // namespace norvath::inline NORVATH_PRODUCT::saveK910
