// The user's LC_TIME formats, applied without touching the process's locale.
#include "platform/date_time.h"

#include <langinfo.h>
#include <locale.h>

namespace kvx::platform {

namespace {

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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t FormatWithItem(nl_item item, const std::tm &local, char *text, size_t room) {
    const locale_t locale = UserTimeLocale();
    if (locale == static_cast<locale_t>(nullptr) || room == 0)
        return 0;
    const char *format = nl_langinfo_l(item, locale);
    if (format == nullptr)
        return 0;
    return strftime_l(text, room, format, &local, locale);
}
#pragma GCC diagnostic pop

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

size_t FormatShortDate(const std::tm &local, char *text, size_t room) {
    return FormatWithItem(D_FMT, local, text, room);
}

size_t FormatTimeOfDay(const std::tm &local, char *text, size_t room) {
    return FormatWithItem(T_FMT, local, text, room);
}

} // namespace kvx::platform
