// Catalogue texts as UTF-8 where the platform lets tests choose the
// encoding, whatever the user's; on Windows the texts of the ANSI code page.
#pragma once

#include <cstdint>

#include "frame/display_text.h"
#ifndef _WIN32
#include "platform/string_resource_posix.h"
#endif

// LoadDisplayText in UTF-8 where the platform allows.
inline int32_t LoadUtf8DisplayText(int32_t id, char *text, int32_t size) {
#ifdef _WIN32
    return kvx::LoadDisplayText(id, text, size);
#else
    if (text == nullptr || size <= 0)
        return 0;
    return kvx::platform::LoadStringResourceIn(kvx::platform::TextEncoding::Utf8, id, text, size);
#endif
}
