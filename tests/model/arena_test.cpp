#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/arena.h"
#include "model/data.h"
#include "model/netwerk.h"

using namespace norvath;

namespace {

struct TProbe : TObject {
  std::vector<int> Items;
  std::string Text;
  int Value = 0;
};

struct TLargeProbe : TObject {
  char Bytes[20u << 20] = {};
};

// A block's share of an object, its bytes never touched.
struct TBlockProbe : TObject {
  char Bytes[(2u << 20) - 64];
  std::string Text;
};

// A probe of Value taken from In.
void MakeProbe(std::vector<TOwned<TProbe>>& Probes, TModelArena& In, int Value) {
  TArenaScope scope(&In);
  Probes.push_back(std::make_unique<TProbe>());
  Probes.back()->Value = Value;
}

}  // namespace

// Objects from an arena keep their values across many blocks, run their
// members' destructors when released (the leak checker of the sanitizer
// build sees a vector that was never freed) and mix with heap objects.
TEST(ModelArena, ObjectsSpanningBlocksKeepTheirValuesAndReleaseTheirMembers) {
  TModelArena arena;
  std::vector<TOwned<TProbe>> probes;
  auto heap = std::make_unique<TProbe>();  // made before the scope: from the heap
  {
    TArenaScope scope(&arena);
    for (int i = 0; i < 200000; ++i) {
      auto p = std::make_unique<TProbe>();
      p->Value = i;
      p->Items.assign(3, i);
      p->Text = std::string(40, 'x');
      probes.push_back(std::move(p));
    }
    auto large = std::make_unique<TLargeProbe>();  // larger than a block's share: from the heap
    large->Bytes[sizeof(large->Bytes) - 1] = 1;
    EXPECT_EQ(large->Bytes[sizeof(large->Bytes) - 1], 1);
    heap.reset();  // a heap object released while a scope is active goes back to the heap
  }
  EXPECT_GT(arena.MappedBytes(), size_t{200000} * sizeof(TProbe));
  for (int i = 0; i < 200000; i += 9973) {
    EXPECT_EQ(probes[static_cast<size_t>(i)]->Value, i);
    EXPECT_EQ(probes[static_cast<size_t>(i)]->Items.back(), i);
  }
  probes.clear();  // released after the scope ended, still before the arena
}

// What is made during a pause, and the process-wide built-ins first used
// inside a scope, come from the heap and outlive the arena.
TEST(ModelArena, PausedObjectsAndBuiltInsOutliveTheArena) {
  TOwned<TProbe> kept;
  TGedrag* builtIn = nullptr;
  {
    TModelArena arena;
    TArenaScope scope(&arena);
    TNetwerk* netwerk = CreateNetwerk();
    builtIn = DefaultGedrag();
    {
      TArenaPause pause;
      kept = std::make_unique<TProbe>();
      kept->Items.assign(1000, 7);
    }
    FreeNetwerk(netwerk);
  }
  EXPECT_EQ(kept->Items[999], 7);
  EXPECT_EQ(builtIn->Nr, DefaultGedrag()->Nr);
  EXPECT_EQ(builtIn, DefaultGedrag());
}

// Told that its objects come from a small input, an arena takes one block of
// about the input's model size and prepares none ahead (no helper thread);
// for a larger input, or once its first block is taken, nothing changes.
TEST(ModelArena, ASmallInputTakesOneBlockOfItsSizeAndNoneAhead) {
  const struct {
    size_t Input;
    bool TakenBefore;
    size_t Mapped;  // after the first object
  } cases[] = {
      {0, false, size_t{64} << 10},
      {1000, false, size_t{64} << 10},
      {10000, false, size_t{320} << 10},
      {100000, false, size_t{3136} << 10},
      {TModelArena::SmallInput - 1, false, size_t{8} << 20},  // the largest block
      // As an arena told nothing: a first block of 1 MB and the next one of
      // 2 MB prepared ahead.
      {TModelArena::SmallInput, false, size_t{3} << 20},
      {1000, true, size_t{3} << 20},
  };
  for (const auto& c : cases) {
    TModelArena::DropSpareBlock();  // a block kept from before would be taken instead
    TModelArena arena;
    TArenaScope scope(&arena);
    std::vector<TOwned<TProbe>> probes;
    if (c.TakenBefore) probes.push_back(std::make_unique<TProbe>());
    arena.ExpectInput(c.Input);
    probes.push_back(std::make_unique<TProbe>());
    EXPECT_EQ(arena.MappedBytes(), c.Mapped) << c.Input;
  }
}

