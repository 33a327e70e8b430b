// The handle of the library's own module, from which its texts load.
#pragma once

#include <windows.h>

namespace kvx::platform {

// Recorded at DLL load; the executable's module where the library is
// linked statically (test programs carry the resources themselves).
HMODULE LibraryModule();
void RecordLibraryModule(HMODULE module);

} // namespace kvx::platform
