// Model memory by network: blocks, the helper that prepares the next one, and
// the allocation functions of the model's root class.
#include "model/arena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

#include "model/kernel.h"
#include "platform/madeonce.h"
#include "platform/os.h"
#include "platform/pieces.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr size_t kHeader = 16;  // keeps the object aligned as the heap would
constexpr size_t kFirstBlock = size_t{1} << 20;
constexpr size_t kLargestBlock = size_t{8} << 20;
// Every block is a multiple of this; the first block of a small input is at
// least this.
constexpr size_t kSmallestBlock = size_t{64} << 10;
// Model bytes per input byte, a little more than the reads of small files
// take (up to about 30: their records leave most fields at defaults), so that
// a small input fits its first block; pages of it that are never used are
// never touched.
constexpr size_t kModelBytesPerInputByte = 32;
constexpr uint64_t kFromHeap = 0;
constexpr uint64_t kFromArena = 0x4172656e61ull;

thread_local TModelArena* tArena = nullptr;

// One block kept, once its arena is gone, for the next arena of the process:
// a small conversion spends more on mapping a fresh block and on the first
// touch of each of its pages than on the rest of its fixed cost. The bytes
// the arena used are zeroed when the block is taken again, so that it reads
// as freshly mapped memory. Only blocks up to kLargestSpare are kept, the
// larger one when two are offered.
constexpr size_t kLargestSpare = size_t{2} << 20;

class TSpareBlock;
TSpareBlock& Spare();

class TSpareBlock {
 public:
  // A fork takes the lock, so that the new process gets the block whole and
  // the lock free.
  TSpareBlock() { RunAroundFork(&LockForFork, &UnlockAfterFork, &UnlockAfterFork); }
  TSpareBlock(const TSpareBlock&) = delete;
  TSpareBlock& operator=(const TSpareBlock&) = delete;

  // The kept block when it has at least `size` bytes, zeroed where it was
  // used; nil otherwise.
  char* Take(size_t size, size_t& taken) {
    char* base = nullptr;
    size_t used = 0;
    {
      const std::lock_guard<std::mutex> lock(Lock);
      if (Base == nullptr || Size < size) return nullptr;
      base = std::exchange(Base, nullptr);
      taken = std::exchange(Size, 0);
      used = std::exchange(Used, 0);
    }
    std::memset(base, 0, used);
    return base;
  }

  // Keeps the block of `size` bytes whose first `used` bytes were written,
  // or releases it.
  void Offer(char* base, size_t size, size_t used) {
    if (size <= kLargestSpare) {
      const std::lock_guard<std::mutex> lock(Lock);
      if (Base == nullptr || Size < size) {
        std::swap(base, Base);
        std::swap(size, Size);
        Used = used;
      }
    }
    if (base != nullptr) ReleaseBlock(base, size);
  }

  void Drop() {
    char* base = nullptr;
    size_t size = 0;
    {
      const std::lock_guard<std::mutex> lock(Lock);
      base = std::exchange(Base, nullptr);
      size = std::exchange(Size, 0);
      Used = 0;
    }
    if (base != nullptr) ReleaseBlock(base, size);
  }

 private:
  static void LockForFork() { Spare().Lock.lock(); }
  static void UnlockAfterFork() { Spare().Lock.unlock(); }

  std::mutex Lock;
  char* Base = nullptr;
  size_t Size = 0;
  size_t Used = 0;
};

TSpareBlock& Spare() {
  static TNeverDestroyed<TSpareBlock> spare;
  return *spare;
}
const TMadeAtLoad kSpareMadeAtLoad(&Spare);

}  // namespace

void TModelArena::DropSpareBlock() { Spare().Drop(); }

// Children of at least this many mapped bytes together go back to the system
// on up to kReleaseThreads threads: the system frees the pages of a large
// model (a gigabyte and more for a million objects) at a cost that would
// otherwise end every large call on one thread.
constexpr size_t kReleaseApartFrom = size_t{256} << 20;
constexpr size_t kReleaseThreads = 8;

TModelArena::~TModelArena() {
  (void)Helper.Join();
  size_t shares = 1;
  if (Children.size() > 1) {
    size_t childBytes = 0;
    for (const auto& child : Children) childBytes += child->MappedBytes();
    if (childBytes >= kReleaseApartFrom) shares = std::min(kReleaseThreads, Children.size());
  }
  // Share K is every child from K on in steps of `shares`; share 0 goes here
  // after this arena's own blocks, and so do the shares of threads that could
  // not start. Releasing blocks raises nothing.
  RunPiecesOnThreads(shares, [this, shares](size_t k) {
    if (k == 0) ReleaseBlocks();
    for (size_t i = k; i < Children.size(); i += shares) Children[i]->ReleaseBlocks();
  });
}

void TModelArena::ReleaseBlocks() {
  if (Prepared.Base != nullptr) ReleaseBlock(Prepared.Base, Prepared.Size);
  Prepared = TBlock{};
  for (const TBlock& b : Blocks) {
    const bool current = &b == &Blocks.back();
    Spare().Offer(b.Base, b.Size, current ? static_cast<size_t>(Next - b.Base) : b.Size);
  }
  Blocks.clear();
  Next = End = nullptr;
}

