// The few services of the operating system the portable units use: the UTC
// clock, an entropy seed, the process number, the routines run around a fork
// and whole memory blocks. One
// body per operating system (os_posix.cpp, os_win.cpp).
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

// A block of fresh zeroed memory of `size` bytes, aligned on 2 MB where the
// system allows; when `hugePages`, huge pages are asked for (fewer misses of
// the address cache on random access, but each first touch clears 2 MB); when
// `touch`, every page is written once so it exists before it is needed.
// Nil when no memory is to be had. Released with ReleaseBlock.
char* MapBlock(size_t size, bool touch, bool hugePages);
void ReleaseBlock(char* base, size_t size);

// Gives the whole pages between `from` and `to` (addresses inside one block
// of MapBlock) back to the system before the block is released: nothing may
// read or write them again (an access faults), and the block is still
// released whole with ReleaseBlock. Returns where the pages given back end:
// `from` when the range holds no whole page or the system keeps them.
char* DiscardBlockPages(char* from, char* to);

}  // namespace norvath::inline NORVATH_PRODUCT
