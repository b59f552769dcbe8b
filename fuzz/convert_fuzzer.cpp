// Feeds arbitrary bytes as the input file of the exported function, as a
// host calls it, and checks what the host sees: a result from 0 to 2 (the
// target is always valid) and the messages that go with it, whole lines of
// bounded length. Standard output goes to an in-memory file that is read
// back after every call. Built once per product, like the load fuzzer.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "norvath.h"

namespace {

// The longest message line: the fixed text around a few echoed names, each
// at most 1,000 bytes and "...", and the file names of this directory.
constexpr size_t kLongestLine = 16384;

int g_out = -1;

// What the last call printed; the in-memory file is emptied.
std::string TakeOutput() {
  std::fflush(stdout);
  std::string text;
  char buf[65536];
  ::lseek(g_out, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(g_out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  if (::ftruncate(g_out, 0) != 0) __builtin_trap();
  ::lseek(g_out, 0, SEEK_SET);
  return text;
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_out = ::memfd_create("norvath-fuzz-stdout", 0);
  if (g_out < 0 || ::dup2(g_out, 1) < 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string& input = norvath_fuzz::WriteInput(Data, Size);
  static const std::string outDir = (norvath_fuzz::WorkDir().Dir / "out").string();
  static const std::string outName = std::string("out") + norvath_fuzz::kExtension;
  const auto& targets = norvath_fuzz::Targets();
  const char* tag = targets[Size % targets.size()].Tag.c_str();
  const int result = ConvertNetworkFile(input.c_str(), outDir.c_str(), outName.c_str(), tag);
  const std::string text = TakeOutput();

  Check(result >= 0 && result <= 2);
  Check(text.empty() || text.back() == '\n');
  std::string_view rest = text;
  bool first = true;
  bool continued = false;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    Check(line.size() <= kLongestLine);
    // A message that holds its own CR LF (the curve-fit failure of an
    // asynchronous motor gives its quality on a second line) goes on in the
    // next line, which carries no prefix of its own.
    const bool continuation = continued;
    continued = !line.empty() && line.back() == '\r';
    if (continuation) continue;
    switch (result) {
      case 0: Check(false); break;  // a success prints nothing
      case 1:
        Check(first ? line == "Failed to load network file: " + input
                    : StartsWith(line, "Load Error: ") || StartsWith(line, "Load Warning: "));
        break;
      default:
        Check(!first || StartsWith(line, "Exception occurred: ") ||
              StartsWith(line, "Failed to save network file to: ") ||
              StartsWith(line, "Failed to create output directory: "));
    }
    first = false;
  }
  Check(result == 0 || !text.empty());
  return 0;
}
