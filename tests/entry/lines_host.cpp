// lines_host: a host that converts a network whose [NODE] section holds many
// empty or short lines, which a network file may hold anywhere, and checks
// what they cost: nothing in the output, and in memory no more than the read
// of a file is reckoned to hold (the README's rule): its bytes and a quarter
// more, and 8 bytes for each line.
//
//   lines_host <library> <network> <work dir> <tag> <lines>
//
// Into <work dir> it writes the network with <lines> lines after its
// "[NODE]" line, empty and "x", each ended by LF and by CR LF, and converts
// the network and each of these in a child process of its own (forked before
// the library is loaded, so each starts alike). Each conversion must return
// 0 and write the network's output (but for the "#Network" line, the new
// GUID and the save time), and each may peak above the network's own peak
// at no more than the rule reckons for the bytes and lines it adds. Exit code
// 0 when all holds, 1 when not, 64 for wrong arguments.
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using TConvert = int (*)(const char*, const char*, const char*, const char*);

// What the read is reckoned to hold for a byte and for a line: the byte
// itself and up to a quarter more for the GUID dictionary the reader makes
// room for after the text's size, and the line's end.
constexpr double kBytesPerByte = 1.25;
constexpr long kBytesPerLine = 8;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file's lines but its "#Network" line, which each conversion writes anew.
std::string WithoutNetworkLine(const fs::path& path) {
  std::istringstream in(ReadFile(path));
  std::string kept, line;
  while (std::getline(in, line))
    if (line.rfind("#Network ", 0) != 0) kept += line + '\n';
  return kept;
}

// One conversion in a child process: its result, and its peak resident
// memory in KB.
struct TRun {
  int Result = -1;
  long PeakKb = 0;
};

TRun ConvertInChild(const char* library, const fs::path& input, const fs::path& dir, const std::string& name,
                    const char* tag) {
  fs::create_directories(dir);
  const pid_t child = ::fork();
  if (child == 0) {
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) _exit(65);
    const auto convert = reinterpret_cast<TConvert>(::dlsym(lib, "ConvertNetworkFile"));
    if (convert == nullptr) _exit(65);
    _exit(convert(input.c_str(), dir.c_str(), name.c_str(), tag));
  }
  TRun run;
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
  if (WIFEXITED(status)) run.Result = WEXITSTATUS(status);
  run.PeakKb = usage.ru_maxrss;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <library> <network> <work dir> <tag> <lines>\n", argv[0]);
    return 64;
  }
  const char* const library = argv[1];
  const fs::path network = argv[2], work = argv[3];
  const char* const tag = argv[4];
  long lines = 0;
  const char* const end = argv[5] + std::strlen(argv[5]);
  if (const auto read = std::from_chars(argv[5], end, lines); read.ec != std::errc() || read.ptr != end || lines <= 0) {
    std::fprintf(stderr, "not a count of lines: %s\n", argv[5]);
    return 64;
  }
  const std::string text = ReadFile(network);
  const std::string ext = network.extension().string();
  size_t at = text.find("[NODE]");
  if (at == std::string::npos || (at = text.find('\n', at)) == std::string::npos) {
    std::fprintf(stderr, "%s has no [NODE] line\n", argv[2]);
    return 64;
  }
  ++at;  // after the line's end
  fs::remove_all(work);
  fs::create_directories(work);

  const TRun alone = ConvertInChild(library, network, work / "network", "net" + ext, tag);
  if (alone.Result != 0) {
    std::fprintf(stderr, "the network alone gives %d\n", alone.Result);
    return 1;
  }
  const std::string expected = WithoutNetworkLine(work / "network" / ("net" + ext));

  bool passed = true;
  for (const std::string line : {"\n", "\r\n", "x\n", "x\r\n"}) {
    const bool empty = line[0] != 'x', crlf = line.ends_with("\r\n");
    const std::string what = std::string(empty ? "empty lines" : "lines \"x\"") + " ended by " + (crlf ? "CR LF" : "LF");
    const fs::path input = work / (std::string(empty ? "" : "x-") + (crlf ? "crlf" : "lf") + ext);
    {
      std::ofstream out(input, std::ios::binary);
      out.write(text.data(), static_cast<std::streamsize>(at));
      std::string chunk;
      for (int i = 0; i < 8192; ++i) chunk += line;
      for (long left = lines; left > 0; left -= 8192)
        out.write(chunk.data(), static_cast<std::streamsize>(line.size() * static_cast<size_t>(std::min(left, 8192L))));
      out.write(text.data() + at, static_cast<std::streamsize>(text.size() - at));
    }
    const long added = lines * static_cast<long>(line.size());
    const double reckoned = kBytesPerByte * static_cast<double>(added) + static_cast<double>(kBytesPerLine * lines);
    const fs::path dir = work / ("out-" + input.stem().string());
    const TRun run = ConvertInChild(library, input, dir, "net" + ext, tag);
    const long extra = (run.PeakKb - alone.PeakKb) * 1024;
    std::fprintf(stderr, "%ld %s (%ld bytes): result %d, peak %ld KB, %ld KB for the network alone: "
                 "%.2f bytes per line, %.2f reckoned\n",
                 lines, what.c_str(), added, run.Result, run.PeakKb, alone.PeakKb,
                 static_cast<double>(extra) / static_cast<double>(lines), reckoned / static_cast<double>(lines));
    if (run.Result != 0) {
      std::fprintf(stderr, "  the conversion failed\n");
      passed = false;
    } else if (WithoutNetworkLine(dir / ("net" + ext)) != expected) {
      std::fprintf(stderr, "  the output is not the network's\n");
      passed = false;
    }
    if (static_cast<double>(extra) > reckoned) {
      std::fprintf(stderr, "  more than the read is reckoned to hold\n");
      passed = false;
    }
    fs::remove(input);
  }
  fs::remove_all(work);
  return passed ? 0 : 1;
}
