// An input that is no regular file is refused at once, before anything can
// wait for it: a FIFO with no writer (whose open would wait for one) and one
// whose writer never writes (whose read would wait for bytes). Each call runs
// in a child process that the test ends after a second, so that a call that
// waits fails the test instead of hanging it. Both libraries.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "convert_support.h"

namespace {

namespace fs = std::filesystem;
using norvath_test::ReadFile;

using TConvert = int (*)(const char*, const char*, const char*, const char*);

struct TAnswer {
  bool InTime = false;
  int Result = -1;
  std::string Output;
};

// Converts `input` with the library in a child process, its standard output
// sent to a file; a child that has not answered after a second is ended.
TAnswer ConvertInChild(const char* library, const fs::path& input, const fs::path& dir, const char* tag) {
  const fs::path printed = dir / "printed.txt";
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    const auto convert = lib ? reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile")) : nullptr;
    _exit(convert ? convert(input.c_str(), dir.c_str(), "out.net", tag) : 99);
  }
  TAnswer answer;
  if (child < 0) return answer;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return answer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  answer.InTime = true;
  answer.Result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  answer.Output = ReadFile(printed);
  return answer;
}

class InputKindTest : public norvath_test::TScratchDirTest {};

const struct {
  const char* Library;
  const char* Tag;
} kProducts[] = {{NORVATH_LIBRARY_KETMAR, "K9.12"}, {NORVATH_LIBRARY_DORV, "D8.12"}};

TEST_F(InputKindTest, AFifoIsRefusedAtOnce) {
  const fs::path fifo = dir_ / "in.net";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string refused = "Failed to load network file: " + fifo.string() + "\nLoad Error: Fout bij het openen van " +
                              fifo.string() + ".\nLoad Error: Het netwerkbestand bestaat niet of is in gebruik.\n";
  for (const auto& p : kProducts) {
    for (const bool writer : {false, true}) {
      SCOPED_TRACE(std::string(p.Library) + (writer ? ", a writer that never writes" : ", no writer"));
      // Opened for reading and writing, the FIFO has a writer without
      // waiting for a reader.
      const int held = writer ? ::open(fifo.c_str(), O_RDWR | O_CLOEXEC) : -1;
      ASSERT_EQ(held >= 0, writer);
      const TAnswer answer = ConvertInChild(p.Library, fifo, dir_, p.Tag);
      if (held >= 0) ::close(held);
      ASSERT_TRUE(answer.InTime) << "the call still waited after a second";
      EXPECT_EQ(answer.Result, 1);
      EXPECT_EQ(answer.Output, refused);
      EXPECT_FALSE(fs::exists(dir_ / "out.net"));
    }
  }
}

// A FIFO is refused without being opened: a writer waiting in its open is
// not let through (to meet a reader gone at once, and a SIGPIPE).
TEST_F(InputKindTest, AWriterWaitingOnTheFifoStillWaits) {
  const fs::path fifo = dir_ / "in.net";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& p : kProducts) {
    SCOPED_TRACE(p.Library);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      const int fd = ::open(fifo.c_str(), O_WRONLY);
      _exit(fd >= 0 ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the writer waits in its open
    const TAnswer answer = ConvertInChild(p.Library, fifo, dir_, p.Tag);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = 0;
    const pid_t ended = ::waitpid(writer, &status, WNOHANG);
    if (ended == 0) {
      ::kill(writer, SIGKILL);
      ::waitpid(writer, &status, 0);
    }
    ASSERT_TRUE(answer.InTime);
    EXPECT_EQ(answer.Result, 1);
    EXPECT_EQ(ended, 0) << "the writer's open returned: the call opened the FIFO";
  }
}

}  // namespace
