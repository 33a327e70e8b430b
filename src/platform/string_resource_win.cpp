// String resources of the library's own module.
#include "platform/string_resource.h"

#include <windows.h>

#include "platform/module_handle_win.h"

namespace kvx::platform {

int32_t LoadStringResource(int32_t id, char *text, int32_t size) {
    text[0] = 0; // LoadStringA leaves the buffer alone for a missing id
    if (size < 2 || id < 0 || id > 0xFFFF)
        return 0;
    const int stored = LoadStringA(LibraryModule(), static_cast<UINT>(id), text, size);
    if (stored <= 0) {
        text[0] = 0;
        return 0;
    }
    return stored;
}

} // namespace kvx::platform
