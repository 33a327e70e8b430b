// The user's LC_TIME formats, applied without touching the process's locale.
#include "platform/date_time.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace kvx::platform {

namespace {

DateTimeFailure gFailure = DateTimeFailure::None;

// Made once from the environment; null when it names no installed locale.
locale_t UserTimeLocale() {
    static const locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    return user;
}

// Longer texts are taken as a failure, as no locale's date comes near.
constexpr size_t ScratchSize = 256;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t FormatInLocale(char (&out)[ScratchSize], const char *format, const std::tm &local,
                      locale_t locale) {
    return strftime_l(out, sizeof out, format, &local, locale);
}
#pragma GCC diagnostic pop

int32_t FormatWithItem(nl_item item, const std::tm &local, char *text, int32_t count) {
    const locale_t locale = UserTimeLocale();
    if (locale == static_cast<locale_t>(nullptr) || count < 0)
        return 0;
    const char *format = nl_langinfo_l(item, locale);
    char scratch[ScratchSize];
    const size_t length = format != nullptr ? FormatInLocale(scratch, format, local, locale) : 0;
    if (length == 0)
        return 0;
    const auto needed = static_cast<int32_t>(length + 1);
    if (count == 0)
        return needed;
    if (text == nullptr || count < needed)
        return 0;
    std::memcpy(text, scratch, length + 1);
    return needed;
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    // localtime_r need not read TZ itself; once is enough.
    static const bool zoneRead = (tzset(), true);
    (void)zoneRead;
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
