// The input file of a load: opened once, its head read through the handle,
// and its stamp (size and last-write time, taken from the handle) compared
// with the one it had when opened. Run on Linux and, under wine, on Windows.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;

// Sets the last-write time of a file, as a program writing it leaves it:
// seconds since 1970 and nanoseconds (kept in steps of 100 ns on Windows).
void SetWriteTime(const fs::path& path, int64_t seconds, uint32_t nanoseconds) {
#ifdef _WIN32
  const uint64_t ticks = (static_cast<uint64_t>(seconds) + 11644473600u) * 10000000u + nanoseconds / 100;
  const FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
  const HANDLE h = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &time));
  ::CloseHandle(h);
#else
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
}

// Writes Bytes over the start of the file, in place: nothing is cut off.
void Overwrite(const fs::path& path, const std::string& bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(f.is_open());
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr int64_t kSeconds = 1700000000;
constexpr uint32_t kNanoseconds = 500000000;

// A write changes the size or the last-write time, and either tells the file
// from the one opened, the nanoseconds of the time too; bytes rewritten at
// the same size and time are not seen (the stamp is all that is compared),
// nor are the reads through the handle.
TEST(InputFile, TheStampTellsAFileWrittenSinceItWasOpened) {
  const std::string text = "K9.12\r\nNETWORK\r\n";
  struct Case {
    const char* What;
    std::function<void(const fs::path&)> Change;
    bool Unchanged;
  };
  const Case cases[] = {
      {"read only", [](const fs::path&) {}, true},
      {"rewritten at the same size and time",
       [](const fs::path& p) {
         Overwrite(p, "D8.12");
         SetWriteTime(p, kSeconds, kNanoseconds);
       },
       true},
      {"rewritten at the same size a second later",
       [](const fs::path& p) {
         Overwrite(p, "D8.12");
         SetWriteTime(p, kSeconds + 1, kNanoseconds);
       },
       false},
      {"rewritten at the same size 100 ns later",
       [](const fs::path& p) {
         Overwrite(p, "D8.12");
         SetWriteTime(p, kSeconds, kNanoseconds + 100);
       },
       false},
      {"cut short at the same time",
       [&](const fs::path& p) {
         fs::resize_file(p, text.size() - 1);
         SetWriteTime(p, kSeconds, kNanoseconds);
       },
       false},
      {"grown at the same time",
       [&](const fs::path& p) {
         fs::resize_file(p, text.size() + 1);
         SetWriteTime(p, kSeconds, kNanoseconds);
       },
       false},
  };
  testing::TOwnDirectory dir("norvath-files");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const fs::path path = dir.Path / "in.knf";
    ASSERT_TRUE(WriteWholeFile(path.string(), text));
    SetWriteTime(path, kSeconds, kNanoseconds);
    TInputFile file;
    ASSERT_TRUE(file.Open(path.string()));
    EXPECT_EQ(file.Size(), text.size());
    std::string head;
    bool whole = false;
    ASSERT_TRUE(ReadFileHead(file, 5, head, whole));
    EXPECT_EQ(head, "K9.12");
    EXPECT_FALSE(whole);
    EXPECT_TRUE(file.Unchanged());
    c.Change(path);
    EXPECT_EQ(file.Unchanged(), c.Unchanged);
  }
  // No file to open: a missing name, a directory.
  EXPECT_FALSE(TInputFile().Open((dir.Path / "missing.knf").string()));
  EXPECT_FALSE(TInputFile().Open(dir.Path.string()));
}

#ifndef _WIN32
// While a standard descriptor is free, a file opened gets a descriptor above
// them, and its open takes turns with the other opens under the lock of
// standard output. A host thread that holds that lock (its own write to
// standard output blocked, here for two seconds) delays the open a moment
// at most.
TEST(OpenDescriptor, AHostHoldingStandardOutputDelaysAnOpenAMomentAtMost) {
  testing::TOwnDirectory dir("norvath-open");
  const fs::path path = dir.Path / "file";
  std::ofstream(path) << "bytes";
  std::fflush(stdout);
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  ::close(STDIN_FILENO);
  std::atomic<bool> holds{false};
  std::thread host([&holds] {
    ::flockfile(stdout);
    holds = true;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::funlockfile(stdout);
  });
  while (!holds) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  const int fd = OpenDescriptor(path.string(), O_RDONLY);
  const auto took = std::chrono::steady_clock::now() - start;
  host.join();
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  EXPECT_GT(fd, STDERR_FILENO);
  EXPECT_LT(took, std::chrono::seconds(1));
  if (fd >= 0) ::close(fd);
}

