// The library's string resources on Windows: LoadStringResource, and the
// memory it keeps.
#pragma once

#include "platform/string_resource.h"

namespace kvx::platform {

// Frees the converted texts; for an unload by FreeLibrary, after which no
// text is loaded.
void ReleaseStringResources();

} // namespace kvx::platform
