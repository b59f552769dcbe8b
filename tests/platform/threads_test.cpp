#include "platform/threads.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/pieces.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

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
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::vector<int> ran(8, 0);
    std::vector<std::thread::id> on(8);
    std::ifstream status("/proc/self/status");
    std::string line;
    long vmKb = 0;
    while (std::getline(status, line))
      if (line.rfind("VmSize:", 0) == 0) vmKb = std::stol(line.substr(7));
    const rlim_t limit = static_cast<rlim_t>(vmKb + 128) * 1024;
    const rlimit lim{limit, limit};
    if (vmKb == 0 || setrlimit(RLIMIT_AS, &lim) != 0) _exit(3);
    TThread none;
    if (none.Start([] {})) _exit(4);
    RunPiecesOnThreads(ran.size(), [&](size_t i) {
      ++ran[i];
      on[i] = std::this_thread::get_id();
    });
    for (size_t i = 0; i < ran.size(); ++i)
      if (ran[i] != 1 || on[i] != std::this_thread::get_id()) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no limit set, 4: a thread was had, 5: a piece ran wrongly";
#endif
}

// Work that allocates on its threads takes the machine's count (up to its
// most); under a limit of the address space no more than one thread for
// every 128 MB of the limit and for every 24576 objects or 8 MB of input.
TEST(Threads, UnderALimitOfTheAddressSpaceFewerThreadsAllocate) {
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "needs a limit of the address space";
#else
  constexpr size_t MB = size_t{1} << 20;
  const size_t machine = std::max(1u, std::thread::hardware_concurrency());
  const struct {
    size_t LimitMB;  // 0: none
    size_t Objects, InputMB;
    size_t Threads;  // before the machine's count
  } cases[] = {
      {0, 100000, 35, 16},      {0, 1000, 1, 16},        {512, 100000, 35, 4},
      {384, 100000, 35, 3},     {512, 10000, 3, 1},      {256, 1000000, 350, 2},
      {4096, 1000000, 350, 16}, {1216, 100000, 35, 4},
  };
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    int failed = 0;
    for (const auto& c : cases) {
      const rlimit lim{c.LimitMB == 0 ? RLIM_INFINITY : c.LimitMB * MB, RLIM_INFINITY};
      if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(100);
      const size_t expected = std::min(c.Threads, machine);
      if (ThreadsForObjects(c.Objects, 16) != expected || ThreadsForInput(c.InputMB * MB, 16) != expected) ++failed;
    }
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "cases whose count differs (100: no limit could be set)";
#endif
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
