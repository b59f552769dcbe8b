// The Windows bodies of platform/os.h.
#include <windows.h>
#include <bcrypt.h>

#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/os.h"

namespace norvath::inline NORVATH_PRODUCT {

TDateTime SystemNowUtc() {
  FILETIME ft;
  ::GetSystemTimeAsFileTime(&ft);
  // 100-ns ticks since 1 January 1601, made whole milliseconds since
  // 1 January 1970 so that the value is computed as on the other platforms;
  // 25569 days lie between 30 December 1899 and 1 January 1970.
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const int64_t ms = static_cast<int64_t>(ticks / 10000) - INT64_C(11644473600000);
  return 25569.0 + static_cast<double>(ms) / 86400000.0;
}

uint64_t EntropySeed() {
  uint64_t seed = 0;
  if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&seed), sizeof seed,
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    // No random source: the time and the process still differ between runs.
    FILETIME ft;
    ::GetSystemTimeAsFileTime(&ft);
    seed = ((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime) ^
           (static_cast<uint64_t>(::GetCurrentProcessId()) << 40);
  }
  return seed;
}

uint64_t ProcessNumber() { return ::GetCurrentProcessId(); }

void RunAroundFork(void (*)(), void (*)(), void (*)()) {}

TCancellationHeldOff::TCancellationHeldOff() noexcept = default;
TCancellationHeldOff::~TCancellationHeldOff() = default;

namespace {

size_t PageSize() {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwPageSize;
}

}  // namespace

char* MapBlock(size_t size, bool touch, bool /*hugePages*/) {
  // Committed pages of VirtualAlloc are zeroed; its blocks are aligned on
  // 64 KB. Large pages need a privilege a normal user lacks, so none are asked.
  void* p = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (p == nullptr) return nullptr;
  char* base = static_cast<char*>(p);
  if (touch) {
    const size_t page = PageSize();
    for (size_t off = 0; off < size; off += page) static_cast<volatile char*>(base)[off] = 0;
  }
  return base;
}

void ReleaseBlock(char* base, size_t /*size*/) { ::VirtualFree(base, 0, MEM_RELEASE); }

// The pages go back decommitted; the block stays reserved whole until
// ReleaseBlock releases it.
size_t ShrinkBlock(char* base, size_t size, size_t keep) {
  const size_t page = PageSize();
  const size_t kept = keep > page ? (keep + page - 1) / page * page : page;
  if (kept >= size || !::VirtualFree(base + kept, size - kept, MEM_DECOMMIT)) return size;
  return kept;
}

char* DiscardBlockPages(char* from, char* to) {
  const uintptr_t page = PageSize();
  const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
  const uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(page - 1);
  if (last <= first) return from;
  // Decommitted pages stay reserved until ReleaseBlock frees the block.
  if (!::VirtualFree(reinterpret_cast<void*>(first), last - first, MEM_DECOMMIT)) return from;
  return reinterpret_cast<char*>(last);
}

// Windows limits what a process commits, not its address space.
size_t AddressSpaceLimit() { return SIZE_MAX; }

size_t AddressSpaceInUse() { return 0; }

size_t CallingThreadStackBytes() { return 0; }

// The C++ runtime's threads: on Windows the heap is the process's, not one
// per thread, and a thread's stack is the program's default reservation.
bool StartOsThread(void (*Entry)(void*) noexcept, void* Arg, TOsThread& Thread) noexcept {
  Thread.Entry = Entry;
  Thread.Arg = Arg;
  try {
    Thread.Handle = reinterpret_cast<uintptr_t>(new std::thread(Entry, Arg));
    return true;
  } catch (...) {
    return false;
  }
}

void JoinOsThread(TOsThread& Thread) noexcept {
  auto* t = reinterpret_cast<std::thread*>(Thread.Handle);
  t->join();
  delete t;
  Thread.Handle = 0;
}

}  // namespace norvath::inline NORVATH_PRODUCT
