// The user's LC_TIME formats, applied without touching the process's locale.
#include "platform/date_time.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace kvx::platform {

namespace {

DateTimeFailure gFailure = DateTimeFailure::None;

// Made once from the environment, at the first date shown; null when it
// names no installed locale. Plain flags rather than a local static: the
// library calls nothing of the C++ runtime, and one thread at a time calls
// the library.
bool gUserLocaleMade = false;
locale_t gUserLocale = static_cast<locale_t>(nullptr);

locale_t UserTimeLocale() {
    if (!gUserLocaleMade) {
        gUserLocale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        gUserLocaleMade = true;
    }
    return gUserLocale;
}

bool gZoneRead = false; // tzset done

// Longer texts are taken as a failure, as no locale's date comes near.
constexpr size_t ScratchSize = 256;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t FormatInLocale(char (&out)[ScratchSize], const char *format, const std::tm &local,
                      locale_t locale) {
    return strftime_l(out, sizeof out, format, &local, locale);
}
#pragma GCC diagnostic pop

bool SameTime(const std::tm &a, const std::tm &b) {
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
           a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year &&
           a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday && a.tm_isdst == b.tm_isdst &&
           a.tm_gmtoff == b.tm_gmtoff && a.tm_zone == b.tm_zone;
}

// The last text made: the count query and the copy that follows it format
// the same time with the same item, and the locale never changes. One per
// process, like the tables the texts are made for.
struct LastText {
    nl_item item;
    std::tm local;
    size_t length; // 0: nothing kept
    char text[ScratchSize];
};
LastText gLast{};

// The length of the text of `item` for `local`, left in gLast; 0 on failure.
size_t FormatToLast(nl_item item, const std::tm &local, locale_t locale) {
    if (gLast.length != 0 && gLast.item == item && SameTime(gLast.local, local))
        return gLast.length;
    gLast.length = 0;
    const char *format = nl_langinfo_l(item, locale);
    if (format == nullptr)
        return 0;
    const size_t length = FormatInLocale(gLast.text, format, local, locale);
    if (length != 0) {
        gLast.item = item;
        gLast.local = local;
        gLast.length = length;
    }
    return length;
}

int32_t FormatWithItem(nl_item item, const std::tm &local, char *text, int32_t count) {
    const locale_t locale = UserTimeLocale();
    if (locale == static_cast<locale_t>(nullptr) || count < 0)
        return 0;
    const size_t length = FormatToLast(item, local, locale);
    if (length == 0)
        return 0;
    const auto needed = static_cast<int32_t>(length + 1);
    if (count == 0)
        return needed;
    if (text == nullptr || count < needed)
        return 0;
    std::memcpy(text, gLast.text, length + 1);
    return needed;
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    // localtime_r need not read TZ itself; once is enough.
    if (!gZoneRead) {
        tzset();
        gZoneRead = true;
    }
    const time_t time = unixTime;
    return localtime_r(&time, &local) != nullptr;
}

int32_t FormatShortDate(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::ShortDate)
        return 0;
    return FormatWithItem(D_FMT, local, text, count);
}

int32_t FormatTimeOfDay(const std::tm &local, char *text, int32_t count) {
    if (gFailure == DateTimeFailure::TimeOfDay)
        return 0;
    return FormatWithItem(T_FMT, local, text, count);
}

void FailDateTimeCalls(DateTimeFailure failure) { gFailure = failure; }

} // namespace kvx::platform
