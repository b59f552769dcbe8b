#include "platform/threads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

#if !defined(__SANITIZE_ADDRESS__)
// Where no thread can be had (here: no address space left for a stack),
// Start says so without raising, and pieces of work run on the calling
// thread: all of them, once. Run in a child process, whose limit goes with it.
TEST(Threads, WithoutThreadsTheWorkIsDoneByTheCaller) {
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
}
#endif

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
