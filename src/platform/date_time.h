// Local calendar time and the user's short date and time-of-day texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace kvx::platform {

// Unix time to local calendar time with the reentrant conversion; false
// where the platform rejects the value.
bool ToLocalTime(int32_t unixTime, std::tm &local);

// The short date and the time of day of `local` in the user's locale,
// written into `text`, `room` bytes with the terminating zero. Returns the
// text's length; 0 when the platform fails or the text and its zero do not
// fit, and then `text` holds nothing defined.
size_t FormatShortDate(const std::tm &local, char *text, size_t room);
size_t FormatTimeOfDay(const std::tm &local, char *text, size_t room);

} // namespace kvx::platform
