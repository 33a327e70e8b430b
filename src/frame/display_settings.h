// What the texts of a table depend on beyond the record: the catalogue and
// encoding they come in, and the formats dates are shown in.
#pragma once

#include "frame/display_text.h"
#include "platform/date_time.h"

namespace kvx {

struct DisplaySettings {
    TextSource texts;
    const platform::DateFormat *dateFormat;
};

// The nine functions' settings: the build's language in the system's
// encoding, dates in the user's formats.
inline DisplaySettings BuildSettings() { return {BuildTexts, &platform::UserDateFormat()}; }

} // namespace kvx
