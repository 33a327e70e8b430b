// The user's short date and time of day through the national-language API.
#include "platform/date_time.h"

#include <windows.h>

#include <cstring>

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

// The text of the last count query, for the copy call that follows it with
// the same time: each call costs about as much as a whole display round's
// getters under Wine. Only that pair shares a text; every query formats
// afresh, so a change of the user's settings shows at the next picture.
enum class Item { None, ShortDate, TimeOfDay };
constexpr int ScratchSize = 256;
struct LastText {
    Item item;
    SYSTEMTIME time;
    int count; // with the zero
    char text[ScratchSize];
};
LastText gLast{};

bool SameTime(const SYSTEMTIME &a, const SYSTEMTIME &b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDayOfWeek == b.wDayOfWeek &&
           a.wDay == b.wDay && a.wHour == b.wHour && a.wMinute == b.wMinute &&
           a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

using FormatCall = int(WINAPI *)(LCID, DWORD, const SYSTEMTIME *, LPCSTR, LPSTR, int);

// In the manner of GetDateFormatA: the count with the zero for count 0, the
// count written otherwise, 0 on failure.
int32_t Format(Item item, FormatCall format, DWORD flags, const std::tm &local, char *text,
               int32_t count) {
    const SYSTEMTIME time = ToSystemTime(local);
    if (count == 0) {
        gLast.item = Item::None;
        gLast.count = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, gLast.text, ScratchSize);
        if (gLast.count == 0) // longer than the scratch, or a failure: ask for the count
            return format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
        gLast.item = item;
        gLast.time = time;
        return gLast.count;
    }
    if (gLast.item == item && SameTime(gLast.time, time) && text != nullptr && count > 0) {
        if (count < gLast.count)
            return 0;
        std::memcpy(text, gLast.text, static_cast<size_t>(gLast.count));
        return gLast.count;
    }
    return format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, count);
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    const time_t time = unixTime;
    return localtime_s(&local, &time) == 0;
}

int32_t FormatShortDate(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::ShortDate)
        return 0;
    return Format(Item::ShortDate, GetDateFormatA, DATE_SHORTDATE, local, text, count);
}

int32_t FormatTimeOfDay(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::TimeOfDay)
        return 0;
    return Format(Item::TimeOfDay, GetTimeFormatA, 0, local, text, count);
}

void FailDateTimeCalls(DateTimeFailure failure) { gFailure = failure; }

} // namespace kvx::platform
