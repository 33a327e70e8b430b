// The user's short date and time of day through the national-language API.
#include "platform/date_time.h"

#include <windows.h>

namespace kvx::platform {

namespace {

DateTimeFailure gFailure = DateTimeFailure::None;

SYSTEMTIME ToSystemTime(const std::tm &local) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    time.wSecond = static_cast<WORD>(local.tm_sec);
    time.wMilliseconds = 0;
    return time;
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    const time_t time = unixTime;
    return localtime_s(&local, &time) == 0;
}

int32_t FormatShortDate(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::ShortDate)
        return 0;
    const SYSTEMTIME time = ToSystemTime(local);
    return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, count);
}

int32_t FormatTimeOfDay(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::TimeOfDay)
        return 0;
    const SYSTEMTIME time = ToSystemTime(local);
    return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, count);
}

void FailDateTimeCalls(DateTimeFailure failure) { gFailure = failure; }

} // namespace kvx::platform
