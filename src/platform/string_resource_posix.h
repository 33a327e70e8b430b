// The POSIX string store in a codeset of the caller's choosing.
#pragma once

#include <cstdint>

#include "platform/text_encoding.h"

namespace kvx::platform {

// LoadStringResource of catalogue 0 with the texts in `encoding`; EucJp and
// ShiftJis only where it is the encoding in use, whose converter opened at
// load (another stores the empty text).
int32_t LoadStringResourceIn(TextEncoding encoding, int32_t id, char *text, int32_t size);

} // namespace kvx::platform
