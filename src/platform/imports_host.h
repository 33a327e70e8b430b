// What the WebAssembly module imports from its JavaScript host, module
// "kvpropst_host" (js/src/host.js implements it): local time in the zone the
// host sets for the module, and dates in a locale's formats. The host works
// with the module's memory; every pointer is an address in it.
#pragma once

#include <cstdint>

namespace kvx::platform::host {

// A local calendar time as the host reads and writes it.
struct CalendarFields {
    int32_t year;    // e.g. 2023
    int32_t month;   // 1 to 12
    int32_t day;     // 1 to 31
    int32_t hour;    // 0 to 23
    int32_t minute;  // 0 to 59
    int32_t second;  // 0 to 59
    int32_t weekday; // 0 Sunday to 6
    int32_t yearDay; // 0 to 365
    int32_t isDst;   // 1 daylight-saving time, 0 not, -1 not known
};

// The parts of a date text, as the library's rows show them.
enum class DatePart : int32_t { ShortDate = 0, TimeOfDay = 1 };

// The user's formats: the host's default locale.
inline constexpr int32_t UserLocale = 0;

#define KVX_HOST_IMPORT(name) __attribute__((import_module("kvpropst_host"), import_name(name)))

extern "C" {

// The local calendar fields of Unix time `unixTime` in the module's zone,
// into *fields; 0 where the host has none for it, else 1.
KVX_HOST_IMPORT("local_time") int32_t HostLocalTime(double unixTime, CalendarFields *fields);

// The Unix time of local calendar fields in the module's zone (fields out of
// their ranges carry over, as mktime's); NaN where the host has none. The
// weekday, year day and isDst of *fields are not read.
KVX_HOST_IMPORT("unix_time") double HostUnixTime(const CalendarFields *fields);

// A handle to the formats of the BCP 47 locale `tag` (`length` bytes, no
// zero): above 0, or 0 where the host knows no such locale.
KVX_HOST_IMPORT("open_date_locale") int32_t HostOpenDateLocale(const char *tag, int32_t length);
KVX_HOST_IMPORT("close_date_locale") void HostCloseDateLocale(int32_t handle);

// `part` of the date at `fields` in the formats of `handle` (UserLocale:
// the host's default locale) as UTF-8 in `text`, `room` bytes with the
// terminating zero. Returns the text's length; 0 where it fails or the text
// and its zero do not fit.
KVX_HOST_IMPORT("format_date")
int32_t HostFormatDate(int32_t handle, DatePart part, const CalendarFields *fields, char *text,
                       int32_t room);

} // extern "C"

#undef KVX_HOST_IMPORT

} // namespace kvx::platform::host
