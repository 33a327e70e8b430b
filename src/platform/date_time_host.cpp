// Dates in a locale's formats, made by the JavaScript host (Intl in
// js/src/host.js): the user's are the host's default locale, a named one a
// BCP 47 tag. Every text is UTF-8, whatever the encoding asked for.
#include <cstdint>
#include <new>

#include "platform/date_time.h"
#include "platform/imports_host.h"
#include "platform/locale_name.h"

namespace kvx::platform {

namespace {

// What the opaque DateFormat holds here: the host's handle of the formats,
// or for "C" and "POSIX" the C locale's, which this layer writes itself.
struct HostDateFormat {
    int32_t handle;
    bool neutral;
};
static_assert(sizeof(HostDateFormat) <= sizeof(DateFormat::opaque) &&
              alignof(HostDateFormat) <= alignof(DateFormat));

const HostDateFormat &Made(const DateFormat &format) {
    return *std::launder(reinterpret_cast<const HostDateFormat *>(format.opaque));
}

// The nine functions' formats, told apart by their address: the user's.
constinit const DateFormat gUserFormat{};
constexpr HostDateFormat UserFormat{host::UserLocale, false};

const HostDateFormat &HostFormatOf(const DateFormat &format) {
    return &format == &gUserFormat ? UserFormat : Made(format);
}

// The BCP 47 tag of a name's language and territory: "de_DE.UTF-8@euro" is
// "de-DE"; a codeset says nothing here, since the host's texts are UTF-8.
size_t TagOf(const LocaleName &parts, char (&tag)[MaxLocaleName]) {
    size_t length = 0;
    for (char c : parts.place)
        tag[length++] = c == '_' ? '-' : c;
    return length;
}

// The C locale's short date and time of day, "%m/%d/%y" and "%H:%M:%S":
// three fields of two digits each (every field of a local time is below
// 100 but the year, whose last two digits %y takes).
size_t NeutralText(host::DatePart part, const std::tm &local, char *text, size_t room) {
    constexpr size_t Length = 8;
    if (room <= Length)
        return 0;
    const bool date = part == host::DatePart::ShortDate;
    const int fields[] = {date ? local.tm_mon + 1 : local.tm_hour,
                          date ? local.tm_mday : local.tm_min,
                          date ? (local.tm_year % 100 + 100) % 100 : local.tm_sec};
    for (size_t k = 0; k < 3; ++k) {
        text[3 * k] = static_cast<char>('0' + fields[k] / 10 % 10);
        text[3 * k + 1] = static_cast<char>('0' + fields[k] % 10);
        if (k < 2)
            text[3 * k + 2] = date ? '/' : ':';
    }
    text[Length] = 0;
    return Length;
}

size_t Format(const DateFormat &format, host::DatePart part, const std::tm &local, char *text,
              size_t room) {
    if (room == 0)
        return 0;
    const HostDateFormat &made = HostFormatOf(format);
    if (made.neutral)
        return NeutralText(part, local, text, room);
    const host::CalendarFields fields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour,        local.tm_min,     local.tm_sec,
                                      local.tm_wday,        local.tm_yday,    local.tm_isdst};
    const int32_t bounded = room > INT32_MAX ? INT32_MAX : static_cast<int32_t>(room);
    const int32_t length = host::HostFormatDate(made.handle, part, &fields, text, bounded);
    return length > 0 && length < bounded ? static_cast<size_t>(length) : 0;
}

} // namespace

DateFormatResult MakeDateFormat(const char *name, Encoding, DateFormat &format) {
    if (name == nullptr) {
        new (format.opaque) HostDateFormat{host::UserLocale, false};
        return DateFormatResult::Made;
    }
    LocaleName parts;
    if (!ReadLocaleName(name, parts))
        return DateFormatResult::UnknownLocale;
    if (IsNeutral(parts)) {
        new (format.opaque) HostDateFormat{host::UserLocale, true};
        return DateFormatResult::Made;
    }
    char tag[MaxLocaleName];
    const size_t length = TagOf(parts, tag);
    const int32_t handle = host::HostOpenDateLocale(tag, static_cast<int32_t>(length));
    if (handle <= 0)
        return DateFormatResult::UnknownLocale;
    new (format.opaque) HostDateFormat{handle, false};
    return DateFormatResult::Made;
}

void FreeDateFormat(DateFormat &format) {
    const HostDateFormat &made = Made(format);
    if (made.handle != host::UserLocale)
        host::HostCloseDateLocale(made.handle);
}

const DateFormat &UserDateFormat() { return gUserFormat; }

size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, host::DatePart::ShortDate, local, text, room);
}

size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, host::DatePart::TimeOfDay, local, text, room);
}

} // namespace kvx::platform
