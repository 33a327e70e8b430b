// Local calendar time both ways, from the host: wasi-libc knows only UTC.
#include <ctime>

#include "platform/date_time.h"
#include "platform/imports_host.h"

namespace kvx::platform {

namespace {

host::CalendarFields FieldsOf(const std::tm &calendar) {
    return {calendar.tm_year + 1900,
            calendar.tm_mon + 1,
            calendar.tm_mday,
            calendar.tm_hour,
            calendar.tm_min,
            calendar.tm_sec,
            0,
            0,
            -1};
}

bool ToCalendar(double unixTime, std::tm &calendar) {
    host::CalendarFields fields{};
    if (host::HostLocalTime(unixTime, &fields) == 0)
        return false;
    calendar = {};
    calendar.tm_year = fields.year - 1900;
    calendar.tm_mon = fields.month - 1;
    calendar.tm_mday = fields.day;
    calendar.tm_hour = fields.hour;
    calendar.tm_min = fields.minute;
    calendar.tm_sec = fields.second;
    calendar.tm_wday = fields.weekday;
    calendar.tm_yday = fields.yearDay;
    calendar.tm_isdst = fields.isDst;
    return true;
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) { return ToCalendar(unixTime, local); }

} // namespace kvx::platform

// The C library's mktime, which the builder calls for its date of an unknown
// shot and would otherwise give in UTC: the module links this one in its
// place. As mktime, it normalises *calendar to the local time it names.
extern "C" std::time_t mktime(std::tm *calendar) {
    const kvx::platform::host::CalendarFields fields = kvx::platform::FieldsOf(*calendar);
    const double time = kvx::platform::host::HostUnixTime(&fields);
    if (!(time >= -9.2e18 && time <= 9.2e18) || !kvx::platform::ToCalendar(time, *calendar))
        return static_cast<std::time_t>(-1);
    return static_cast<std::time_t>(time);
}
