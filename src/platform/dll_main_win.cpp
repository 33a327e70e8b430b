// DLL start-up: only the module handle is needed, for loading texts.
#include <windows.h>

#include "platform/module_handle_win.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        kvx::platform::RecordLibraryModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
