// What the positional layouts 8.12 to 8.14 cannot give of a network that the
// 8.15 layout gives, set to what their readers leave, so that dumps of the
// same network in the four layouts compare everything else. Used by the area
// tests (branches, elements, secondary objects) and the whole-network test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/data.h"
#include "postest.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// What 8.13 and 8.12 do not carry of the special transformer ST1: the control
// kind, the compounding at generation and the set-point curve. Copied from
// the 8.15 read.
inline void MaskSpecialControl(const TNetwerk& From, TNetwerk& To) {
  const auto* a = Named<TSpecialTrafo>(From.TakLijst, "ST1");
  auto* b = Named<TSpecialTrafo>(To.TakLijst, "ST1");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const TSpecialTrafoSpanningsRegeling& s = a->SpanningsRegeling;
  TSpecialTrafoSpanningsRegeling& t = b->SpanningsRegeling;
  t.InstellingSoort = s.InstellingSoort;
  t.Terugc = s.Terugc;
  t.Pmin = s.Pmin;
  t.Umin = s.Umin;
  t.Pmax = s.Pmax;
  t.Umax = s.Umax;
}

// The 8.15 element records with the values an older version cannot give set
// to what its reader leaves: the factory's, or no active filter in 8.12.
inline std::string MaskElements815(std::string Text, std::string_view Version) {
  if (Version == "814") return Text;
  Text = Replaced(Text, {
                            // Hub height, inverter current ratios.
                            {"1 10 1 0 80 W1", "1 10 1 0 30 W1"},
                            {"#2 1 1.1 '' ''", "#2 1 1 '' ''"},
                            {"#2 2 1.1 R", "#2 2 1 R"},
                        });
  if (Version == "813") return Text;
  Text = Replaced(Text, {
                            // The generator's isochronous control and rated
                            // power, the wind turbine's task and power.
                            {"1 0 1 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 ''", "1 0 0 u 0 0.95 0 1 0 2 4 0 0 0 4 0 0 ''"},
                            {"1 10 1 0 30 W1", "0 10 0 0 30 W1"},
                        });
  // The capacitor's active filter.
  const size_t filter = Text.find("\n#3 0 1 ");
  EXPECT_NE(filter, std::string::npos);
  if (filter != std::string::npos) Text.erase(filter + 1, Text.find('\n', filter + 1) - filter);
  return Text;
}

// The 8.15 secondary records with the values an older version cannot give set
// to what its reader leaves. Text without carriage returns.
inline std::string MaskSecundair815(const std::string& Text, std::string_view Version) {
  std::vector<std::pair<std::string, std::string>> masks = {
      // The output delay of the current-protection types.
      {"ST1k 400 0.02", "ST1k 400 0"},
      {"ST2k 400 0.02", "ST2k 400 0"},
      {"AT1k 100 0.02", "AT1k 100 0"},
      {"AT2k 100 0.02", "AT2k 100 0"},
      {"OTk 100 0.02", "OTk 100 0"},
  };
  // k2 to k4 of the differential protection.
  if (Version != "814")
    masks.push_back({"#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 0.5 0.5 0.5 1", "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 0 0 0 1"});
  if (Version == "812") {
    // The earth pick-up current of the distance protection; blocked
    // breakers without indexes; the transfer-trip breakers that 8.12
    // derives from the protection groups.
    masks.push_back({"#7 DTk 0.2", "#7 DTk 0"});
    masks.push_back({"#11 1 7 2", "#11 0 7 0"});
    masks.push_back({"#13 7", "#13 4 7 5"});
  }
  return Replaced(Text, masks);
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
