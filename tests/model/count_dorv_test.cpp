// The Dorv switched-in test in the shared element counting: any of the three
// phase switches, never the neutral one, whatever the element's closed flag.
#include <gtest/gtest.h>

#include <memory>

#include "model/count.h"
#include "model/data.h"

using namespace norvath;

namespace {

TEST(CountDorv, SwitchedInByAnyPhaseSwitch) {
  struct Row {
    bool l1, l2, l3, n, closed;
    bool switchedIn;
  };
  const Row rows[] = {
      {true, false, false, false, false, true},  {false, true, false, false, false, true},
      {false, false, true, false, false, true},  {false, false, false, true, true, false},
      {false, false, false, false, true, false}, {true, true, true, true, false, true},
  };
  for (const auto& row : rows) {
    TKnooppunt knoop;
    knoop.ForceUndeleted = true;
    auto e = std::make_unique<TBelasting>();
    e->ForceUndeleted = true;
    e->Knooppunt = &knoop;
    e->s_L1 = row.l1;
    e->s_L2 = row.l2;
    e->s_L3 = row.l3;
    e->s_N = row.n;
    e->_Closed = row.closed;
    knoop.ElementLijst.push_back(std::move(e));
    int32_t aantal = 0;
    int32_t selected = 0;
    int32_t closed = 0;
    CountKnooppuntElementen(&knoop, MakeSoortSet({Belasting}), aantal, selected, closed);
    EXPECT_EQ(aantal, 1);
    EXPECT_EQ(closed, row.switchedIn ? 1 : 0) << row.l1 << row.l2 << row.l3 << row.n << row.closed;
  }
}

}  // namespace
