/* The control of the ExitProcess runs (tests/windows/exit_process_host.c): a
 * DLL with no code of the library and no C runtime of its own, whose entry
 * point does nothing at any attach or detach. Its ConvertNetworkFile
 * allocates and frees from the C runtime's heap (msvcrt.dll, the library's
 * heap too) on four threads for a fifth of a second, as a conversion does.
 * Its runs end as the host and the probe alone let a process end: the hangs
 * they have are none of the library's. */
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kBlocks = 256, kThreads = 4, kMilliseconds = 200 };

BOOL WINAPI ControlEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
  return TRUE;
}

static DWORD WINAPI Churn(LPVOID seed) {
  void* blocks[kBlocks];
  memset(blocks, 0, sizeof blocks);
  unsigned state = (unsigned)(ULONG_PTR)seed * 2654435761u + 1u;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kMilliseconds) {
    for (int k = 0; k < 1000; ++k) {
      state = state * 1664525u + 1013904223u;
      const unsigned slot = (state >> 8) % kBlocks;
      free(blocks[slot]);
      const size_t size = 16 + (state >> 16) % 65536;
      blocks[slot] = malloc(size);
      if (blocks[slot] != NULL) memset(blocks[slot], 1, size);
    }
  }
  for (int slot = 0; slot < kBlocks; ++slot) free(blocks[slot]);
  return 0;
}

__declspec(dllexport) int ConvertNetworkFile(const char* input, const char* outDir, const char* outName,
                                             const char* targetTag) {
  (void)input;
  (void)outDir;
  (void)outName;
  (void)targetTag;
  HANDLE threads[kThreads - 1];
  int started = 0;
  for (; started < kThreads - 1; ++started) {
    threads[started] = CreateThread(NULL, 0, Churn, (LPVOID)(ULONG_PTR)(started + 1), 0, NULL);
    if (threads[started] == NULL) break;
  }
  Churn(NULL);
  if (started > 0) WaitForMultipleObjects((DWORD)started, threads, TRUE, INFINITE);
  for (int k = 0; k < started; ++k) CloseHandle(threads[k]);
  return 0;
}
