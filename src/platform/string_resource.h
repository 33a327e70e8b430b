// The platform's store of the library's own string resources.
#pragma once

#include <cstdint>

namespace kvx::platform {

// Loads string resource `id` into text (non-null, size > 0) as narrow text
// of the user's code page, cut to size - 1 bytes and terminated. Returns
// the bytes stored; an id without text stores "" and returns 0.
int32_t LoadStringResource(int32_t id, char *text, int32_t size);

} // namespace kvx::platform
