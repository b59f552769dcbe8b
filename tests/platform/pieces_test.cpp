/*
 * Tests cutting lists into index ranges and running numbered pieces on threads. The cutting test
 * compares list, from and to triples in order; the running tests count calls per piece in atomics,
 * since pieces may run at once, and read them after the call returns.
 */
#include "platform/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvath::inline NORVATH_PRODUCT {
namespace {

TEST(Pieces, ListsAreCutInOrderIntoStretchesOfAboutOneSize) {
  struct TCase {
    std::vector<size_t> Sizes;
    size_t Pieces;
    std::vector<std::vector<size_t>> Expected;  // list, from, to
  };
  // Expected lengths equal the total over the pieces asked for, rounded up: 7 over 2 gives 4,
  // leaving 3. No range crosses lists, empty lists give none, and zero pieces acts as one.
  const TCase cases[] = {
      {{10, 0, 5}, 3, {{0, 0, 5}, {0, 5, 10}, {2, 0, 5}}},
      {{7}, 2, {{0, 0, 4}, {0, 4, 7}}},
      {{0, 0}, 8, {}},
      {{3, 1}, 8, {{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {1, 0, 1}}},
      {{4}, 0, {{0, 0, 4}}},
  };
  for (const TCase& c : cases) {
    std::vector<std::vector<size_t>> got;
    for (const TListPiece& p : CutListsIntoPieces(c.Sizes, c.Pieces)) got.push_back({p.List, p.From, p.To});
    EXPECT_EQ(got, c.Expected) << c.Sizes.size() << " lists in " << c.Pieces;
  }
}

// Every piece runs, also behind one that raises; the error raised again is
// that of the first raising piece by number, whichever thread ran it first.
TEST(Pieces, EveryPieceRunsAndTheFirstErrorByPieceIsRaised) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{9}}) {
    std::vector<std::atomic<int>> ran(count);
    RunPiecesOnThreads(count, [&](size_t i) { ++ran[i]; });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(ran[i].load(), 1) << count << " " << i;
  }
  const std::vector<size_t> raising[] = {{0}, {8}, {3, 7}, {7, 3}};
  for (const std::vector<size_t>& raise : raising) {
    std::vector<std::atomic<int>> ran(9);
    // Stays empty if nothing is raised, so the comparison below fails then too.
    std::string what;
    try {
      RunPiecesOnThreads(9, [&](size_t i) {
        ++ran[i];
        for (const size_t r : raise)
          if (r == i) throw std::runtime_error(std::to_string(i));
      });
    } catch (const std::runtime_error& e) {
      what = e.what();
    }
    // Starts above the last index, 8; the minimum makes {3, 7} and {7, 3} both expect "3".
    size_t first = 9;
    for (const size_t r : raise) first = std::min(first, r);
    EXPECT_EQ(what, std::to_string(first));
    for (size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i].load(), 1) << i;
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
