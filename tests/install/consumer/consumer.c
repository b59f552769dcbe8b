/* A C program that links one installed Norvath library, as a host does that
 * finds it through its CMake package or its pkg-config file, and converts one
 * network file:
 *   norvath-consumer <input file> <output dir> <output name> <target tag>
 * It prints the function's result on a line of its own and ends with it. On
 * Windows it first prints the version resource of the DLL it called, so a
 * host can tell which build it holds. */
#include <stdio.h>
#include <string.h>

#include <norvath.h>

#ifdef _WIN32
#include <windows.h>

/* One text of the version resource's U.S. English, Unicode table. */
static const char* VersionText(void* info, const char* name) {
  char path[128];
  char* value = NULL;
  UINT size = 0;
  snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
  if (!VerQueryValueA(info, path, (void**)&value, &size) || size == 0) return "(none)";
  return value;
}

/* Prints the version resource of the DLL that holds ConvertNetworkFile;
 * false where it has none. */
static int PrintVersionResource(void) {
  static char info[8192];
  char file[MAX_PATH];
  HMODULE dll = NULL;
  VS_FIXEDFILEINFO* fixed = NULL;
  UINT size = 0;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          (LPCSTR)(void*)&ConvertNetworkFile, &dll) ||
      GetModuleFileNameA(dll, file, sizeof file) == 0) {
    fprintf(stderr, "cannot find the DLL of ConvertNetworkFile\n");
    return 0;
  }
  const DWORD infoSize = GetFileVersionInfoSizeA(file, NULL);
  if (infoSize == 0 || infoSize > sizeof info || !GetFileVersionInfoA(file, 0, infoSize, info) ||
      !VerQueryValueA(info, "\\", (void**)&fixed, &size) || size < sizeof *fixed) {
    fprintf(stderr, "%s has no version resource\n", file);
    return 0;
  }
  const char* name = strrchr(file, '\\');
  printf("%s: file version %u.%u.%u.%u\n", name ? name + 1 : file,
         (unsigned)HIWORD(fixed->dwFileVersionMS), (unsigned)LOWORD(fixed->dwFileVersionMS),
         (unsigned)HIWORD(fixed->dwFileVersionLS), (unsigned)LOWORD(fixed->dwFileVersionLS));
  static const char* const names[] = {"ProductName", "ProductVersion", "FileVersion", "FileDescription",
                                      "OriginalFilename"};
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
    printf("%s: %s\n", names[i], VersionText(info, names[i]));
  return 1;
}
#endif

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s <input file> <output dir> <output name> <target tag>\n", argv[0]);
    return 64;
  }
#ifdef _WIN32
  if (!PrintVersionResource()) return 65;
#endif
  const int result = ConvertNetworkFile(argv[1], argv[2], argv[3], argv[4]);
  fflush(stdout);
  printf("result %d\n", result);
  return result;
}
