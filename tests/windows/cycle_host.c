/* A host that loads a DLL, converts one file with it and frees it, again and
 * again (a plug-in host that loads a converter for each job): every call
 * converts and writes what the first wrote, the DLL is still loaded after
 * each FreeLibrary, and from the first cycles on the process's committed
 * memory and handles stay where they were.
 *
 *   cycle_host <library> <input> <tag> <work dir> <cycles>
 *
 * Exit code 0 when all holds; what failed goes to the standard error. */
#include "../entry/host_support.h"

/* The cycles after which the process is measured the first time: the first
 * calls make what stays for the process's life (tables, the heap's blocks). */
enum { kWarmCycles = 100 };
/* What the process may gain from then on: far below a cycle's share of a
 * leak of a TLS index, the runtime's thread data and the DLL's tables (some
 * 400 KB and 4 handles a cycle), above the heap's own drift. */
static const SIZE_T kCommittedGain = 8u << 20;
static const long kHandleGain = 16;

/* The bytes of private memory the process has committed, region by region
 * (wine reports no PrivateUsage). */
static SIZE_T Committed(void) {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = NULL; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = (const char*)region.BaseAddress + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

/* The handles the process holds: the handle values up to the 65,536th that
 * name one (wine counts none in GetProcessHandleCount, and its list of the
 * system's handles is not safe to read while other processes come and go). */
enum { kHandleValues = 65536 };

static long Handles(void) {
  long count = 0;
  for (ULONG_PTR value = 4; value <= 4u * kHandleValues; value += 4) {
    DWORD flags = 0;
    count += GetHandleInformation((HANDLE)value, &flags) != 0;
  }
  return count;
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s <library> <input> <tag> <work dir> <cycles>\n", argv[0]);
    return 64;
  }
  const char *library = argv[1], *input = argv[2], *tag = argv[3], *work = argv[4];
  const long cycles = atol(argv[5]);
  char first[4096], path[4096];
  JoinPath(work, "first.out", first, sizeof first);
  JoinPath(work, "cycle.out", path, sizeof path);
  SIZE_T committed = 0;
  long handles = 0;
  long unloaded = 0;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    HMODULE lib = LoadLibraryA(library);
    TConvert convert = lib ? (TConvert)(void (*)(void))GetProcAddress(lib, "ConvertNetworkFile") : NULL;
    if (convert == NULL) {
      fprintf(stderr, "cycle %ld: cannot load %s (error %lu)\n", cycle, library, GetLastError());
      return 1;
    }
    const int result = convert(input, work, cycle == 1 ? "first.out" : "cycle.out", tag);
    if (result != 0 || (cycle > 1 && !SameSave(path, first))) {
      fprintf(stderr, "cycle %ld: the call gave %d or wrote another file\n", cycle, result);
      return 1;
    }
    FreeLibrary(lib);
    HMODULE still = NULL;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCSTR)lib, &still))
      ++unloaded;
    if (cycle == kWarmCycles) {
      committed = Committed();
      handles = Handles();
    }
  }
  int status = 0;
  if (unloaded > 0) {
    fprintf(stderr, "FreeLibrary unloaded the DLL in %ld of %ld cycles\n", unloaded, cycles);
    status = 1;
  }
  if (cycles > kWarmCycles) {
    const SIZE_T nowCommitted = Committed();
    const long nowHandles = Handles();
    printf("after %d cycles: %zu KB committed, %ld handles; after %ld: %zu KB, %ld handles\n", kWarmCycles,
           committed >> 10, handles, cycles, nowCommitted >> 10, nowHandles);
    if (committed == 0 || nowCommitted > committed + kCommittedGain || nowHandles > handles + kHandleGain) {
      fprintf(stderr, "the cycles after the first %d kept memory or handles\n", kWarmCycles);
      status = 1;
    }
  }
  return status;
}
