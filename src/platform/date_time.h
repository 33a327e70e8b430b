// Local calendar time and the short date and time-of-day texts of a
// locale's formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "platform/string_resource.h"

namespace kvx::platform {

// Unix time to local calendar time with the reentrant conversion, in the
// process's time zone; false where the platform rejects the value.
bool ToLocalTime(int32_t unixTime, std::tm &local);

// The formats of a locale and what the platform needs to give their texts
// in an encoding. Opaque: MakeDateFormat makes the platform's own record in
// it, in the memory of whoever holds it (a session's block), so that a
// session needs no other block of the library's; each platform checks when
// compiled that its record fits (Windows keeps a locale name of up to 63
// UTF-16 units).
struct DateFormat {
    alignas(8) unsigned char opaque[136];
};

enum class DateFormatResult { Made, UnknownLocale, NoConverter, NoMemory };

// Makes in `format` the formats of the locale named `name` (a name by the
// rule of platform/locale_name.h), or with a null name the user's, for
// texts in `encoding`. UnknownLocale where the name breaks the rule or the
// system lacks the locale, NoConverter where the platform cannot convert
// its texts to `encoding`; `format` is then not made. A format made is
// freed with FreeDateFormat.
DateFormatResult MakeDateFormat(const char *name, Encoding encoding, DateFormat &format);
void FreeDateFormat(DateFormat &format);

// The nine functions' formats: the user's, in the system's encoding. Made
// by the platform itself, never freed.
const DateFormat &UserDateFormat();

// The short date and the time of day of `local`, written into `text`,
// `room` bytes with the terminating zero. Returns the text's length; 0
// when the platform fails or the text and its zero do not fit, and then
// `text` holds nothing defined.
size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room);
size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room);

} // namespace kvx::platform
