// norvath-convert: a small host program. It loads a Norvath library by path,
// exactly as a host does, and calls ConvertNetworkFile with its arguments.
//
//   norvath-convert <library> <input file> <output dir> <output name> <target tag>
//   norvath-convert --help
//
// The exit code is the function's result (0 to 3); 64 for wrong arguments,
// 65 when the library cannot be loaded; --help prints the usage to standard
// output and exits 0. On Windows the arguments are passed on as the ANSI
// strings the program is given, as a Windows host hands them.
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstring>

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

void PrintUsage(std::FILE* to, const char* program) {
  std::fprintf(to,
               "usage: %s <library> <input file> <output dir> <output name> <target tag>\n"
               "       %s --help\n"
               "\n"
               "Loads the library (libnorvath-ketmar.so or libnorvath-dorv.so; on Windows\n"
               "norvath-ketmar.dll or norvath-dorv.dll) and converts <input file> to the\n"
               "target version <target tag>, written as <output dir>/<output name>; an\n"
               "earlier file of that name is kept as the backup (.~knf, .~dnf).\n"
               "\n"
               "Target tags: K9.7 to K9.12 (Ketmar library; each also with a lower-case\n"
               "\"a\" appended), D8.7, D8.8, D8.9, D8.11 and D8.12 (Dorv library; D8.7a\n"
               "and D8.9a too). README.md lists the versions each library reads.\n"
               "\n"
               "Exit code: the library's result\n"
               "  0  converted\n"
               "  1  the input could not be loaded (nothing written)\n"
               "  2  saving, creating the output directory or another step failed\n"
               "  3  the target tag is invalid or no target of this library\n"
               "  64 wrong arguments, 65 the library cannot be loaded\n",
               program, program);
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "norvath-convert";
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout, program);
    return 0;
  }
  if (argc != 6) {
    PrintUsage(stderr, program);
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
