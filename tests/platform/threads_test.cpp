#include "platform/threads.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <mutex>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/pieces.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

constexpr size_t MB = size_t{1} << 20;

#ifndef _WIN32
using testing::InChildUnderLimit;
#endif

// What a body raises ends neither its thread's host nor the body's thread
// abruptly: the thread that joins gets it, once.
TEST(Threads, WhatABodyRaisesGoesToTheJoin) {
  struct ENotStd {};
  TThread runs, raises, raisesOther;
  std::thread::id ranOn;
  ASSERT_TRUE(runs.Start([&] { ranOn = std::this_thread::get_id(); }));
  ASSERT_TRUE(raises.Start([] { throw std::runtime_error("piece"); }));
  ASSERT_TRUE(raisesOther.Start([] { throw ENotStd{}; }));
  EXPECT_FALSE(runs.Join());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  const std::exception_ptr raised = raises.Join();
  ASSERT_TRUE(raised);
  EXPECT_THROW(std::rethrow_exception(raised), std::runtime_error);
  EXPECT_FALSE(raises.Join()) << "handed over once";
  const std::exception_ptr other = raisesOther.Join();
  ASSERT_TRUE(other);
  EXPECT_THROW(std::rethrow_exception(other), ENotStd);
}

// Where no thread can be had (here: no address space left for a stack),
// Start says so without raising, and pieces of work run on the calling
// thread: all of them, once. Run in a child process, whose limit goes with it
// (no fork on Windows; the sanitizers reserve terabytes of address space).
TEST(Threads, WithoutThreadsTheWorkIsDoneByTheCaller) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs fork and a limit of the address space";
#else
  const int failed = InChildUnderLimit(0, [] {
    std::vector<int> ran(8, 0);
    std::vector<std::thread::id> on(8);
    std::ifstream status("/proc/self/status");
    std::string line;
    long vmKb = 0;
    while (std::getline(status, line)) {
      if (line.rfind("VmSize:", 0) != 0) continue;
      const size_t digits = line.find_first_not_of(" \t", 7);
      if (digits != std::string::npos) (void)std::from_chars(line.data() + digits, line.data() + line.size(), vmKb);
    }
    const rlim_t limit = static_cast<rlim_t>(vmKb + 128) * 1024;
    const rlimit lim{limit, limit};
    if (vmKb == 0 || setrlimit(RLIMIT_AS, &lim) != 0) return 3;
    TThread none;
    if (none.Start([] {})) return 4;
    RunPiecesOnThreads(ran.size(), [&](size_t i) {
      ++ran[i];
      on[i] = std::this_thread::get_id();
    });
    for (size_t i = 0; i < ran.size(); ++i)
      if (ran[i] != 1 || on[i] != std::this_thread::get_id()) return 5;
    return 0;
  });
  EXPECT_EQ(failed, 0) << "-2: the child ended by a signal, 3: no limit set, 4: a thread was had, 5: a piece ran "
                          "wrongly";
#endif
}