// Makes another stream the host's stdout at each open, as a host may at any
// moment.
class TNewStdoutAtOpen : public TFileFaults {
 public:
  int Fault(TFileStep Step, const std::string&) override {
    if (Step == TFileStep::Open) stdout = Stream;
    return 0;
  }
  FILE* Stream = nullptr;
};

// An open with the standard input closed takes its turn under the lock of
// stdout; a host that makes another stream its stdout meanwhile finds the
// lock of each stream free once the open has returned: the turn lets go of
// the lock it took.
TEST(OpenDescriptor, AStreamMadeStdoutDuringAnOpensTurnLeavesEachLockFree) {
  testing::TOwnDirectory dir("norvath-open");
  const fs::path path = dir.Path / "file";
  std::ofstream(path) << "bytes";
  FILE* const other = std::tmpfile();
  ASSERT_NE(other, nullptr);
  std::fflush(stdout);
  FILE* const hostStdout = stdout;
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  ::close(STDIN_FILENO);
  TNewStdoutAtOpen faults;
  faults.Stream = other;
  int fd = -1;
  {
    TFileFaultsOverride use(faults);
    fd = OpenDescriptor(path.string(), O_RDONLY);
  }
  stdout = hostStdout;
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  const bool hostsFree = testing::LockFreeElsewhere(hostStdout), otherFree = testing::LockFreeElsewhere(other);
  // The lock this thread may still hold goes, for the tests after this one.
  if (!hostsFree) ::funlockfile(hostStdout);
  EXPECT_GT(fd, STDERR_FILENO);
  EXPECT_TRUE(hostsFree) << "the lock of the stream the turn was taken on is still held";
  EXPECT_TRUE(otherFree);
  if (fd >= 0) ::close(fd);
  std::fclose(other);
}

// A host whose stdout is NULL has no stream, no lock to take turns under
// and no stream's descriptor: with its standard input closed, opens for
// reading and for writing get descriptors above the standard ones at once,
// without waiting for a turn (20 opens that each waited for it would take
// 2 s).
TEST(OpenDescriptor, AnOpenWhereStdoutIsNullTakesNoTurn) {
  testing::TOwnDirectory dir("norvath-open");
  const fs::path path = dir.Path / "file";
  std::ofstream(path) << "bytes";
  std::fflush(stdout);
  FILE* const hostStdout = stdout;
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  ::close(STDIN_FILENO);
  stdout = nullptr;
  std::vector<int> opened;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) {
    opened.push_back(OpenDescriptor(path.string(), O_RDONLY));
    opened.push_back(OpenDescriptor((dir.Path / ("new-" + std::to_string(i))).string(), O_WRONLY | O_CREAT | O_EXCL,
                                    0600));
  }
  const auto took = std::chrono::steady_clock::now() - start;
  stdout = hostStdout;
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  for (const int fd : opened) {
    EXPECT_GT(fd, STDERR_FILENO);
    if (fd >= 0) ::close(fd);
  }
  EXPECT_LT(took, std::chrono::seconds(1));
}
#endif

}  // namespace
// Calls that make one tree of output directories at once (a host whose
// threads start together and convert into a folder not made yet) each find
// it made: a directory another call makes between a call's looks at a name
// is a directory there, not a name that is none.
TEST(MadeDirectories, CallsMakingOneTreeAtOnceEachFindItMade) {
  testing::TOwnDirectory dir("norvath-made");
  constexpr int kThreads = 8, kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    const std::string tree = (dir.Path / std::to_string(round) / "a" / "b").string();
    std::atomic<int> ready{0}, failed{0};
    std::vector<std::thread> calls;
    for (int i = 0; i < kThreads; ++i)
      calls.emplace_back([&] {
        for (ready.fetch_add(1); ready.load() < kThreads;) std::this_thread::yield();
        TMadeDirectories made;
        if (!made.Make(tree)) failed.fetch_add(1);
        made.Keep();
      });
    for (std::thread& call : calls) call.join();
    ASSERT_EQ(failed.load(), 0) << "round " << round;
    EXPECT_TRUE(DirectoryExists(tree));
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