// The block an arena prepared ahead goes to its first child, which fills it
// before it maps one of its own; the arena maps a fresh block when it needs
// one, and later children start without a block.
TEST(ModelArena, TheFirstChildTakesTheBlockPreparedAhead) {
  TModelArena::DropSpareBlock();  // a block kept from before would be taken instead
  TModelArena arena;
  std::vector<TOwned<TProbe>> probes;
  auto make = [&probes](TModelArena& in, int value) { MakeProbe(probes, in, value); };
  make(arena, -1);
  ASSERT_EQ(arena.MappedBytes(), size_t{3} << 20);  // the first block of 1 MB, the next of 2 MB prepared
  TModelArena& first = arena.NewChild();
  EXPECT_EQ(first.MappedBytes(), size_t{2} << 20);
  EXPECT_EQ(arena.MappedBytes(), size_t{3} << 20);
  const size_t fit = (size_t{2} << 20) / (sizeof(TProbe) + 64);
  for (size_t i = 0; i < fit; ++i) make(first, static_cast<int>(i));
  EXPECT_EQ(first.MappedBytes(), size_t{2} << 20);
  TModelArena& second = arena.NewChild();
  EXPECT_EQ(second.MappedBytes(), 0u);
  make(second, -2);
  EXPECT_EQ(second.MappedBytes(), size_t{1} << 20);
  const size_t before = arena.MappedBytes();
  while (arena.MappedBytes() == before) make(arena, -3);  // the first block full: the arena maps another
  EXPECT_EQ(probes[0]->Value, -1);
  EXPECT_EQ(probes[fit]->Value, static_cast<int>(fit - 1));
  EXPECT_EQ(probes[fit + 1]->Value, -2);
  probes.clear();
}

// A child whose part is read gives back the pages past its last object, of
// the block it took from its parent too; its objects keep their values, and
// an object taken later still finds room.
TEST(ModelArena, AChildGivesBackThePagesItDidNotUse) {
  TModelArena::DropSpareBlock();
  TModelArena arena;
  std::vector<TOwned<TProbe>> probes;
  auto make = [&probes](TModelArena& in, int value) { MakeProbe(probes, in, value); };
  make(arena, -1);
  TModelArena& child = arena.NewChild();
  ASSERT_EQ(child.MappedBytes(), size_t{2} << 20);  // the block prepared ahead
  for (int i = 0; i < 100; ++i) make(child, i);
  child.GiveBackUnused();
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t used = 100 * ((sizeof(TProbe) + 16 + 15) & ~size_t{15});
  EXPECT_EQ(child.MappedBytes(), (used + page - 1) / page * page);
  make(child, 100);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(probes[static_cast<size_t>(i) + 1]->Value, i);
  probes.clear();
}

// Children that map a large model between them (the sections read on
// threads) go back to the system on threads of their own when the arena
// goes; the objects of each were released before, from any thread, and
// every child is released once (the sanitizer builds see a race or a
// second release).
TEST(ModelArena, LargeChildrenAreReleasedOnThreads) {
  TModelArena arena;
  std::vector<TOwned<TBlockProbe>> probes;
  for (int c = 0; c < 11; ++c) {
    TModelArena& child = arena.NewChild();
    TArenaScope scope(&child);
    for (int i = 0; i < 13; ++i) {
      probes.push_back(TOwned<TBlockProbe>(new TBlockProbe));  // default-initialized: no page touched
      probes.back()->Text = std::string(100, static_cast<char>('a' + c));
    }
  }
  EXPECT_GE(arena.MappedBytes(), size_t{256} << 20);
  EXPECT_EQ(probes[13 * 10]->Text[99], 'k');
  probes.clear();
}

// A going arena keeps one block for the next arena, which takes it when it is
// large enough, and takes it zeroed where the one before wrote: objects that
// leave members uninitialized see what a fresh block gives them. A block too
// small for the next arena stays kept and a fresh one is mapped.
TEST(ModelArena, TheNextArenaTakesTheKeptBlockZeroed) {
  constexpr size_t kUsed = 3000;
  const struct {
    size_t FirstInput, SecondInput;
    bool Taken;
    size_t Mapped;  // by the second arena after its first allocation
  } cases[] = {
      {1000, 1000, true, size_t{64} << 10},
      {10000, 1000, true, size_t{320} << 10},  // a larger block serves too
      {1000, 10000, false, size_t{320} << 10},
      {100000, 1000, false, size_t{64} << 10},  // over 2 MB: released, not kept
  };
  for (const auto& c : cases) {
    TModelArena::DropSpareBlock();
    char* first = nullptr;
    {
      TModelArena arena;
      arena.ExpectInput(c.FirstInput);
      first = static_cast<char*>(arena.Allocate(kUsed));
      std::memset(first, 0x5A, kUsed);
    }
    TModelArena arena;
    arena.ExpectInput(c.SecondInput);
    const char* second = static_cast<const char*>(arena.Allocate(kUsed));
    EXPECT_EQ(second == first, c.Taken) << c.FirstInput << " then " << c.SecondInput;
    EXPECT_EQ(arena.MappedBytes(), c.Mapped) << c.FirstInput << " then " << c.SecondInput;
    EXPECT_EQ(std::count(second, second + kUsed, 0), static_cast<std::ptrdiff_t>(kUsed));
  }
  TModelArena::DropSpareBlock();
}
