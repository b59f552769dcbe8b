// The message block on standard output: the text it says in place of its
// lines when memory runs short, composed without the heap. Run on Linux and,
// under wine, on Windows.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/os.h"
#include "platform/text.h"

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
      : path_(fs::path(testing::TempDir()) / ("norvath-console-test-" + std::to_string(ProcessNumber()) + ".txt")) {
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

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
