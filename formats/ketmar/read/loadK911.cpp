// Reader of Ketmar file version 9.11: the keyword-reader core with this
// version's record.
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK911 {

namespace {
constexpr TKwReadVersion kVersion{22, 911, "K9.11", "K9.11A"};
}

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& /*Warnings*/,
                 uint8_t& Failed, void* Hook, uint8_t Option) {
  ReadKeywordNetwerk(Lines, Netwerk, Errors, Failed, Hook, Option, kVersion);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK911
