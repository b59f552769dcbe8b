// held_host: a host that holds address space of its own before it converts,
// as a host with a large heap, caches or libraries of its own does. It maps
// <MB> megabytes without access (PROT_NONE: no memory behind them, but a
// limit of the address space counts them), then loads the library by path
// and converts one file, the mapping kept to the end.
//
//   held_host <MB> <library> <input> <output dir> <output name> <tag>
//
// The exit code is the call's result; 64 for wrong arguments, 65 when the
// mapping cannot be made or the library cannot be loaded.
#include <dlfcn.h>
#include <sys/mman.h>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {
using TConvert = int (*)(const char*, const char*, const char*, const char*);
}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <MB> <library> <input> <output dir> <output name> <tag>\n", argv[0]);
    return 64;
  }
  size_t mb = 0;
  const char* const end = argv[1] + std::strlen(argv[1]);
  if (const auto read = std::from_chars(argv[1], end, mb); read.ec != std::errc() || read.ptr != end) {
    std::fprintf(stderr, "not a count of megabytes: %s\n", argv[1]);
    return 64;
  }
  if (mb > 0 && mmap(nullptr, mb << 20, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) == MAP_FAILED) {
    std::fprintf(stderr, "cannot map %zu MB\n", mb);
    return 65;
  }
  void* lib = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[2], dlerror());
    return 65;
  }
  const auto convert = reinterpret_cast<TConvert>(dlsym(lib, "ConvertNetworkFile"));
  if (convert == nullptr) {
    std::fprintf(stderr, "no ConvertNetworkFile in %s\n", argv[2]);
    return 65;
  }
  return convert(argv[3], argv[4], argv[5], argv[6]);
}
