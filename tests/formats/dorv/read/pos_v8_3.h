// The harness of the Dorv positional cases of 8.3 to 8.5 (frame, header,
// nodes, sheets, selections) that several section files share: the reads of
// a body and the node record.
#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v8_3 {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;

inline TReadResult Read83(std::string_view Body) {
  return ReadWith(ReaderOf(D83), TextLines("D8.3\r\nNETWORK\r\n" + std::string(Body)));
}
inline TReadResult Read84(std::string_view Body) {
  return ReadWith(ReaderOf(D84), TextLines("D8.4\r\nNETWORK\r\n" + std::string(Body)));
}
inline TReadResult Read85(std::string_view Body) {
  return ReadWith(ReaderOf(D85), TextLines("D8.5\r\nNETWORK\r\n" + std::string(Body)));
}

// The messages with every GUID masked: descriptions carry the new GUID the
// factory gave.
inline TStrings Masked(const TStringList& Errors) {
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  TStrings out;
  for (const std::string& e : Errors) out.push_back(std::regex_replace(e, kGuid, "{G}"));
  return out;
}

// A node "#1" of 25 fields; Flags are the six flag fields s_N_PE, s_PE_a,
// s_H1 to s_H4.
inline std::string NodeLine(const std::string& Nr, const std::string& Naam, const std::string& Flags = "1 0 0 1 0 1",
                     const std::string& GX = "5.5") {
  std::istringstream f(Flags);
  std::string a, b, h1, h2, h3, h4;
  f >> a >> b >> h1 >> h2 >> h3 >> h4;
  return "#1 " + Nr + " 45000 1 2 " + Naam + " Kort ID 10 F TN " + a + " " + b + " 0.5 1 2 3 200 " + h1 + " " + h2 +
         " " + h3 + " " + h4 + " " + GX + " 7 0.1 True\n";
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v8_3
