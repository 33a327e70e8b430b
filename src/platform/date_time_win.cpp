// Short dates and times of day through the national-language API: the
// user's formats or a named locale's, in the ANSI code page or UTF-8.
#include "platform/date_time.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/locale_name.h"

namespace kvx::platform {

namespace {

// What a DateFormat holds here.
struct WindowsDateFormat {
    bool user;                 // the user's formats, else those of `name`
    WCHAR name[MaxLocaleName]; // empty: the invariant locale's
    Encoding encoding;
};
static_assert(sizeof(WindowsDateFormat) <= sizeof(DateFormat::opaque) &&
              alignof(WindowsDateFormat) <= alignof(DateFormat));

const WindowsDateFormat &Made(const DateFormat &format) {
    return *std::launder(reinterpret_cast<const WindowsDateFormat *>(format.opaque));
}

// The nine functions' formats, told apart by their address.
constinit const DateFormat gUserFormat{};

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

int Room(size_t room) { return room < INT_MAX ? static_cast<int>(room) : INT_MAX; }

// The calls count the zero in what they return; 0 is a failure, a buffer
// too small included.
size_t Length(int count) { return count > 0 ? static_cast<size_t>(count - 1) : 0; }

enum class Item { ShortDate, TimeOfDay };

// The user's formats in the ANSI code page: the nine functions' texts.
size_t FormatUserAnsi(Item item, const SYSTEMTIME &time, char *text, size_t room) {
    if (item == Item::ShortDate)
        return Length(
            GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, Room(room)));
    return Length(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, Room(room)));
}

// Any other format: the wide text, converted.
size_t FormatWide(const WindowsDateFormat &format, Item item, const SYSTEMTIME &time, char *text,
                  size_t room) {
    WCHAR wide[128];
    int count = 0;
    const bool user = format.user;
    if (item == Item::ShortDate)
        count = user ? GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, wide,
                                      static_cast<int>(std::size(wide)))
                     : GetDateFormatEx(format.name, DATE_SHORTDATE, &time, nullptr, wide,
                                       static_cast<int>(std::size(wide)), nullptr);
    else
        count = user ? GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, wide,
                                      static_cast<int>(std::size(wide)))
                     : GetTimeFormatEx(format.name, 0, &time, nullptr, wide,
                                       static_cast<int>(std::size(wide)));
    if (count <= 0)
        return 0;
    const UINT codePage = format.encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP;
    return Length(
        WideCharToMultiByte(codePage, 0, wide, count, text, Room(room), nullptr, nullptr));
}

size_t Format(const DateFormat &format, Item item, const std::tm &local, char *text, size_t room) {
    if (room == 0)
        return 0;
    const SYSTEMTIME time = ToSystemTime(local);
    if (&format == &gUserFormat)
        return FormatUserAnsi(item, time, text, room);
    return FormatWide(Made(format), item, time, text, room);
}

// A caller's name as Windows names the locale: "de-DE" for "de_DE" and
// "de-DE.UTF-8", the codeset and the modifier having no meaning here; the
// invariant locale for "C" and "POSIX". False where Windows lacks it.
bool WindowsLocaleName(const char *given, WCHAR (&name)[MaxLocaleName]) {
    LocaleName parts;
    if (!ReadLocaleName(given, parts))
        return false;
    name[0] = 0;
    if (IsNeutral(parts))
        return true; // LOCALE_NAME_INVARIANT
    size_t at = 0;
    for (char c : parts.place)
        name[at++] = c == '_' ? L'-' : static_cast<WCHAR>(c);
    name[at] = 0;
    return IsValidLocaleName(name);
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    const time_t time = unixTime;
    return localtime_s(&local, &time) == 0;
}

DateFormatResult MakeDateFormat(const char *name, Encoding encoding, DateFormat &format) {
    WindowsDateFormat made{name == nullptr, {}, encoding};
    if (name != nullptr && !WindowsLocaleName(name, made.name))
        return DateFormatResult::UnknownLocale;
    new (format.opaque) WindowsDateFormat(made);
    return DateFormatResult::Made;
}

void FreeDateFormat(DateFormat &) {}

const DateFormat &UserDateFormat() { return gUserFormat; }

size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, Item::ShortDate, local, text, room);
}

size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, Item::TimeOfDay, local, text, room);
}

} // namespace kvx::platform
