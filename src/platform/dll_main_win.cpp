// DLL start-up: the module handle, for loading texts; at an unload by
// FreeLibrary, the texts converted since.
#include <windows.h>

#include "platform/module_handle_win.h"
#include "platform/string_resource_win.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        kvx::platform::RecordLibraryModule(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        // At process exit (reserved set) the memory goes with the process.
        kvx::platform::ReleaseStringResources();
    }
    return TRUE;
}
