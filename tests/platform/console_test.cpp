// The message block on standard output: the text it says in place of its
// lines when memory runs short, composed without the heap. Run on Linux and,
// under wine, on Windows.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/text.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
const std::string kEnd = "\r\n";
#else
const std::string kEnd = "\n";
#endif

// Standard output goes to a file for the object's lifetime, one of this
// process's own (the test binaries of both products run at once).
class TStandardOutputFile {
 public:
  TStandardOutputFile()
      : path_(fs::path(::testing::TempDir()) / ("norvath-console-test-" + std::to_string(ProcessNumber()) + ".txt")) {
    std::fflush(stdout);
#ifdef _WIN32
    saved_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
    file_ = ::CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    ::SetStdHandle(STD_OUTPUT_HANDLE, file_);
#else
    saved_ = ::dup(1);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, 1);
    ::close(fd);
#endif
  }
  ~TStandardOutputFile() {
    std::fflush(stdout);
#ifdef _WIN32
    ::SetStdHandle(STD_OUTPUT_HANDLE, saved_);
    ::CloseHandle(file_);
#else
    ::dup2(saved_, 1);
    ::close(saved_);
#endif
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  TStandardOutputFile(const TStandardOutputFile&) = delete;
  TStandardOutputFile& operator=(const TStandardOutputFile&) = delete;

  std::string Text() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path path_;
#ifdef _WIN32
  HANDLE saved_ = nullptr;
  HANDLE file_ = nullptr;
#else
  int saved_ = -1;
#endif
};

// Short of memory, the block drops its lines and says its text: the head
// with the name's pieces shown together as EchoText shows one text (control
// bytes as '?', cut after EchoLimit bytes at the start of a character), and
// the cause.
TEST(MessageBlock, ShortOfMemorySaysItsTextInPlaceOfItsLines) {
  const std::string x600(600, 'x'), y600(600, 'y'), x999(999, 'x');
  const struct {
    const char* What;
    std::array<std::string_view, 3> Name;
  } cases[] = {
      {"a directory, its delimiter and a name", {"/out/dir", "/", "net.knf"}},
      {"control bytes", {std::string_view("in\x01put\tnaam\x7F\n.knf", 17)}},
      {"a name cut across its pieces", {x600, y600}},
      {"a cut that would split a character", {x999, "\xC3\xA9.knf"}},
      {"no name", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TStandardOutputFile out;
    {
      TMessageBlock block;
      block.WhenShortOfMemory({"Failed to save network file to: ", c.Name, {"Cause: ", NoMemoryErrorText()}});
      block.Add("a line that goes");
      block.ShortOfMemory();
    }
    const std::string name = std::string(c.Name[0]) + std::string(c.Name[1]) + std::string(c.Name[2]);
    EXPECT_EQ(out.Text(), "Failed to save network file to: " + EchoText(name) + kEnd + "Cause: " +
                              std::string(NoMemoryErrorText()) + kEnd);
  }
}

TEST(MessageBlock, ShortOfMemoryWithoutItsTextSaysNothing) {
  TStandardOutputFile out;
  {
    TMessageBlock block;
    block.Add("a line that goes");
    block.ShortOfMemory();
  }
  EXPECT_EQ(out.Text(), "");
}

// The text is composed without the heap, so it holds the words FileErrorText
// gives for the want of memory as a constant.
TEST(MessageBlock, NoMemoryErrorTextIsTheSystemsText) { EXPECT_EQ(FileErrorText(ENOMEM), NoMemoryErrorText()); }

#ifndef _WIN32
// A host makes another stream its stdout (stdout = fdopen(...)) while a
// block is written, here while the block waits for room in a full pipe: the
// block goes on where it began and arrives whole, and it lets go of the lock
// of the stream it began on, leaving the other's as it was.
TEST(MessageBlock, AStreamMadeStdoutWhileABlockIsWrittenLeavesEachLockAsItWas) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  const std::string fill(4096, 'x'), line = "a line of the block\n";
  size_t filled = 0;
  for (ssize_t n; (n = ::write(ends[1], fill.data(), fill.size())) > 0;) filled += static_cast<size_t>(n);
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, 0), 0);
  FILE* const began = ::fdopen(ends[1], "w");
  FILE* const other = std::tmpfile();
  ASSERT_TRUE(began != nullptr && other != nullptr);
  std::fflush(stdout);
  FILE* const hostStdout = stdout;
  stdout = began;
  // The block's thread stays until the locks are looked at, so that no
  // thread that looks is taken for it.
  std::atomic<bool> written{false}, looked{false};
  std::thread block([&] {
    WriteMessageBytes(line);
    written = true;
    while (!looked) std::this_thread::yield();
  });
  // The block holds the stream's lock, and waits for room a moment later.
  while (testing::LockFreeElsewhere(began)) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stdout = other;
  std::string arrived;
  char buf[8192];
  for (pollfd in{ends[0], POLLIN, 0}; arrived.size() < filled + line.size() && ::poll(&in, 1, 5000) > 0;) {
    const ssize_t n = ::read(ends[0], buf, sizeof buf);
    if (n <= 0) break;
    arrived.append(buf, static_cast<size_t>(n));
  }
  while (!written) std::this_thread::yield();
  stdout = hostStdout;
  const bool beganFree = testing::LockFreeElsewhere(began), otherFree = testing::LockFreeElsewhere(other);
  looked = true;
  block.join();
  EXPECT_EQ(arrived, std::string(filled, 'x') + line);
  EXPECT_TRUE(beganFree) << "the lock of the stream the block began on is still held";
  EXPECT_TRUE(otherFree);
  // A stream whose lock stays held cannot be closed.
  if (beganFree) std::fclose(began); else ::close(ends[1]);
  std::fclose(other);
  ::close(ends[0]);
}
#endif

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
