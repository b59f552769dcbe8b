// norvath-convert: a small host program. It loads a Norvath library by path,
// exactly as a host does, and calls ConvertNetworkFile with its arguments.
//
//   norvath-convert <library> <input file> <output dir> <output name> <target tag>
//
// The exit code is the function's result (0 to 3); 64 for wrong arguments,
// 65 when the library cannot be loaded. On Windows the arguments are passed
// on as the ANSI strings the program is given, as a Windows host hands them.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>

using ConvertFn = int (*)(const char*, const char*, const char*, const char*);

namespace {

#ifdef _WIN32
using TLibrary = HMODULE;
TLibrary OpenLibrary(const char* path) { return ::LoadLibraryA(path); }
ConvertFn FindConvert(TLibrary lib) {
  return reinterpret_cast<ConvertFn>(reinterpret_cast<void*>(::GetProcAddress(lib, "ConvertNetworkFile")));
}
void CloseLibrary(TLibrary lib) { ::FreeLibrary(lib); }
void PrintLoadError(const char* path) {
  std::fprintf(stderr, "cannot load %s: error %lu\n", path, static_cast<unsigned long>(::GetLastError()));
}
#else
using TLibrary = void*;
TLibrary OpenLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
ConvertFn FindConvert(TLibrary lib) { return reinterpret_cast<ConvertFn>(dlsym(lib, "ConvertNetworkFile")); }
void CloseLibrary(TLibrary lib) { dlclose(lib); }
void PrintLoadError(const char* path) { std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror()); }
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: %s <library> <input file> <output dir> <output name> <target tag>\n"
                 "  converts one network file to the target version (for example K9.12)\n",
                 argc > 0 ? argv[0] : "norvath-convert");
    return 64;
  }
  TLibrary lib = OpenLibrary(argv[1]);
  if (lib == nullptr) {
    PrintLoadError(argv[1]);
    return 65;
  }
  ConvertFn convert = FindConvert(lib);
  if (convert == nullptr) {
    std::fprintf(stderr, "%s does not export ConvertNetworkFile\n", argv[1]);
    CloseLibrary(lib);
    return 65;
  }
  const int result = convert(argv[2], argv[3], argv[4], argv[5]);
  CloseLibrary(lib);
  return result;
}
