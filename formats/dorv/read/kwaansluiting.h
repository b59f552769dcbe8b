// The customer connections of the Dorv keyword files, read in two places with
// the same records: as elements of their own in [HOME] (ReadHomeSection in
// kwsections.h) and along a cable after "#CableConnections" in [CABLE].
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/common/kwreader.h"
#include "formats/dorv/versions.h"

namespace norvath::inline NORVATH_PRODUCT {

// The place of the kept connection protection name in R.GeneralTexts, after
// the eight protection names of a cable's "#General".
inline constexpr size_t kConnectionProtectionNameText = 8;

// The connection records of a cable: "#CableConnections" starts a group on
// the cable (its dummy node and connection), the other connection records
// fill the connection of the cable's last group and are passed over before
// the cable's first group. False for any other tag. A bad value sets Bad,
// the cable's flag, so it drops the whole cable.
bool ReadCableConnectionRecord(TKwReader& R, std::string_view Tag, TKabel& Kabel, bool& Bad);

}  // namespace norvath::inline NORVATH_PRODUCT
