/* The probe of the ExitProcess host (tests/windows/exit_process_host.c): a
 * DLL without a C runtime, loaded before the DLL under test and so detached
 * right after it at the process's end, where it ends the process with the
 * host's exit code, 77. What would come after, the detaches of the system's
 * DLLs, is not the DLL's: wine's C runtime frees at its detach, and waits
 * for ever when ExitProcess ended a thread inside the heap's wake-up. */
#include <windows.h>

BOOL WINAPI ProbeEntry(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  if (reason == DLL_PROCESS_DETACH && reserved != NULL) TerminateProcess(GetCurrentProcess(), 77);
  return TRUE;
}
