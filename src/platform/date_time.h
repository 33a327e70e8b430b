// Local calendar time and the user's short date and time-of-day texts.
#pragma once

#include <cstdint>
#include <ctime>

namespace kvx::platform {

// Unix time to local calendar time with the reentrant conversion; false
// where the platform rejects the value.
bool ToLocalTime(int32_t unixTime, std::tm &local);

// The short date and the time of day of `local` in the user's locale, in
// the manner of GetDateFormatA and GetTimeFormatA: with count 0 (text may
// be null) the bytes the text needs with its zero; otherwise the bytes
// written with the zero, or 0 on failure (count too small included).
int32_t FormatShortDate(const std::tm &local, char *text, int32_t count);
int32_t FormatTimeOfDay(const std::tm &local, char *text, int32_t count);

// Test seam: makes the date or the time call fail, queries included.
enum class DateTimeFailure { None, ShortDate, TimeOfDay };
void FailDateTimeCalls(DateTimeFailure failure);

} // namespace kvx::platform
