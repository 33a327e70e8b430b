// Dates in the formats of a locale's LC_TIME, applied without touching the
// process's locale, and converted through iconv where the texts' codeset
// differs from the locale's.
#include "platform/date_time.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/locale_name.h"
#include "platform/once.h"
#include "platform/text_encoding.h"

namespace kvx::platform {

namespace {

// glibc records the codeset of a locale's LC_TIME in that category itself,
// so a locale without its LC_CTYPE still tells it; elsewhere it is the
// codeset of the LC_CTYPE opened with it.
#ifdef __GLIBC__
constexpr int TimeMask = LC_TIME_MASK;
const char *TimeCodeset(locale_t locale) { return nl_langinfo_l(_NL_TIME_CODESET, locale); }
#else
constexpr int TimeMask = LC_TIME_MASK | LC_CTYPE_MASK;
const char *TimeCodeset(locale_t locale) { return nl_langinfo_l(CODESET, locale); }
#endif

// A locale's texts on their way to the texts' codeset: into UTF-8 where the
// locale's codeset is another, then out of UTF-8 where the texts' is
// another. Both null where the two codesets agree.
struct Conversion {
    iconv_t toUtf8;
    iconv_t fromUtf8;
};

// What a DateFormat holds here. Its converters are its own: each serves
// one thread at a time, and a session is used by one.
struct PosixDateFormat {
    locale_t locale; // null: the user's LC_TIME locale
    bool owned;      // made for this format, freed with it
    Conversion conversion;
};
static_assert(sizeof(PosixDateFormat) <= sizeof(DateFormat::opaque) &&
              alignof(PosixDateFormat) <= alignof(DateFormat));

const PosixDateFormat &Made(const DateFormat &format) {
    return *std::launder(reinterpret_cast<const PosixDateFormat *>(format.opaque));
}

DateFormatResult FailureOfErrno() {
    return errno == ENOMEM ? DateFormatResult::NoMemory : DateFormatResult::NoConverter;
}

// Opens what texts of codeset `from` need to become texts of codeset `to`.
DateFormatResult OpenConversion(const char *from, const char *to, Conversion &conversion) {
    conversion = {};
    if (IsAscii(from) || SameCodeset(from, to))
        return DateFormatResult::Made; // ASCII is itself in every codeset of a locale
    const bool fromUtf8 = ReadsAsUtf8(from);
    const bool toUtf8 = ReadsAsUtf8(to);
    if (!fromUtf8 && (conversion.toUtf8 = OpenConverter("UTF-8", from)) == nullptr)
        return FailureOfErrno();
    if (!toUtf8 && (conversion.fromUtf8 = OpenConverter(to, "UTF-8")) == nullptr) {
        const DateFormatResult failure = FailureOfErrno();
        CloseConverter(conversion.toUtf8);
        conversion = {};
        return failure;
    }
    return DateFormatResult::Made;
}

void CloseConversion(const Conversion &conversion) {
    CloseConverter(conversion.toUtf8);
    CloseConverter(conversion.fromUtf8);
}

// The codeset of texts in `encoding`.
const char *CodesetOf(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : SystemCodeset().name;
}

// The user's LC_TIME locale and the nine functions' conversion of its texts
// to the system's codeset, made once at the first date shown; the locale is
// null when the environment names no installed locale, and the nine
// functions' dates fail where its texts cannot be converted. Only the nine
// functions, one thread at a time, use that conversion.
OnceFlag gUserLocaleMade;
locale_t gUserLocale = static_cast<locale_t>(nullptr);
Conversion gNineFunctionsConversion{};
bool gNineFunctionsConvert = false;

locale_t UserTimeLocale() {
    RunOnce(gUserLocaleMade, [] {
        gUserLocale = newlocale(TimeMask, "", static_cast<locale_t>(nullptr));
        gNineFunctionsConvert =
            gUserLocale != static_cast<locale_t>(nullptr) &&
            OpenConversion(TimeCodeset(gUserLocale), CodesetOf(Encoding::System),
                           gNineFunctionsConversion) == DateFormatResult::Made;
    });
    return gUserLocale;
}

// The nine functions' formats, told apart by their address.
constinit const DateFormat gUserFormat{};

OnceFlag gZoneRead;

// A caller's name as POSIX spells it, "de_DE" for "de-DE", with `codeset`
// where that is not empty.
void PosixName(const LocaleName &parts, std::string_view codeset, char (&out)[MaxLocaleName * 2]) {
    size_t at = 0;
    const auto append = [&](std::string_view part) {
        std::memcpy(out + at, part.data(), part.size());
        at += part.size();
    };
    append(parts.place);
    std::replace(out, out + at, '-', '_');
    if (!codeset.empty()) {
        append(".");
        append(codeset);
    }
    if (!parts.modifier.empty()) {
        append("@");
        append(parts.modifier);
    }
    out[at] = 0;
}

DateFormatResult OpenLocale(const char *name, locale_t &locale) {
    errno = 0;
    locale = newlocale(TimeMask, name, static_cast<locale_t>(nullptr));
    if (locale != static_cast<locale_t>(nullptr))
        return DateFormatResult::Made;
    return errno == ENOMEM ? DateFormatResult::NoMemory : DateFormatResult::UnknownLocale;
}

// The locale of a caller's name: the name with the texts' codeset first,
// where it gives none, so that no conversion is needed, then as given.
DateFormatResult MakeNamedFormat(const char *given, Encoding encoding, DateFormat &format) {
    LocaleName parts;
    if (!ReadLocaleName(given, parts))
        return DateFormatResult::UnknownLocale;
    static_assert(sizeof(Codeset::name) < MaxLocaleName);
    char name[MaxLocaleName * 2];
    locale_t locale = static_cast<locale_t>(nullptr);
    DateFormatResult result = DateFormatResult::UnknownLocale;
    if (parts.codeset.empty()) {
        PosixName(parts, CodesetOf(encoding), name);
        result = OpenLocale(name, locale);
    }
    if (result == DateFormatResult::UnknownLocale) {
        PosixName(parts, parts.codeset, name);
        result = OpenLocale(name, locale);
    }
    if (result != DateFormatResult::Made)
        return result;
    Conversion conversion{};
    result = OpenConversion(TimeCodeset(locale), CodesetOf(encoding), conversion);
    if (result != DateFormatResult::Made) {
        freelocale(locale);
        return result;
    }
    new (format.opaque) PosixDateFormat{locale, true, conversion};
    return DateFormatResult::Made;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t FormatWithItem(locale_t locale, const Conversion &conversion, nl_item item,
                      const std::tm &local, char *text, size_t room) {
    if (locale == static_cast<locale_t>(nullptr) || room == 0)
        return 0;
    const char *pattern = nl_langinfo_l(item, locale);
    if (pattern == nullptr)
        return 0;
    if (conversion.toUtf8 == nullptr && conversion.fromUtf8 == nullptr)
        return strftime_l(text, room, pattern, &local, locale);
    // Longer texts are taken as a failure, as no locale's come near.
    char made[256];
    size_t length = strftime_l(made, sizeof made, pattern, &local, locale);
    if (length == 0)
        return 0;
    if (conversion.fromUtf8 == nullptr)
        return ConvertToUtf8(conversion.toUtf8, {made, length}, text, room);
    char utf8[256];
    std::string_view from(made, length);
    if (conversion.toUtf8 != nullptr) {
        length = ConvertToUtf8(conversion.toUtf8, from, utf8, sizeof utf8);
        if (length == 0)
            return 0;
        from = {utf8, length};
    }
    return ConvertFromUtf8(conversion.fromUtf8, from, text, room);
}
#pragma GCC diagnostic pop

size_t Format(const DateFormat &format, nl_item item, const std::tm &local, char *text,
              size_t room) {
    if (&format == &gUserFormat) {
        const locale_t locale = UserTimeLocale();
        return gNineFunctionsConvert
                   ? FormatWithItem(locale, gNineFunctionsConversion, item, local, text, room)
                   : 0;
    }
    const PosixDateFormat &made = Made(format);
    const locale_t locale =
        made.locale != static_cast<locale_t>(nullptr) ? made.locale : UserTimeLocale();
    return FormatWithItem(locale, made.conversion, item, local, text, room);
}

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    // localtime_r need not read TZ itself; once is enough.
    RunOnce(gZoneRead, [] { tzset(); });
    const time_t time = unixTime;
    return localtime_r(&time, &local) != nullptr;
}

DateFormatResult MakeDateFormat(const char *name, Encoding encoding, DateFormat &format) {
    if (name != nullptr)
        return MakeNamedFormat(name, encoding, format);
    // The user's formats, with a conversion of the session's own. Without
    // a user's locale the dates fail, as the nine functions' do.
    Conversion conversion{};
    if (const locale_t user = UserTimeLocale(); user != static_cast<locale_t>(nullptr)) {
        const DateFormatResult result =
            OpenConversion(TimeCodeset(user), CodesetOf(encoding), conversion);
        if (result != DateFormatResult::Made)
            return result;
    }
    new (format.opaque) PosixDateFormat{static_cast<locale_t>(nullptr), false, conversion};
    return DateFormatResult::Made;
}

void FreeDateFormat(DateFormat &format) {
    const PosixDateFormat &made = Made(format);
    if (made.owned)
        freelocale(made.locale);
    CloseConversion(made.conversion);
}

const DateFormat &UserDateFormat() { return gUserFormat; }

size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, D_FMT, local, text, room);
}

size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return Format(format, T_FMT, local, text, room);
}

} // namespace kvx::platform
