// The harness of the Dorv positional branch and element cases of 8.3 to 8.5
// that both section files share: the network they read over and the message
// mask.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/patroon.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v8_3_tak {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

inline TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// A sheet and nodes 1 (10 kV), 2 (0.4 kV) and 3 (10 kV), drawn on sheet 1.
inline const std::string kNet =
    "[SHEET]\n#1 1 Blad 0 0 100 100\n[NODE]\n"
    "#1 1 45000 0 0 A S1 ID1 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 0 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 2 45000 0 0 B S2 ID2 0.4 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 200 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n"
    "#1 3 45000 0 0 C S3 ID3 10 F TN 1 0 0 0 0 0 0 1 1 1 1 0 0 0 False\n"
    "#9 1 400 0 11 255 5 1 0 0 10 Arial 0 False False 0 0 0 0 0 0 0\n";

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v8_3_tak