void TModelArena::GiveBackUnused() {
  (void)Helper.Join();
  if (Prepared.Base != nullptr) ReleaseBlock(Prepared.Base, Prepared.Size);
  Prepared = TBlock{};
  if (Blocks.empty()) return;
  TBlock& b = Blocks.back();
  b.Size = ShrinkBlock(b.Base, b.Size, static_cast<size_t>(Next - b.Base));
  End = b.Base + b.Size;
}

size_t TModelArena::MappedBytes() const {
  size_t total = Prepared.Size;
  for (const TBlock& b : Blocks) total += b.Size;
  for (const auto& child : Children) total += child->MappedBytes();
  return total;
}

void TModelArena::StartPreparing(size_t size) {
  Prepared = TBlock{nullptr, size};
  if (!Helper.Start([this, size] { Prepared.Base = MapBlock(size, true, false); }))
    Prepared.Base = MapBlock(size, true, false);  // no thread to be had: prepare it here
}

TModelArena::TBlock TModelArena::TakePrepared() {
  (void)Helper.Join();
  TBlock b = Prepared;
  Prepared = TBlock{};
  return b;
}

void TModelArena::ExpectInput(size_t bytes) {
  if (bytes >= SmallInput || !Blocks.empty() || Prepared.Size != 0) return;
  NextSize = std::clamp((bytes * kModelBytesPerInputByte + kSmallestBlock - 1) & ~(kSmallestBlock - 1), kSmallestBlock,
                        kLargestBlock);
  PrepareAhead = false;
}

void TModelArena::NextBlock(size_t atLeast) {
  TBlock block;
  if (Blocks.empty() && Prepared.Size == 0) {
    if (NextSize == 0) NextSize = kFirstBlock;
  } else {
    block = TakePrepared();
  }
  if (block.Base == nullptr || block.Size < atLeast) {
    if (block.Base != nullptr) ReleaseBlock(block.Base, block.Size);
    const size_t size = std::max(NextSize, (atLeast + kSmallestBlock - 1) & ~(kSmallestBlock - 1));
    block.Base = Spare().Take(size, block.Size);
    if (block.Base == nullptr) block = TBlock{MapBlock(size, false, false), size};
    if (block.Base == nullptr) throw std::bad_alloc();
  }
  Blocks.push_back(block);
  Next = block.Base;
  End = block.Base + block.Size;
  NextSize = std::min(NextSize * 2, kLargestBlock);
  // The helper is a thread of the call: under a limit of the address space
  // that allows the call one thread, the next block is mapped when needed.
  if (PrepareAhead && ThreadsTheLimitAllows() > 1) StartPreparing(NextSize);
}

void* TModelArena::Allocate(size_t bytes) {
  if (static_cast<size_t>(End - Next) < bytes) NextBlock(bytes);
  void* p = Next;
  Next += bytes;
  return p;
}

TModelArena& TModelArena::NewChild() {
  Children.push_back(std::make_unique<TModelArena>());
  TModelArena& child = *Children.back();
  // A child fills only a part of what its parent does; blocks prepared ahead
  // for each would touch more memory than they save.
  child.PrepareAhead = false;
  // The block prepared for this arena would lie idle, touched, while the
  // children fill theirs: the first child takes it as its first block, and
  // this arena maps another when it needs one.
  if (Prepared.Size != 0) {
    const TBlock block = TakePrepared();
    if (block.Base != nullptr) {
      child.Blocks.push_back(block);
      child.Next = block.Base;
      child.End = block.Base + block.Size;
      child.NextSize = std::min(block.Size * 2, kLargestBlock);
    }
  }
  return child;
}

TModelArena* CurrentArena() { return tArena; }

TArenaScope::TArenaScope(TModelArena* arena) : Previous(tArena) { tArena = arena; }
TArenaScope::~TArenaScope() { tArena = Previous; }

// Objects larger than a quarter of the largest block stay on the heap.
void* TObject::operator new(size_t size) {
  const size_t bytes = (size + kHeader + 15) & ~size_t{15};
  if (bytes < size) throw std::bad_alloc();
  char* p;
  uint64_t from;
  if (tArena != nullptr && bytes <= kLargestBlock / 4) {
    p = static_cast<char*>(tArena->Allocate(bytes));
    from = kFromArena;
  } else {
    p = static_cast<char*>(::operator new(size + kHeader));
    from = kFromHeap;
  }
  *reinterpret_cast<uint64_t*>(p) = from;
  return p + kHeader;
}

void TObject::operator delete(void* ptr) noexcept {
  if (ptr == nullptr) return;
  char* p = static_cast<char*>(ptr) - kHeader;
  if (*reinterpret_cast<uint64_t*>(p) == kFromHeap) ::operator delete(p);
}

}  // namespace norvath::inline NORVATH_PRODUCT
