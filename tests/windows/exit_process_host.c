/* A host that ends itself with ExitProcess while a thread of its own
 * converts: from main, or from its exit handler once main has returned.
 * ExitProcess ends the converting thread and the library's threads wherever
 * they stand, holding any lock (the heap's among them), and then detaches
 * the DLLs, the library's first: its detach must run nothing, and the
 * process must end with the host's exit code.
 *
 *   exit_process_host <probe> <library> <network> <tag> <work dir> main|handler <delay ms>
 *
 * The host loads the probe (tests/windows/exit_probe.c) before the library,
 * so that the probe is detached right after the library and ends the process
 * with the host's code, 77, before the detaches of the system's DLLs, whose
 * own frees may wait for ever on a heap that ExitProcess left locked. Every
 * import of the library is sent through a stub that ends the process with
 * exit code 99, naming the import, when the host's main thread calls it: on
 * that thread the library runs only its detach. The host ends with
 * ExitProcess(77) <delay ms> after its thread's first call began; any other
 * exit code is a failure (what failed goes to the standard error), and a
 * process that does not end hangs. */
#include "../entry/host_support.h"

enum { kExitCode = 77, kCalledAtExit = 99 };

static TConvert g_convert;
static const char *g_network, *g_tag, *g_work;
static volatile LONG g_calls;

static DWORD WINAPI Convert(LPVOID unused) {
  (void)unused;
  for (;;) {
    InterlockedIncrement(&g_calls);
    g_convert(g_network, g_work, "converted.out", g_tag);
  }
  return 0;
}

static void ExitInHandler(void) { ExitProcess(kExitCode); }

/* ---- The imports of the library, each through a stub ---- */

enum { kMaxImports = 1024, kNameSize = 96, kStubSize = 48 };
static char g_importNames[kMaxImports][kNameSize];

/* Where a stub leads when the main thread calls: the import is named on the
 * standard error (through the system, not the C runtime, whose locks the
 * ended threads may hold) and the process ends. */
static void CalledAtExit(unsigned index) {
  char line[kNameSize + 64];
  const int length = snprintf(line, sizeof line, "the library called %s at the process's end\n", g_importNames[index]);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, (DWORD)length, &written, NULL);
  TerminateProcess(GetCurrentProcess(), kCalledAtExit);
}

/* A stub in x86-64 code: on the thread `thread` (the thread id in the TEB),
 * CalledAtExit(index); elsewhere a jump to the import. rax is no argument
 * register and need not be kept across the call. */
static void WriteStub(unsigned char* at, DWORD thread, unsigned index, const void* target) {
  static const unsigned char code[kStubSize] = {
      0x65, 0x8B, 0x04, 0x25, 0x48, 0x00, 0x00, 0x00, /* mov eax, gs:[0x48] */
      0x3D, 0, 0, 0, 0,                               /* cmp eax, thread */
      0x75, 0x13,                                     /* jne import */
      0xB9, 0, 0, 0, 0,                               /* mov ecx, index */
      0xFF, 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* jmp [CalledAtExit] */
      0xFF, 0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /* import: jmp [target] */
  };
  const void* called = (const void*)(ULONG_PTR)&CalledAtExit;
  memcpy(at, code, sizeof code);
  memcpy(at + 9, &thread, 4);
  memcpy(at + 16, &index, 4);
  memcpy(at + 26, &called, 8);
  memcpy(at + 40, &target, 8);
}

static int IsCode(const void* address) {
  MEMORY_BASIC_INFORMATION region;
  if (VirtualQuery(address, &region, sizeof region) != sizeof region) return 0;
  return (region.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

/* Sends every function the module imports through a stub for the calling
 * thread; 0 when the imports cannot be read or changed. */
static int StubImports(HMODULE module) {
  unsigned char* base = (unsigned char*)module;
  const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY* entry = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (entry->VirtualAddress == 0) return 1;
  unsigned char* stubs =
      VirtualAlloc(NULL, (SIZE_T)kMaxImports * kStubSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
  if (stubs == NULL) return 0;
  const DWORD thread = GetCurrentThreadId();
  unsigned count = 0;
  for (const IMAGE_IMPORT_DESCRIPTOR* import = (const IMAGE_IMPORT_DESCRIPTOR*)(base + entry->VirtualAddress);
       import->Name != 0; ++import) {
    const char* dll = (const char*)(base + import->Name);
    IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + import->FirstThunk);
    const DWORD nameList = import->OriginalFirstThunk ? import->OriginalFirstThunk : import->FirstThunk;
    const IMAGE_THUNK_DATA* names = (const IMAGE_THUNK_DATA*)(base + nameList);
    for (unsigned k = 0; slots[k].u1.Function != 0; ++k) {
      const void* target = (const void*)(ULONG_PTR)slots[k].u1.Function;
      if (!IsCode(target)) continue; /* a variable, not a function */
      if (count == kMaxImports) return 0;
      if (IMAGE_SNAP_BY_ORDINAL(names[k].u1.Ordinal)) {
        snprintf(g_importNames[count], kNameSize, "%s!#%u", dll, (unsigned)IMAGE_ORDINAL(names[k].u1.Ordinal));
      } else {
        const IMAGE_IMPORT_BY_NAME* name = (const IMAGE_IMPORT_BY_NAME*)(base + names[k].u1.AddressOfData);
        snprintf(g_importNames[count], kNameSize, "%s!%s", dll, (const char*)name->Name);
      }
      WriteStub(stubs + (SIZE_T)count * kStubSize, thread, count, target);
      DWORD was = 0;
      if (!VirtualProtect(&slots[k], sizeof slots[k], PAGE_READWRITE, &was)) return 0;
      slots[k].u1.Function = (ULONG_PTR)(stubs + (SIZE_T)count * kStubSize);
      VirtualProtect(&slots[k], sizeof slots[k], was, &was);
      ++count;
    }
  }
  FlushInstructionCache(GetCurrentProcess(), stubs, (SIZE_T)count * kStubSize);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 8 || (strcmp(argv[6], "main") != 0 && strcmp(argv[6], "handler") != 0)) {
    fprintf(stderr, "usage: %s <probe> <library> <network> <tag> <work dir> main|handler <delay ms>\n", argv[0]);
    return 64;
  }
  g_network = argv[3];
  g_tag = argv[4];
  g_work = argv[5];
  const int inHandler = strcmp(argv[6], "handler") == 0;
  const DWORD delay = (DWORD)atol(argv[7]);
  if (LoadLibraryA(argv[1]) == NULL) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  HMODULE library = LoadLibraryA(argv[2]);
  g_convert = library ? (TConvert)(void (*)(void))GetProcAddress(library, "ConvertNetworkFile") : NULL;
  if (g_convert == NULL || !StubImports(library)) {
    fprintf(stderr, "cannot load %s or reach its imports\n", argv[2]);
    return 1;
  }
  if (inHandler) atexit(ExitInHandler);
  if (CreateThread(NULL, 0, Convert, NULL, 0, NULL) == NULL) {
    fprintf(stderr, "cannot start a thread\n");
    return 1;
  }
  while (g_calls == 0) Sleep(1);
  Sleep(delay);
  if (!inHandler) ExitProcess(kExitCode);
  /* exit() runs the handler, which ends the process with the host's code. */
  return 0;
}
