// Local calendar time and the short date and time-of-day texts of a
// locale's formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "platform/string_resource.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#endif

namespace kvx::platform {

// Unix time to local calendar time with the reentrant conversion, in the
// process's time zone; false where the platform rejects the value.
bool ToLocalTime(int32_t unixTime, std::tm &local);

// How the platform converts a locale's texts into the encoding asked for.
enum class DateTextConversion : uint8_t { None, Latin1ToUtf8, Latin9ToUtf8, Utf8ToSingleByte };

// The formats of a locale and the encoding of the texts made with them.
struct DateFormat {
#ifdef _WIN32
    WCHAR name[LOCALE_NAME_MAX_LENGTH]; // empty: the user's formats
    Encoding encoding;
#else
    locale_t locale; // null: the user's LC_TIME locale
    bool owned;      // made for this format, freed with it
    DateTextConversion conversion;
#endif
};

enum class DateFormatResult { Made, UnknownLocale, NoMemory };

// The formats of the locale named `name` (on both platforms "de_DE" or
// "de-DE", with or without a codeset), or with a null name the user's, for
// texts in `encoding`. UnknownLocale where the system lacks the locale or
// knows no conversion of its texts; `format` is then not made.
DateFormatResult MakeDateFormat(const char *name, Encoding encoding, DateFormat &format);
void FreeDateFormat(DateFormat &format);

// The nine functions' formats: the user's, in the system's encoding.
const DateFormat &UserDateFormat();

// The short date and the time of day of `local`, written into `text`,
// `room` bytes with the terminating zero. Returns the text's length; 0
// when the platform fails or the text and its zero do not fit, and then
// `text` holds nothing defined.
size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room);
size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room);

} // namespace kvx::platform
