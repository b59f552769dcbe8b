// A network as canonical text, for tests that compare whole models (one file
// read by two versions, or a file against the network built by hand): the
// network composed as a K9.12 file, with every GUID and every creation time
// masked, since those come from the clock and the GUID source. Ketmar tests
// only: the text is the Ketmar K9.12 writer's.
#pragma once

#include <regex>
#include <string>

#include "formats/common/kwwriter.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// Text with every GUID written as "{GUID}".
inline std::string MaskGuids(const std::string& Text) {
  static const std::regex kGuid("\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}");
  return std::regex_replace(Text, kGuid, "{GUID}");
}

inline std::string DumpNetwerk(const TNetwerk& N) {
  TFixedSeam Seam;  // the save date of [PROPERTIES]
  TSeamOverride Override(Seam);
  std::string Text;
  WriteKeywordNetwerk(N, false, TargetOf(K912), Text);
  static const std::regex kCreation("CreationTime:[^ \\r\\n]*");
  return std::regex_replace(MaskGuids(Text), kCreation, "CreationTime:*");
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
