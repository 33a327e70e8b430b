// Dates in the formats of a locale's LC_TIME, applied without touching the
// process's locale, and converted where the texts' encoding differs from
// the locale's codeset.
#include "platform/date_time.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/locale_name.h"
#include "platform/once.h"
#include "platform/text_encoding.h"

namespace kvx::platform {

namespace {

// How the platform converts a locale's texts into the encoding asked for.
enum class DateTextConversion : uint8_t { None, Latin1ToUtf8, Latin9ToUtf8, Utf8ToSingleByte };

// What a DateFormat holds here.
struct PosixDateFormat {
    locale_t locale; // null: the user's LC_TIME locale
    bool owned;      // made for this format, freed with it
    DateTextConversion conversion;
};
static_assert(sizeof(PosixDateFormat) <= sizeof(DateFormat::opaque) &&
              alignof(PosixDateFormat) <= alignof(DateFormat));

// The nine functions' formats, told apart by their address.
constinit const DateFormat gUserFormat{};
constexpr PosixDateFormat NineFunctionsFormat{static_cast<locale_t>(nullptr), false,
                                              DateTextConversion::None};

const PosixDateFormat &Made(const DateFormat &format) {
    if (&format == &gUserFormat)
        return NineFunctionsFormat;
    return *std::launder(reinterpret_cast<const PosixDateFormat *>(format.opaque));
}

// The codesets whose texts this layer converts; others only pass through
// unchanged to texts of the same codeset (the Japanese ones to texts in
// their own).
enum class Codeset { Utf8, Latin1, Latin9, Ascii, EucJp, ShiftJis, Other };

Codeset CodesetOfLocale(locale_t locale) {
    const char *name = nl_langinfo_l(CODESET, locale);
    const std::string_view codeset = name != nullptr ? name : "";
    if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII")
        return Codeset::Ascii;
    switch (EncodingForCodeset(codeset)) {
    case TextEncoding::Latin1:
        return Codeset::Latin1;
    case TextEncoding::Latin9:
        return Codeset::Latin9;
    case TextEncoding::EucJp:
        return Codeset::EucJp;
    case TextEncoding::ShiftJis:
        return Codeset::ShiftJis;
    case TextEncoding::Utf8:
        break;
    }
    return codeset == "UTF-8" ? Codeset::Utf8 : Codeset::Other;
}

// How texts of `from` become texts of `to`; false where no conversion is
// known.
bool ConversionBetween(Codeset from, TextEncoding to, DateTextConversion &conversion) {
    conversion = DateTextConversion::None;
    if (from == Codeset::Ascii)
        return true;
    switch (to) {
    case TextEncoding::Utf8:
        if (from == Codeset::Latin1)
            conversion = DateTextConversion::Latin1ToUtf8;
        else if (from == Codeset::Latin9)
            conversion = DateTextConversion::Latin9ToUtf8;
        return from == Codeset::Utf8 || from == Codeset::Latin1 || from == Codeset::Latin9;
    case TextEncoding::EucJp:
        return from == Codeset::EucJp;
    case TextEncoding::ShiftJis:
        return from == Codeset::ShiftJis;
    case TextEncoding::Latin1:
    case TextEncoding::Latin9:
        if (from == Codeset::Utf8)
            conversion = DateTextConversion::Utf8ToSingleByte;
        return from == Codeset::Utf8 ||
               from == (to == TextEncoding::Latin1 ? Codeset::Latin1 : Codeset::Latin9);
    }
    return false;
}

TextEncoding ConcreteEncoding(Encoding encoding) {
    return encoding == Encoding::Utf8 ? TextEncoding::Utf8 : CurrentTextEncoding();
}

// The user's LC_TIME locale, made once at the first date shown; null when
// the environment names no installed locale. Its codeset comes from the
// same name's LC_CTYPE.
OnceFlag gUserLocaleMade;
locale_t gUserLocale = static_cast<locale_t>(nullptr);
Codeset gUserCodeset = Codeset::Ascii;

// The name the environment gives LC_TIME, as setlocale would take it.
const char *UserTimeLocaleName() {
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value != nullptr && value[0] != 0)
            return value;
    }
    return "C";
}

locale_t UserTimeLocale() {
    RunOnce(gUserLocaleMade, [] {
        gUserLocale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
        if (gUserLocale == static_cast<locale_t>(nullptr))
            return;
        locale_t named =
            newlocale(LC_CTYPE_MASK, UserTimeLocaleName(), static_cast<locale_t>(nullptr));
        if (named != static_cast<locale_t>(nullptr)) {
            gUserCodeset = CodesetOfLocale(named);
            freelocale(named);
        }
    });
    return gUserLocale;
}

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

const char *CodesetName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::Latin9:
        return "ISO-8859-15";
    case TextEncoding::EucJp:
        return "EUC-JP";
    case TextEncoding::ShiftJis:
        return "SHIFT_JIS";
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

// Opens a locale for its LC_TIME formats and its codeset.
DateFormatResult OpenLocale(const char *name, locale_t &locale) {
    errno = 0;
    locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (locale != static_cast<locale_t>(nullptr))
        return DateFormatResult::Made;
    return errno == ENOMEM ? DateFormatResult::NoMemory : DateFormatResult::UnknownLocale;
}

