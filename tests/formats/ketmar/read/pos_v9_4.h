// The harness of the Ketmar positional 9.4 and 9.5 cases that the branch and
// group section files share: nodes and branch heads as record lines, a body
// read as either version, and its messages with the factories' GUIDs masked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "netdump.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v9_4 {

using TStrings = std::vector<std::string>;

inline TReadResult Read(bool V95, std::string_view Body) {
  return ReadWith(V95 ? ReaderOf(K95) : ReaderOf(K94),
                  TextLines(std::string(V95 ? "K9.5" : "K9.4") + "\nNETWORK\n" + std::string(Body)));
}

// The messages with the GUIDs the factories gave masked.
inline TStrings MaskedGuids(const TStringList& Errors) {
  TStrings out;
  for (const std::string& e : Errors) out.push_back(testing::MaskGuids(e));
  return out;
}

inline std::string Node(int Nr, const std::string& Unom, int X) {
  std::string line = "#1 " + std::to_string(Nr) + " 45000 0 0 0 N" + std::to_string(Nr) + " '' '' " + Unom + " 1 '' ''";
  for (int i = 0; i < 19; ++i) line += " 0";
  return line + "\n#9 1 " + std::to_string(X) + " 0 1 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

// Nodes 1 and 2 at 10 kV, 3 and 4 at 0.4 kV, 5 at 3 kV, all drawn on sheet 1.
inline const std::string kNodes = "[NODE]\n" + Node(1, "10", 0) + Node(2, "10", 200) + Node(3, "0.4", 400) +
                                  Node(4, "0.4", 600) + Node(5, "3", 800);

// The twenty fields of a branch head.
inline std::string Head(const std::string& Nr, int A, int B) {
  return "#1 " + Nr + " 45000 0 0 0 " + std::to_string(A) + " " + std::to_string(B) +
         " Tak 1 1 '' '' 0 '' '' 0 0 0 0 0";
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v9_4
