// The user's short date and time of day through the national-language API.
#include "platform/date_time.h"

#include <windows.h>

#include <climits>

namespace kvx::platform {

namespace {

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

using FormatCall = int(WINAPI *)(LCID, DWORD, const SYSTEMTIME *, LPCSTR, LPSTR, int);

// The calls count the zero in what they return; 0 is a failure, a buffer
// too small included.
size_t Format(FormatCall format, DWORD flags, const std::tm &local, char *text, size_t room) {
    if (room == 0)
        return 0;
    const SYSTEMTIME time = ToSystemTime(local);
    const int count = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text,
                             room < INT_MAX ? static_cast<int>(room) : INT_MAX);
    return count > 0 ? static_cast<size_t>(count - 1) : 0;
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    const time_t time = unixTime;
    return localtime_s(&local, &time) == 0;
}

size_t FormatShortDate(const std::tm &local, char *text, size_t room) {
    return Format(GetDateFormatA, DATE_SHORTDATE, local, text, room);
}

size_t FormatTimeOfDay(const std::tm &local, char *text, size_t room) {
    return Format(GetTimeFormatA, 0, local, text, room);
}

} // namespace kvx::platform
