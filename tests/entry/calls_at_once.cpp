// calls_at_once: a host that converts one network on several threads of one
// process at once under a limit of its address space, and compares every
// output with what a conversion alone writes.
//
//   calls_at_once <library> <network> <output dir> <tag> <calls> <limit MB>
//
// A child process first converts the network alone, without a limit, into
// <output dir>/alone.<ext>. Then this process limits its address space
// (RLIMIT_AS, as ulimit -v does), loads the library by path as a host does
// and makes <calls> calls at once, each into <output dir>/call<N>.<ext>.
// Each call must return 0 and write the bytes of the one alone but for its
// "#Network" line (the network's new GUID and the save time). Exit code 0
// when they do, 1 when not, 64 for wrong arguments, 65 when the library
// cannot be loaded or the conversion alone fails.
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using TConvert = int (*)(const char*, const char*, const char*, const char*);

TConvert LoadConvert(const char* library) {
  void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
    return nullptr;
  }
  return reinterpret_cast<TConvert>(dlsym(lib, "ConvertNetworkFile"));
}

// The file's lines but its "#Network" line, which each conversion writes anew.
std::string WithoutNetworkLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream kept;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("#Network ", 0) != 0) kept << line << '\n';
  return kept.str();
}

bool ParseCount(const char* text, unsigned long& value) {
  const char* end = text + std::strlen(text);
  const auto res = std::from_chars(text, end, value);
  return res.ec == std::errc() && res.ptr == end && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long calls = 0, limitMB = 0;
  if (argc != 7 || !ParseCount(argv[5], calls) || !ParseCount(argv[6], limitMB)) {
    std::fprintf(stderr, "usage: %s <library> <network> <output dir> <tag> <calls> <limit MB>\n", argv[0]);
    return 64;
  }
  const std::string library = argv[1], network = argv[2], outDir = argv[3], tag = argv[4];
  const std::string ext = network.substr(network.rfind('.') + 1);

  // The conversion alone, in a process of its own, so that this one starts
  // the calls at once with nothing of it in its address space.
  const pid_t child = fork();
  if (child == 0) {
    const TConvert convert = LoadConvert(library.c_str());
    _exit(convert != nullptr ? convert(network.c_str(), outDir.c_str(), ("alone." + ext).c_str(), tag.c_str()) : 65);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the conversion alone failed\n");
    return 65;
  }
  const std::string alone = WithoutNetworkLine(outDir + "/alone." + ext);

  const rlimit limit{static_cast<rlim_t>(limitMB) << 20, static_cast<rlim_t>(limitMB) << 20};
  if (setrlimit(RLIMIT_AS, &limit) != 0) {
    std::perror("setrlimit");
    return 65;
  }
  const TConvert convert = LoadConvert(library.c_str());
  if (convert == nullptr) return 65;
  std::vector<int> results(calls, -1);
  {
    std::vector<std::thread> threads;
    threads.reserve(calls);
    for (unsigned long i = 0; i < calls; ++i)
      threads.emplace_back([&, i] {
        const std::string name = "call" + std::to_string(i) + "." + ext;
        results[i] = convert(network.c_str(), outDir.c_str(), name.c_str(), tag.c_str());
      });
    for (std::thread& t : threads) t.join();
  }
  int failed = 0;
  for (unsigned long i = 0; i < calls; ++i) {
    const std::string output = outDir + "/call" + std::to_string(i) + "." + ext;
    const bool same = results[i] == 0 && WithoutNetworkLine(output) == alone;
    std::printf("call %lu: result %d%s\n", i, results[i], results[i] != 0 ? "" : same ? "" : ", output differs");
    if (!same) ++failed;
  }
  std::printf("%d of %lu calls under %lu MB failed or wrote another network\n", failed, calls, limitMB);
  return failed == 0 ? 0 : 1;
}