// The locale of a caller's name: the name with the texts' codeset first,
// where it gives none, so that no conversion is needed, then as given.
DateFormatResult MakeNamedFormat(const char *given, TextEncoding encoding, DateFormat &format) {
    LocaleName parts;
    if (!ReadLocaleName(given, parts))
        return DateFormatResult::UnknownLocale;
    char name[MaxLocaleName * 2];
    locale_t locale = static_cast<locale_t>(nullptr);
    DateFormatResult result = DateFormatResult::UnknownLocale;
    if (parts.codeset.empty()) {
        PosixName(parts, CodesetName(encoding), name);
        result = OpenLocale(name, locale);
    }
    if (result == DateFormatResult::UnknownLocale) {
        PosixName(parts, parts.codeset, name);
        result = OpenLocale(name, locale);
    }
    if (result != DateFormatResult::Made)
        return result;
    DateTextConversion conversion{};
    if (!ConversionBetween(CodesetOfLocale(locale), encoding, conversion)) {
        freelocale(locale);
        return DateFormatResult::UnknownLocale;
    }
    new (format.opaque) PosixDateFormat{locale, true, conversion};
    return DateFormatResult::Made;
}

// Latin-1 (or, where Latin-9 differs, Latin-9) bytes as UTF-8.
size_t SingleByteToUtf8(std::string_view text, bool latin9, char *out, size_t room) {
    size_t at = 0;
    for (char c : text) {
        const char32_t code = SingleByteCharacter(static_cast<unsigned char>(c), latin9);
        char encoded[3];
        size_t length = 0;
        if (code < 0x80) {
            encoded[length++] = static_cast<char>(code);
        } else if (code < 0x800) {
            encoded[length++] = static_cast<char>(0xC0 | (code >> 6));
            encoded[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            encoded[length++] = static_cast<char>(0xE0 | (code >> 12));
            encoded[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[length++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        if (at + length >= room)
            return 0;
        std::memcpy(out + at, encoded, length);
        at += length;
    }
    out[at] = 0;
    return at;
}

// UTF-8 as one byte a character, as the catalogues' texts are converted.
size_t Utf8ToSingleByte(std::string_view text, TextEncoding encoding, char *out, size_t room) {
    size_t at = 0;
    for (size_t i = 0; i < text.size();) {
        if (at + 1 >= room)
            return 0;
        out[at++] = SingleByteFor(NextCodePoint(text, i), encoding);
    }
    out[at] = 0;
    return at;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
size_t FormatWithItem(const PosixDateFormat &format, nl_item item, const std::tm &local, char *text,
                      size_t room) {
    const locale_t locale =
        format.locale != static_cast<locale_t>(nullptr) ? format.locale : UserTimeLocale();
    if (locale == static_cast<locale_t>(nullptr) || room == 0)
        return 0;
    const char *pattern = nl_langinfo_l(item, locale);
    if (pattern == nullptr)
        return 0;
    if (format.conversion == DateTextConversion::None)
        return strftime_l(text, room, pattern, &local, locale);
    char scratch[256]; // longer texts are taken as a failure, as no locale's come near
    const size_t length = strftime_l(scratch, sizeof scratch, pattern, &local, locale);
    if (length == 0)
        return 0;
    switch (format.conversion) {
    case DateTextConversion::Latin1ToUtf8:
    case DateTextConversion::Latin9ToUtf8:
        return SingleByteToUtf8({scratch, length},
                                format.conversion == DateTextConversion::Latin9ToUtf8, text, room);
    case DateTextConversion::Utf8ToSingleByte:
        return Utf8ToSingleByte({scratch, length}, CurrentTextEncoding(), text, room);
    case DateTextConversion::None:
        break;
    }
    return 0;
}
#pragma GCC diagnostic pop

} // namespace

bool ToLocalTime(int32_t unixTime, std::tm &local) {
    // localtime_r need not read TZ itself; once is enough.
    RunOnce(gZoneRead, [] { tzset(); });
    const time_t time = unixTime;
    return localtime_r(&time, &local) != nullptr;
}

DateFormatResult MakeDateFormat(const char *name, Encoding encoding, DateFormat &format) {
    const TextEncoding target = ConcreteEncoding(encoding);
    if (name != nullptr)
        return MakeNamedFormat(name, target, format);
    // The user's formats: for the system's encoding exactly the nine
    // functions' texts, else converted from the user's codeset.
    UserTimeLocale();
    DateTextConversion conversion = DateTextConversion::None;
    if (encoding == Encoding::Utf8 && gUserLocale != static_cast<locale_t>(nullptr) &&
        !ConversionBetween(gUserCodeset, target, conversion)) {
        // A codeset this layer cannot convert: the same locale in UTF-8.
        const char *user = UserTimeLocaleName();
        char withoutCodeset[MaxLocaleName] = {};
        size_t kept = 0;
        bool inCodeset = false;
        for (const char *c = user; *c != 0; ++c) {
            inCodeset = *c == '.' || (inCodeset && *c != '@');
            if (inCodeset)
                continue;
            if (kept + 1 >= MaxLocaleName)
                return DateFormatResult::UnknownLocale;
            withoutCodeset[kept++] = *c;
        }
        return MakeNamedFormat(withoutCodeset, target, format);
    }
    new (format.opaque) PosixDateFormat{static_cast<locale_t>(nullptr), false, conversion};
    return DateFormatResult::Made;
}

void FreeDateFormat(DateFormat &format) {
    const PosixDateFormat &made = Made(format);
    if (made.owned)
        freelocale(made.locale);
}

const DateFormat &UserDateFormat() { return gUserFormat; }

size_t FormatShortDate(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return FormatWithItem(Made(format), D_FMT, local, text, room);
}

size_t FormatTimeOfDay(const DateFormat &format, const std::tm &local, char *text, size_t room) {
    return FormatWithItem(Made(format), T_FMT, local, text, room);
}

} // namespace kvx::platform