// Work that allocates on its threads takes the machine's count (up to its
// most); under a limit of the address space no more than one thread for
// every 128 MB of the room the limit leaves beside what the process has
// mapped, the host's own mappings among it, and for every 24576 objects or
// 8 MB of input.
TEST(Threads, UnderALimitOfTheAddressSpaceFewerThreadsAllocate) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  const size_t machine = MachineThreads();
  const struct {
    size_t RoomMB;  // beside what the process has mapped; 0: no limit
    size_t HeldMB;  // mapped by the host after that
    size_t Objects, InputMB;
    size_t Threads;  // before the machine's count
  } cases[] = {
      {0, 0, 100000, 35, 16},      {0, 0, 1000, 1, 16},        {512, 0, 100000, 35, 4},
      {384, 0, 100000, 35, 3},     {512, 0, 10000, 3, 1},      {256, 0, 1000000, 350, 2},
      {4096, 0, 1000000, 350, 16}, {1216, 0, 100000, 35, 4},   {512, 256, 100000, 35, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.RoomMB);
    const int failed = InChildUnderLimit(0, [&] {
      if (c.RoomMB != 0) {
        // A megabyte more for what the process maps meanwhile.
        const size_t inUse = AddressSpaceInUse();
        const rlimit lim{static_cast<rlim_t>(inUse + (c.RoomMB + 1) * MB), RLIM_INFINITY};
        if (inUse == 0 || setrlimit(RLIMIT_AS, &lim) != 0) return 100;
      }
      if (c.HeldMB != 0 && mmap(nullptr, c.HeldMB * MB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
        return 101;
      const size_t expected = std::min(c.Threads, machine);
      return ThreadsForObjects(c.Objects, 16) != expected || ThreadsForInput(c.InputMB * MB, 16) != expected ? 1 : 0;
    });
    EXPECT_EQ(failed, 0) << "1: the count differs, 100: no limit could be set, 101: the host's mapping";
  }
#endif
}

// Under a limit a call's share is what the limit leaves beside its calling
// thread's heap, its model and what the host has mapped beyond them, one
// thread for every kHeapPerThread of it, at most the threads its input has
// use for; a share of one thread reserves no heap for threads. Every count
// of the call follows its share, and so do the threads it starts. Without a
// limit nothing changes.
TEST(Threads, ACallTakesItsCountFromItsShareOfTheLimit) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  const size_t machine = MachineThreads();
  const struct {
    size_t LimitMB;  // 0: none
    size_t HeldMB;   // mapped by the host before the call
    size_t ModelMB, Most;
    size_t Threads;  // before the machine's count; SIZE_MAX: no limit
  } cases[] = {
      {0, 0, 373, 4, SIZE_MAX},  // no limit: the counts of the work itself
      {512, 0, 373, 4, 1},       // 74 MB left: no room for two threads' heaps
      {576, 0, 373, 4, 2},       // 138 MB: two
      {640, 0, 373, 4, 3},       // 202 MB: three
      {768, 0, 373, 4, 4},       // 330 MB: five would fit, the input has use for four
      {4096, 0, 373, 16, 16},    // room for all the input has use for
      {300, 0, 373, 4, 1},       // the model alone does not fit: one thread
      // 330 MB, of which the host holds 200 MB and the few of the process
      // besides the calling thread's heap: two.
      {768, 200, 373, 4, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.LimitMB);
    const int failed = InChildUnderLimit(c.LimitMB * MB, [&] {
      if (c.HeldMB != 0 && mmap(nullptr, c.HeldMB * MB, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
        return 101;
      TCallMemory call;
      call.ExpectModel(c.ModelMB * MB, c.Most);
      const size_t expected = c.Threads == SIZE_MAX ? SIZE_MAX : std::min(c.Threads, machine);
      if (call.Threads() != expected) return 2;
      // The counts of the call's work, on its own thread and on one it starts.
      const size_t work = expected == SIZE_MAX ? std::min<size_t>(16, machine) : expected;
      if (ThreadsForObjects(1000000, 16) != work || ThreadsAtMost(16) != work) return 3;
      size_t onThread = 0;
      TCallMemory* seen = nullptr;
      TThread t;
      if (!t.Start([&] {
            seen = CurrentCallMemory();
            onThread = ThreadsForInput(size_t{1} << 30, 16);
          }))
        return 4;
      (void)t.Join();
      // Without a limit no thread works for a call.
      if (seen != (expected == SIZE_MAX ? nullptr : &call) || onThread != work) return 5;
      return 0;
    });
    EXPECT_EQ(failed, 0) << "2: the share, 3: the call's counts, 4: no thread, 5: the started thread's call or "
                            "count, 101: the host's mapping";
  }
  // Outside a call no thread works for one.
  TThread outside;
  TCallMemory* seen = reinterpret_cast<TCallMemory*>(1);
  ASSERT_TRUE(outside.Start([&] { seen = CurrentCallMemory(); }));
  (void)outside.Join();
  EXPECT_EQ(seen, nullptr);
#endif
}

// The calls of a process share the limit: a call that does not fit beside
// the others waits until one ends and then takes the room it left; a wait
// has a bound, after which the call goes on on one thread; a call never
// waits while no other holds room for a model, however large its own; and
// the heaps of the threads a call ran stay counted once it has ended (the
// process keeps them).
TEST(Threads, CallsAtOnceShareTheLimit) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  if (MachineThreads() < 4) GTEST_SKIP() << "needs a machine of four threads";
  const int failed = InChildUnderLimit(1024 * MB, [] {
    using namespace std::chrono;
    const auto waitsFor = [](TCallMemory& Call, size_t ModelMB, size_t Most) {
      const auto start = steady_clock::now();
      Call.ExpectModel(ModelMB * MB, Most);
      return steady_clock::now() - start;
    };
    // A large model alone goes at once, on one thread.
    {
      TCallMemory alone;
      if (waitsFor(alone, 4096, 16) > seconds(5) || alone.Threads() != 1) return 1;
    }
    // Beside a model of 600 MB one of 100 MB goes at once; one of 500 MB
    // waits the bound, then runs on one thread.
    TCallMemory::RoomWaitMilliseconds = 200;
    {
      TCallMemory holder;
      (void)waitsFor(holder, 600, 1);
      TCallMemory small;
      if (waitsFor(small, 100, 1) > milliseconds(150)) return 2;
      TCallMemory large;
      const auto waited = waitsFor(large, 500, 4);
      if (waited < milliseconds(200) || waited > seconds(5) || large.Threads() != 1) return 3;
    }
    // It waits for the end of the call it does not fit beside, and then
    // takes the room that call left.
    TCallMemory::RoomWaitMilliseconds = 60000;
    std::atomic<bool> firstHolds{false}, firstEnded{false};
    std::thread first([&] {
      TCallMemory call;
      call.ExpectModel(600 * MB, 1);
      firstHolds = true;
      std::this_thread::sleep_for(milliseconds(300));
      firstEnded = true;
    });
    while (!firstHolds) std::this_thread::yield();
    bool secondWaited = false;
    {
      TCallMemory second;
      (void)waitsFor(second, 500, 4);
      secondWaited = firstEnded.load();
      // 1024 - 64 - 500 MB: heaps for seven threads, four of use.
      if (second.Threads() != 4) return 4;
    }
    first.join();
    if (!secondWaited) return 5;
    // The four heaps stay: beside a model of 500 MB one of 200 MB no longer
    // fits (it would without them).
    TCallMemory::RoomWaitMilliseconds = 200;
    TCallMemory holder;
    (void)waitsFor(holder, 500, 1);
    TCallMemory after;
    if (waitsFor(after, 200, 1) < milliseconds(200)) return 6;
    return 0;
  });
  EXPECT_EQ(failed, 0) << "1: a model alone waited or took threads, 2: a fitting call waited, 3: the bound, 4: "
                          "the room left, 5: the second did not wait, 6: the heaps kept";
#endif
}

// A process forked while calls run (a host's worker) has none of them: its
// first call takes the room as the only one, without waiting.
TEST(Threads, AForkedProcessHasNoneOfItsParentsCalls) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs fork and a limit of the address space";
#else
  if (MachineThreads() < 4) GTEST_SKIP() << "needs a machine of four threads";
  const int failed = InChildUnderLimit(1024 * MB, [] {
    using namespace std::chrono;
    TCallMemory::RoomWaitMilliseconds = 60000;
    std::atomic<bool> holds{false}, done{false};
    std::thread running([&] {
      TCallMemory call;
      call.ExpectModel(900 * MB, 1);
      holds = true;
      while (!done) std::this_thread::sleep_for(milliseconds(1));
    });
    while (!holds) std::this_thread::yield();
    const pid_t worker = fork();
    if (worker == 0) {
      const auto start = steady_clock::now();
      TCallMemory call;
      call.ExpectModel(600 * MB, 4);
      _exit(steady_clock::now() - start < seconds(5) && call.Threads() == 4 ? 0 : 1);
    }
    int status = 0;
    const bool ended = worker > 0 && waitpid(worker, &status, 0) == worker && WIFEXITED(status);
    done = true;
    running.join();
    return ended ? WEXITSTATUS(status) : 2;
  });
  EXPECT_EQ(failed, 0) << "1: the worker's call waited for its parent's or ran beside it";
#endif
}

