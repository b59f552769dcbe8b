// norvath-convert: a small host program. It loads a Norvath library by path,
// exactly as a host does, and calls ConvertNetworkFile with its arguments.
//
//   norvath-convert <library.so> <input file> <output dir> <output name> <target tag>
//
// The exit code is the function's result (0 to 3); 64 for wrong arguments,
// 65 when the library cannot be loaded.
#include <dlfcn.h>

#include <cstdio>

using ConvertFn = int (*)(const char*, const char*, const char*, const char*);

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: %s <library.so> <input file> <output dir> <output name> <target tag>\n"
                 "  converts one network file to the target version (for example K9.12)\n",
                 argc > 0 ? argv[0] : "norvath-convert");
    return 64;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 65;
  }
  auto convert = reinterpret_cast<ConvertFn>(dlsym(lib, "ConvertNetworkFile"));
  if (convert == nullptr) {
    std::fprintf(stderr, "%s does not export ConvertNetworkFile\n", argv[1]);
    dlclose(lib);
    return 65;
  }
  const int result = convert(argv[2], argv[3], argv[4], argv[5]);
  dlclose(lib);
  return result;
}
