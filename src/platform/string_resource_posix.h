// The POSIX string store in a given encoding rather than the user's.
#pragma once

#include <cstdint>

#include "platform/text_encoding.h"

namespace kvx::platform {

// LoadStringResource with the texts in `encoding`.
int32_t LoadStringResourceIn(TextEncoding encoding, int32_t id, char *text, int32_t size);

} // namespace kvx::platform