// A call that ran out of memory is tried again on one thread when it ran on
// several or beside another call (where it runs on one), once; never without
// a limit, never when it ran alone on one thread, never when it did not run
// out of memory.
TEST(Threads, ACallShortOfMemoryIsTriedAgainOnOneThread) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  if (MachineThreads() < 2) GTEST_SKIP() << "needs a machine of two threads";
  EXPECT_EQ(InChildUnderLimit(0, [] {
              TCallMemory call;
              call.ExpectModel(100 * MB, 4);
              call.ShortOfMemory();
              return call.TryAgainOnOneThread() ? 1 : 0;
            }),
            0)
      << "tried again without a limit";
  const int failed = InChildUnderLimit(4096 * MB, [] {
    {
      TCallMemory call;
      call.ExpectModel(100 * MB, 4);
      if (call.Threads() != std::min<size_t>(4, MachineThreads())) return 1;
      if (call.TryAgainOnOneThread()) return 2;  // it did not run short
      call.ShortOfMemory();
      if (!call.TryAgainOnOneThread() || call.Threads() != 1 || ThreadsAtMost(16) != 1) return 3;
      call.ShortOfMemory();
      if (call.TryAgainOnOneThread()) return 4;  // once
    }
    {
      TCallMemory call;
      call.ExpectModel(100 * MB, 1);
      call.ShortOfMemory();
      if (call.TryAgainOnOneThread()) return 5;  // alone on one thread
    }
    // Beside another call a call runs on one thread, however large the room.
    TCallMemory other;
    other.ExpectModel(100 * MB, 1);
    TCallMemory call;
    call.ExpectModel(100 * MB, 4);
    if (call.Threads() != 1) return 6;
    call.ShortOfMemory();
    if (!call.TryAgainOnOneThread()) return 7;  // beside another call
    return 0;
  });
  EXPECT_EQ(failed, 0) << "1: the share, 2: tried again without a want of memory, 3: not on one thread, 4: twice, "
                          "5: alone on one thread, 6: threads beside another call, 7: not tried again beside another "
                          "call";
