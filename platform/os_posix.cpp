#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "platform/files.h"
#include "platform/os.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {
constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t{2} << 20;

// The system's page size; 4 KB where it will not say.
size_t PageSize() {
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pageSize > 0 ? static_cast<size_t>(pageSize) : kPage;
}
}  // namespace

TDateTime SystemNowUtc() {
  using namespace std::chrono;
  // 25569 days lie between 30 December 1899 and 1 January 1970.
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return 25569.0 + static_cast<double>(ms) / 86400000.0;
}

uint64_t EntropySeed() {
  // The kernel's random source, through no descriptor (a device file opened
  // here could take a standard descriptor the host has closed) and without
  // waiting for a pool not filled yet at boot.
  uint64_t seed = 0;
  if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed)) return seed;
  // No random source: the time and the process still differ between runs.
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(now) ^ (ProcessNumber() << 40);
}

uint64_t ProcessNumber() { return static_cast<uint64_t>(::getpid()); }

// The C library drops the routines of a shared library when it is unloaded.
void RunAroundFork(void (*Prepare)(), void (*Parent)(), void (*Child)()) { ::pthread_atfork(Prepare, Parent, Child); }

TCancellationHeldOff::TCancellationHeldOff() noexcept { ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous_); }
TCancellationHeldOff::~TCancellationHeldOff() { ::pthread_setcancelstate(previous_, nullptr); }

char* MapBlock(size_t size, bool touch, bool hugePages) {
  const size_t mapped = size + kHugePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  char* raw = static_cast<char*>(p);
  char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + kHugePage - 1) & ~(kHugePage - 1));
  if (base > raw) munmap(raw, static_cast<size_t>(base - raw));
  char* tail = base + size;
  if (raw + mapped > tail) munmap(tail, static_cast<size_t>(raw + mapped - tail));
  if (hugePages) (void)madvise(base, size, MADV_HUGEPAGE);
  if (touch) {
    for (size_t off = 0; off < size; off += kPage) static_cast<volatile char*>(base)[off] = 0;
  }
  return base;
}

void ReleaseBlock(char* base, size_t size) { munmap(base, size); }

size_t ShrinkBlock(char* base, size_t size, size_t keep) {
  const size_t page = PageSize();
  const size_t kept = std::max((keep + page - 1) / page * page, page);
  if (kept >= size || munmap(base + kept, size - kept) != 0) return size;
  return kept;
}

size_t AddressSpaceLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return limit.rlim_cur < SIZE_MAX ? static_cast<size_t>(limit.rlim_cur) : SIZE_MAX;
}

size_t AddressSpaceInUse() {
  // The first field of statm is the process's size in pages. The file is
  // opened as the library opens every file, never as a standard descriptor,
  // and read into the stack.
  const int fd = OpenDescriptor("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  char text[96];
  ssize_t got = 0;
  do {
    got = ::read(fd, text, sizeof text);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return 0;
  size_t pages = 0;
  const auto parsed = std::from_chars(text, text + got, pages);
  if (parsed.ec != std::errc() || pages > SIZE_MAX / PageSize()) return 0;
  return pages * PageSize();
}

size_t CallingThreadStackBytes() {
  if (gettid() == getpid()) return 0;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  size_t size = 0;
  if (pthread_attr_getstacksize(&attr, &size) != 0) size = 0;
  pthread_attr_destroy(&attr);
  return size;
}

namespace {

// The library's own threads are never cancelled: no cancel a host sends by
// mistake unwinds their frames.
void* RunOsThread(void* Thread) {
  ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
  const TOsThread& t = *static_cast<const TOsThread*>(Thread);
  t.Entry(t.Arg);
  return nullptr;
}

// The signals a library thread blocks: all but those the system sends to
// the thread that caused them (a fault, a trap, a system call a filter
// traps), which run the host's handler on that thread, or end the process
// as they would on any thread, only while they are not blocked.
sigset_t ThreadSignalMask() noexcept {
  sigset_t mask;
  sigfillset(&mask);
  for (const int caused : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&mask, caused);
  return mask;
}

}  // namespace

bool StartOsThread(void (*Entry)(void*) noexcept, void* Arg, TOsThread& Thread) noexcept {
  static_assert(sizeof(pthread_t) <= sizeof(Thread.Handle));
  Thread.Entry = Entry;
  Thread.Arg = Arg;
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  // The thread starts with the host's signals blocked, so that a signal sent
  // to the process runs on a thread of the host's, never on one of the
  // library's. The C library sets the mask before the thread runs.
  const sigset_t mask = ThreadSignalMask();
  pthread_t handle;
  const bool started = pthread_attr_setstacksize(&attr, kThreadStackBytes) == 0 &&
                       pthread_attr_setsigmask_np(&attr, &mask) == 0 &&
                       pthread_create(&handle, &attr, RunOsThread, &Thread) == 0;
  pthread_attr_destroy(&attr);
  if (started) Thread.Handle = static_cast<uintptr_t>(handle);
  return started;
}

void JoinOsThread(TOsThread& Thread) noexcept {
  pthread_join(static_cast<pthread_t>(Thread.Handle), nullptr);
  Thread.Handle = 0;
}

char* DiscardBlockPages(char* from, char* to) {
  const uintptr_t page = PageSize();
  const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) & ~(page - 1);
  const uintptr_t last = reinterpret_cast<uintptr_t>(to) & ~(page - 1);
  if (last <= first) return from;
  // A fresh inaccessible mapping in place of the pages frees them at once
  // and keeps the addresses taken, so that no later mapping lands there
  // before ReleaseBlock unmaps the block.
  void* p = mmap(reinterpret_cast<void*>(first), last - first, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? from : reinterpret_cast<char*>(last);
}

}  // namespace norvath::inline NORVATH_PRODUCT
