/*
 * Holds one unsynchronised handle, so recording must come before other threads look it up.
 */
#include "platform/module_handle_win.h"

namespace kvx::platform {

namespace {
HMODULE gModule = nullptr;
}

HMODULE LibraryModule() { return gModule != nullptr ? gModule : GetModuleHandleW(nullptr); }

void RecordLibraryModule(HMODULE module) { gModule = module; }

} // namespace kvx::platform
