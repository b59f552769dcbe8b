// The network a Dorv positional test read, as a D8.12 file with every GUID
// and creation time masked and without the note line each read adds to a
// battery: two reads of one network compare equal whatever GUIDs and clock
// the factories used and however often it was read. The GM types are
// numbered first, as a save does: the copies of built-in GM types a read
// makes have no number yet.
#pragma once

#include <regex>
#include <string>

#include "formats/common/kwwriter.h"
#include "formats/dorv/write/dwsections.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

inline std::string Dump(TNetwerk& N) {
  TFixedSeam seam;
  TSeamOverride over(seam);
  RenumberGMTypes(N);
  std::string text;
  WriteKeywordNetwerk(N, false, TargetOf(D812), text);
  static const std::regex kGuid("\\{[0-9A-Fa-f-]{36}\\}");
  static const std::regex kCreation("CreationTime:[^ \\r\\n]*");
  return WithoutInverterUnomNotes(
      std::regex_replace(std::regex_replace(text, kGuid, "{G}"), kCreation, "CreationTime:*"));
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