#endif
}

// Pieces run on no more threads than the limit allows the call, each once,
// and the first error by piece is raised again.
TEST(Threads, PiecesTakeTheThreadsTheLimitAllows) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  if (MachineThreads() < 2) GTEST_SKIP() << "needs a machine of two threads";
  const int failed = InChildUnderLimit(4096 * MB, [] {
    TCallMemory call;
    call.ExpectModel(100 * MB, 2);
    if (call.Threads() != 2) return 1;
    std::mutex lock;
    std::vector<std::thread::id> on;
    std::vector<int> ran(9, 0);
    std::string what;
    try {
      RunPiecesOnThreads(ran.size(), [&](size_t i) {
        {
          const std::lock_guard<std::mutex> hold(lock);
          ++ran[i];
          if (std::find(on.begin(), on.end(), std::this_thread::get_id()) == on.end())
            on.push_back(std::this_thread::get_id());
        }
        if (i == 3 || i == 6) throw std::runtime_error(std::to_string(i));
      });
    } catch (const std::runtime_error& e) {
      what = e.what();
    }
    if (on.size() > 2) return 2;
    if (std::count(ran.begin(), ran.end(), 1) != 9) return 3;
    return what == "3" ? 0 : 4;
  });
  EXPECT_EQ(failed, 0) << "1: the share, 2: more threads, 3: a piece ran not once, 4: not the first error";
#endif
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
