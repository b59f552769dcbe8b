// The Windows DLL's life: its entry point, which wraps the C runtime's
// (mingw-w64's DllMainCRTStartup), and the first of its TLS callbacks.
//
// At its first load the DLL pins itself in the process, so that FreeLibrary
// leaves it loaded (as dlclose leaves the Linux library): a host that loads
// and frees it in a loop finds it in place every time, and nothing a load
// takes (the runtime's TLS index, its thread data, its tables) is taken
// again. Once pinned, the only process detach the DLL gets is the process's
// end, and there ExitProcess has already ended every other thread wherever
// it stood, holding whatever lock it held, the heap's among them. So at that
// detach the DLL runs nothing: neither the runtime's detach (its exit
// handlers, the destructors registered with atexit and the free of their
// table) nor the runtime's TLS callbacks (the thread keys' destructors under
// their critical section, the free of their list). The system takes back
// the process's memory and handles itself.
#include <windows.h>

// mingw-w64's entry point of a DLL (dllcrt2.o): the runtime's attach and
// detach, around DllMain.
extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE Module, DWORD Reason, LPVOID Reserved);

namespace {

// Set at the first attach once the DLL is pinned. Read and written under the
// loader's lock only (attach, detach).
bool gPinned = false;

// A process detach of a pinned DLL: the process ends.
bool ProcessEnds(DWORD Reason) { return Reason == DLL_PROCESS_DETACH && gPinned; }

// The TLS callbacks of the module, as the loader finds them in its TLS
// directory: a list ended by a null slot. Nil without one.
PIMAGE_TLS_CALLBACK* TlsCallbacks(void* Module) {
  auto* base = static_cast<unsigned char*>(Module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
  if (entry.VirtualAddress == 0) return nullptr;
  const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + entry.VirtualAddress);
  return reinterpret_cast<PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks);
}

// The loader calls a module's TLS callbacks before its entry point, for
// every attach and detach, walking the list and reading each slot as it
// comes to it. At the process's end this one, the first, ends the list
// after itself, so that the runtime's callbacks behind it do not run.
void NTAPI EndTlsCallbacksAtProcessEnd(PVOID Module, DWORD Reason, PVOID) {
  if (!ProcessEnds(Reason)) return;
  PIMAGE_TLS_CALLBACK* slot = TlsCallbacks(Module);
  for (; slot != nullptr && *slot != nullptr; ++slot) {
    if (*slot == &EndTlsCallbacksAtProcessEnd) {
      slot[1] = nullptr;
      return;
    }
  }
}

// The list lies in the sections .CRT$XL* in the order of their names, behind
// the runtime's start mark .CRT$XLA: this slot comes first.
[[gnu::used, gnu::section(".CRT$XLAA")]] PIMAGE_TLS_CALLBACK gFirstTlsCallback = &EndTlsCallbacksAtProcessEnd;

}  // namespace

// The DLL's entry point (linked with --entry): the runtime's, but for the
// process's end, and the pin after the first attach. A DLL that cannot be
// pinned refuses the load: the loader then detaches it at once, and the
// runtime's detach, which an unpinned DLL still runs, undoes its attach.
extern "C" BOOL WINAPI NorvathDllStartup(HINSTANCE Module, DWORD Reason, LPVOID Reserved) {
  if (ProcessEnds(Reason)) return TRUE;
  const BOOL attached = DllMainCRTStartup(Module, Reason, Reserved);
  if (Reason == DLL_PROCESS_ATTACH && attached && !gPinned) {
    HMODULE self = nullptr;
    gPinned = ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCWSTR>(&gPinned), &self) != FALSE;
    return gPinned ? TRUE : FALSE;
  }
  return attached;
}
