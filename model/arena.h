// Model memory by network: the objects of one conversion come from large
// blocks the conversion owns instead of one heap allocation each.
//
// The root class of the model (`TObject`, kernel.h) has a class-level
// allocation function. While a `TArenaScope` is active on a thread, every
// model object created on that thread is taken from the scope's arena by
// bumping a pointer; elsewhere it comes from the ordinary heap. Each object
// carries a small header saying where it came from, so `delete` (and thus
// `TOwned`, an owning list, a release routine) works on either kind from any
// thread: a heap object goes back to the heap, an arena object only runs its
// destructor (members with heap memory of their own, strings and vectors,
// release it as always) and its bytes go when the arena goes.
//
// The arena fills one block while a helper thread maps the next one and
// touches its pages, so the reader does not pay for first touches of fresh
// memory. The arena joins that thread before it returns its blocks; it must
// outlive every object taken from it. Told that the objects come from a
// small input (ExpectInput), it takes one block of about the input's model
// size instead and starts no helper: a thread and a block touched ahead
// would cost such a read more than the first touches they save.
//
// Process-wide state (the built-ins, the options, the built-in types) is
// built under a `TArenaPause` (kernel.h), so it never lands in a conversion's
// arena.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/kernel.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

class TModelArena {
 public:
  TModelArena() = default;
  TModelArena(const TModelArena&) = delete;
  TModelArena& operator=(const TModelArena&) = delete;
  ~TModelArena();

  // `bytes` aligned on 16; raises std::bad_alloc when no memory is left.
  void* Allocate(size_t bytes);

  // The objects to come are read from an input of `bytes` bytes. Below
  // SmallInput, and before the first block is taken, that block is sized
  // after the input and no block is prepared ahead; otherwise nothing
  // changes.
  static constexpr size_t SmallInput = size_t{1} << 20;
  void ExpectInput(size_t bytes);

  // Bytes of the blocks mapped so far (the prepared next block and the
  // children's blocks included).
  size_t MappedBytes() const;

  // A going arena keeps one of its blocks of up to 2 MB for the next arena
  // of the process (the first touch of fresh pages costs a small conversion
  // much of its time); this releases that block.
  static void DropSpareBlock();

  // The arena takes no more objects for now (a child whose part is read):
  // the block prepared ahead, and the pages of the current block past its
  // last object, go back to the system, so that the arena keeps the address
  // space its objects take. Objects taken later come from a fresh block.
  void GiveBackUnused();

  // A further arena that this one owns and releases with its own blocks, for
  // a thread that builds objects of the same conversion (an arena serves one
  // thread at a time); it takes this arena's block prepared ahead, if any, as
  // its first. Called by the thread that owns this arena.
  TModelArena& NewChild();

 private:
  struct TBlock {
    char* Base = nullptr;
    size_t Size = 0;
  };
  void NextBlock(size_t atLeast);
  void StartPreparing(size_t size);
  TBlock TakePrepared();
  // Gives the blocks back (to the system, one perhaps kept as the spare) once
  // the helper is joined; frees no heap memory, so that threads without heaps
  // of their own release the children's blocks.
  void ReleaseBlocks();

  std::vector<TBlock> Blocks;
  std::vector<std::unique_ptr<TModelArena>> Children;
  bool PrepareAhead = true;  // the next block mapped and touched on a helper thread
  char* Next = nullptr;
  char* End = nullptr;
  size_t NextSize = 0;  // 0 before the first block: the default first size
  TThread Helper;
  TBlock Prepared;
};

// The arena of this thread's scope; nil without one (or in a pause).
TModelArena* CurrentArena();

}  // namespace norvath::inline NORVATH_PRODUCT
