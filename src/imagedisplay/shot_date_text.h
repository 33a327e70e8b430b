// The shooting date and time of day as the image table shows them.
#pragma once

#include <cstdint>

#include "frame/display_settings.h"

namespace kvx {

// Room for the row's text and its zero.
using ShotDateBuffer = char[64];

// Writes the local date and time of `shotTime` into `text`: the short date
// of the settings' formats, a blank and the time of day, or catalogue
// template 5600 where the locale's texts fail or do not fit together.
// False, the text left as it was, when the time has no local calendar time.
bool WriteShotDateText(ShotDateBuffer &text, int32_t shotTime, const DisplaySettings &settings);

} // namespace kvx
