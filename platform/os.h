// The few services of the operating system the portable units use: the UTC
// clock, an entropy seed, the process number, the routines run around a fork,
// whole memory blocks and threads. One body per operating system
// (os_posix.cpp, os_win.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// The current time in UTC as days since 30 December 1899 (no time zone is read).
TDateTime SystemNowUtc();

// 64 bits from the operating system's random source.
uint64_t EntropySeed();

// The number of this process.
uint64_t ProcessNumber();

// Registers three routines around a fork of the process: Prepare runs in the
// parent before it, Parent in the parent after it, Child first thing in the
// new process (pthread_atfork; Windows forks no processes, nothing is
// registered there). For state that a parent and the children it forks must
// not share.
void RunAroundFork(void (*Prepare)(), void (*Parent)(), void (*Child)());

// Holds off the cancellation of the calling thread (pthread_cancel) while it
// lives, and gives the thread its earlier state back when it goes: a cancel
// that comes meanwhile acts at the caller's next cancellation point, after
// the call. A cancel acting inside the library would unwind its frames, and
// the runtime linked into the library ends the process on such an unwind (as
// does any noexcept frame it meets). Windows threads are not cancelled:
// nothing is done there.
class TCancellationHeldOff {
 public:
  TCancellationHeldOff() noexcept;
  ~TCancellationHeldOff();
  TCancellationHeldOff(const TCancellationHeldOff&) = delete;
  TCancellationHeldOff& operator=(const TCancellationHeldOff&) = delete;

 private:
  int previous_ = 0;
};

// A block of fresh zeroed memory of `size` bytes, aligned on 2 MB where the
// system allows; when `hugePages`, huge pages are asked for (fewer misses of
// the address cache on random access, but each first touch clears 2 MB); when
// `touch`, every page is written once so it exists before it is needed.
// Nil when no memory is to be had. Released with ReleaseBlock.
char* MapBlock(size_t size, bool touch, bool hugePages);
void ReleaseBlock(char* base, size_t size);

// Gives the pages of a block of MapBlock past its first `keep` bytes back to
// the system, address space and all; returns the block's size from then on
// (at least a page), for ReleaseBlock and for what may still be used of it.
// The block's size unchanged when the system keeps them.
size_t ShrinkBlock(char* base, size_t size, size_t keep);

// Gives the whole pages between `from` and `to` (addresses inside one block
// of MapBlock) back to the system before the block is released: nothing may
// read or write them again (an access faults), and the block is still
// released whole with ReleaseBlock. Returns where the pages given back end:
// `from` when the range holds no whole page or the system keeps them.
char* DiscardBlockPages(char* from, char* to);

// The bytes of address space the process may map at most (on Linux the
// host's RLIMIT_AS, ulimit -v); SIZE_MAX without a limit.
size_t AddressSpaceLimit();

// The bytes of address space the process has mapped now, whoever mapped
// them (on Linux its size in /proc/self/statm, what a limit of the address
// space counts), read without the heap; 0 where the system will not say or
// has no such limit.
size_t AddressSpaceInUse();

// The address space the stack of the calling thread takes: a thread of the
// host has its whole stack mapped from its start (8 MB as the C library
// makes them); the process's first thread, whose stack grows as it is used,
// and a thread that will not say, count none.
size_t CallingThreadStackBytes();

// A thread the library starts (platform/threads.h starts them): Entry(Arg)
// runs on it. On Linux its stack is kThreadStackBytes, far below the usual
// 8 MB of address space: the library's threads recurse nowhere and were
// measured to use at most 12 KB, and it starts with the host's signals
// blocked (all but those the system sends to the thread that caused them),
// so that a signal sent to the process runs on a thread of the host's. On
// Windows its stack is the reservation the program's header gives every
// thread (1 MB as the linkers set it).
struct TOsThread {
  uintptr_t Handle = 0;
  void (*Entry)(void*) noexcept = nullptr;
  void* Arg = nullptr;
};
inline constexpr size_t kThreadStackBytes = size_t{256} << 10;

// Starts the thread; false when none can be had. The TOsThread stays where
// it is until JoinOsThread has waited for the thread's end.
bool StartOsThread(void (*Entry)(void*) noexcept, void* Arg, TOsThread& Thread) noexcept;
void JoinOsThread(TOsThread& Thread) noexcept;

}  // namespace norvath::inline NORVATH_PRODUCT
