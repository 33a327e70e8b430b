/*
 * Converts with localtime and formats with strftime, whatever format is passed; dateTimeFailure is
 * read at each formatting call and makes one formatter return 0 while the other still works.
 */
#include "support/date_time_fake.h"

#include <ctime>

#include "platform/date_time.h"

namespace kvx {

namespace testing {
DateTimeFailure dateTimeFailure = DateTimeFailure::None;
} // namespace testing

namespace platform {

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    const time_t time = unixTime;
    const std::tm *converted = std::localtime(&time);
    if (converted == nullptr)
        return false;
    // localtime's result lives in static storage that a later call may overwrite, hence the copy.
    local = *converted;
    return true;
}

DateFormatResult MakeDateFormat(const char *, Encoding, DateFormat &format) {
    format = UserDateFormat();
    return DateFormatResult::Made;
}

// Formats made here are copies of one value-initialized static, so nothing needs releasing.
void FreeDateFormat(DateFormat &) {}

const DateFormat &UserDateFormat() {
    static const DateFormat user{};
    return user;
}

size_t FormatShortDate(const DateFormat &, const std::tm &local, char *text, size_t room) {
    if (testing::dateTimeFailure == testing::DateTimeFailure::ShortDate)
        return 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-y2k" // the C locale's short date has it
    // Gives 8 characters, such as 12/31/99; with room below 9 strftime returns 0 too, just like
    // the forced failure.
    return std::strftime(text, room, "%m/%d/%y", &local);
#pragma GCC diagnostic pop
}

size_t FormatTimeOfDay(const DateFormat &, const std::tm &local, char *text, size_t room) {
    if (testing::dateTimeFailure == testing::DateTimeFailure::TimeOfDay)
        return 0;
    return std::strftime(text, room, "%H:%M:%S", &local);
}

} // namespace platform
} // namespace kvx
