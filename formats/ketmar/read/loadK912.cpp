// Reader of Ketmar file version 9.12: the keyword-reader core with this
// version's record.
#include "formats/ketmar/read/kwreader.h"
#include "formats/ketmar/read/readers.h"

namespace norvath::inline NORVATH_PRODUCT::loadK912 {

namespace {
constexpr TKwReadVersion kVersion{23, 912, "K9.12", "K9.12A"};
}

void ReadNetwerk(const TTextLines& Lines, TNetwerk& Netwerk, TStringList& Errors, TStringList& /*Warnings*/,
                 uint8_t& Failed, void* Hook, uint8_t Option) {
  ReadKeywordNetwerk(Lines, Netwerk, Errors, Failed, Hook, Option, kVersion);
}

}  // namespace norvath::inline NORVATH_PRODUCT::loadK912
