// Catalogue texts as UTF-8 where the platform lets tests choose the
// encoding, whatever the user's; on Windows the texts of the ANSI code page.
#pragma once

#include <cstdint>

#include "frame/display_text.h"

// LoadDisplayText in UTF-8 where the platform allows.
inline int32_t LoadUtf8DisplayText(int32_t id, char *text, int32_t size) {
#ifdef _WIN32
    return kvx::LoadDisplayText(id, text, size);
#else
    return kvx::LoadDisplayText({0, kvx::Encoding::Utf8}, id, text, size);
#endif
}
