#include "platform/seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace norvath::inline NORVATH_PRODUCT {
namespace {

std::vector<int32_t> Draw(size_t Count, int32_t Range) {
  std::vector<int32_t> drawn;
  for (size_t i = 0; i < Count; ++i) drawn.push_back(Seam().Random(Range));
  return drawn;
}

// The system's random sequence goes back to a mark, so that work done again
// draws what it drew the first time, and goes on from there as before; a
// return to where it stands changes nothing.
TEST(Seam, TheRandomSequenceReturnsToAMark) {
  const uint64_t mark = Seam().RandomMark();
  const std::vector<int32_t> first = Draw(5, 900000);
  const std::vector<int32_t> then = Draw(3, 1000);
  const uint64_t end = Seam().RandomMark();
  EXPECT_NE(end, mark);
  Seam().RewindRandom(mark);
  EXPECT_EQ(Draw(5, 900000), first);
  EXPECT_EQ(Draw(3, 1000), then);
  EXPECT_EQ(Seam().RandomMark(), end);
  Seam().RewindRandom(end);
  const std::vector<int32_t> after = Draw(4, 900000);
  Seam().RewindRandom(end);
  EXPECT_EQ(Draw(4, 900000), after);
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
