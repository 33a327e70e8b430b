// The dates of the test locales (make_locales.py): what each gives for
// 31 December 2001, 23:59:59, in UTF-8.
#pragma once

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kvx::testing {

inline constexpr int32_t LastSecondOf2001 = 1009843199;

// What the date row shows where a locale's texts fail or do not fit: the
// Italian catalogue's template.
inline constexpr std::string_view TemplateDate = "31/12/01 23:59:59";

struct TestDate {
    std::string_view locale; // a name without its codeset, or a whole name
    std::string_view date, time;
};

inline constexpr TestDate TestDates[] = {
    {"test_accents",
     "31 d\xC3\xA9"
     "cembre 2001",
     "23h59 \xC3\xA0 59"},
    {"test_latin1", "31 \xC2\xA4 12 \xC2\xBD 2001", "23h59"},
    {"noctype", "31 \xC2\xA4 12 \xC2\xBD 2001", "23h59"},
    {"test_euro", "31 \xE2\x82\xAC 12 \xC5\xA0 2001", "23.59.59"},
    // The eight letters where ISO-8859-15 differs from ISO-8859-1.
    {"test_latin9", "31.12.2001",
     "23:59:59 \xE2\x82\xAC\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\x92\xC5\x93\xC5\xB8"},
    {"test_euro_long",
     "31 \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
     "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
     "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
     "23:59:59"},
    {"test_cyrillic", "31 \xD0\xB4\xD0\xB5\xD0\xBA. 2001", "23:59:59"},
    {"test_latin2",
     "31.12.2001 \xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "23:59"},
    {"test_japanese",
     "2001\xE5\xB9\xB4"
     "12\xE6\x9C\x88"
     "31\xE6\x97\xA5",
     "23\xE6\x99\x82"
     "59\xE5\x88\x86"
     "59\xE7\xA7\x92"},
    // The Japanese formats; its UTF-8 twin has others, which no user's
    // formats may take in their place.
    {"test_twin",
     "2001\xE5\xB9\xB4"
     "12\xE6\x9C\x88"
     "31\xE6\x97\xA5",
     "23\xE6\x99\x82"
     "59\xE5\x88\x86"
     "59\xE7\xA7\x92"},
    {"test_twin.UTF-8", "twin 31", "twin 23"},
    {"test_unknown", "31 \xC3\xA9 12", "23"},
};

// The test date of `name` ("test_euro.ISO-8859-15"), by its whole name or
// else the name without its codeset; null for a locale not listed.
inline const TestDate *TestDateOf(std::string_view name) {
    for (const TestDate &date : TestDates) {
        if (date.locale == name)
            return &date;
    }
    const std::string_view base = name.substr(0, name.find('.'));
    for (const TestDate &date : TestDates) {
        if (date.locale == base)
            return &date;
    }
    return nullptr;
}

// The codeset of the run's LC_CTYPE as the library hands texts out in it:
// UTF-8 where the environment names no LC_CTYPE or the C locale's.
inline std::string RunCodeset() {
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return "UTF-8";
    std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return codeset == "ANSI_X3.4-1968" ? "UTF-8" : codeset;
}

// Whether the C library converts UTF-8 to `codeset`.
inline bool HasConverter(const std::string &codeset) {
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(converter);
    return true;
}

// `utf8` in `codeset`, each character through the C library's own
// converter and '?' for one the codeset lacks: the tests' reckoning of a
// converted date.
inline std::string InCodeset(std::string_view utf8, const std::string &codeset) {
    if (codeset == "UTF-8")
        return std::string(utf8);
    const iconv_t converter = iconv_open(codeset.c_str(), "UTF-8");
    std::string converted;
    for (size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char bytes[16];
        char *in = const_cast<char *>(utf8.data() + at);
        size_t inLeft = length;
        char *out = bytes;
        size_t outLeft = sizeof bytes;
        const bool done = converter != reinterpret_cast<iconv_t>(-1) &&
                          iconv(converter, &in, &inLeft, &out, &outLeft) == 0;
        converted += done ? std::string(bytes, out) : "?";
        at += length;
    }
    if (converter != reinterpret_cast<iconv_t>(-1))
        iconv_close(converter);
    return converted;
}

// The date row of a test locale's texts in `codeset`: date, blank and time
// where they fit the row's 64 bytes, else the template.
inline std::string DateRow(const TestDate &date, const std::string &codeset) {
    const std::string text = InCodeset(date.date, codeset) + " " + InCodeset(date.time, codeset);
    return text.size() < 64 ? text : std::string(TemplateDate);
}

} // namespace kvx::testing
