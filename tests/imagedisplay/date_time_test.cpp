// The date and time platform layer: formatting into the caller's room,
// converted texts included, and local time. Runs with LC_ALL=C, TZ=UTC and,
// on POSIX, the test locales (LOCPATH).
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "platform/date_time.h"
#ifndef _WIN32
#include "support/test_locales.h"
#endif

namespace {

using kvx::platform::FormatShortDate;
using kvx::platform::FormatTimeOfDay;

// The moment is 2001-12-31 23:59:59 UTC, so the fields match the name only when the program runs
// with TZ=UTC. EXPECT is used because ASSERT cannot return from a function that has a result.
std::tm LastSecondOf2001() {
    std::tm local{};
    EXPECT_TRUE(kvx::platform::ToLocalTime(1009843199, local));
    return local;
}

using kvx::platform::UserDateFormat;

using Format = size_t (*)(const kvx::platform::DateFormat &, const std::tm &, char *, size_t);

// The parameter is the formatter itself: the date and time functions share one signature, so a
// single body checks both.
class Contract : public ::testing::TestWithParam<Format> {};

TEST_P(Contract, WritesWithinTheRoomAndFailsWhereTheZeroDoesNotFit) {
    const Format format = GetParam();
    const std::tm local = LastSecondOf2001();
    char text[64];
    // The filler makes stray writes visible: a byte that is still '#' was not touched.
    std::memset(text, '#', sizeof text);
    const size_t length = format(UserDateFormat(), local, text, sizeof text);
    // Fatal, because the rooms below are computed from this length and would mean nothing at 0.
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::strlen(text), length);

    char exact[64];
    std::memset(exact, '#', sizeof exact);
    // The smallest room that works is the text plus its zero. For a date of 8 characters that is 9
    // bytes, and index 9 must still hold the filler.
    EXPECT_EQ(format(UserDateFormat(), local, exact, length + 1), length);
    EXPECT_STREQ(exact, text);
    EXPECT_EQ(exact[length + 1], '#'); // nothing past the room

    char small[64];
    std::memset(small, '#', sizeof small);
    // One byte less leaves no place for the zero, so the call must report 0 rather than a
    // shortened text. What it leaves inside the room is not checked, only the first byte after it.
    EXPECT_EQ(format(UserDateFormat(), local, small, length), 0u);
    EXPECT_EQ(small[length], '#');
    EXPECT_EQ(format(UserDateFormat(), local, small, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(DateTime, Contract, ::testing::Values(FormatShortDate, FormatTimeOfDay));

#ifndef _WIN32 // the C locale's texts

// A failed call becomes a text no format gives, so a comparison shows the failure instead of
// reading an unset buffer.
std::string Formatted(Format format, const std::tm &local) {
    char text[64];
    return format(UserDateFormat(), local, text, sizeof text) != 0 ? text : "<failed>";
}

// Successive calls for other times or the other item each give their own
// text.
TEST(DateTime, EachCallFormatsItsOwnTime) {
    const std::tm night = LastSecondOf2001();
    std::tm earlier = night;
    // The fields are changed directly, with no normalising: second 59 becomes 58 and day 31
    // becomes 30 without crossing a minute or month. Weekday and day of the year move with the
    // date so that the structure stays consistent.
    --earlier.tm_sec;
    std::tm dayBefore = night;
    --dayBefore.tm_mday;
    --dayBefore.tm_wday;
    --dayBefore.tm_yday;

    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");
    EXPECT_EQ(Formatted(FormatTimeOfDay, night), "23:59:59");
    EXPECT_EQ(Formatted(FormatTimeOfDay, earlier), "23:59:58");
    EXPECT_EQ(Formatted(FormatShortDate, dayBefore), "12/30/01");
    // The first date again, after another date and the other item: a text kept from an earlier
    // call would show here.
    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");
}

// Named locales whose texts are converted to UTF-8 keep the contract: the
// whole converted text where it and its zero fit, else nothing past the
// room, though the locale's own bytes would fit.
TEST(DateTime, ConvertedTextsFitTheRoomOrFail) {
    struct Case {
        const char *locale, *codeset;
    };
    const Case cases[] = {
        {"test_euro.ISO-8859-15", "ISO-8859-15"}, // one byte for three
        {"test_euro.CP1252", "CP1252"},           {"test_latin1.ISO-8859-1", "ISO-8859-1"},
        {"test_cyrillic.KOI8-R", "KOI8-R"},       {"test_latin2.ISO-8859-2", "ISO-8859-2"},
        {"test_japanese.SHIFT_JIS", "SHIFT_JIS"}, {"test_japanese.EUC-JP", "EUC-JP"},
    };
    const std::tm local = LastSecondOf2001();
    size_t converted = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // A codeset the C library cannot convert is passed over, not failed; the count tells
        // afterwards whether anything was tested.
        if (!kvx::testing::HasConverter(c.codeset))
            continue;
        ++converted;
        kvx::platform::DateFormat format;
        // Fatal, since the format is used below and released at the end of the pass only once it
        // has been made.
        ASSERT_EQ(kvx::platform::MakeDateFormat(c.locale, kvx::platform::Encoding::Utf8, format),
                  kvx::platform::DateFormatResult::Made)
            << "the test locales are missing (LOCPATH)";
        const kvx::testing::TestDate *expected = kvx::testing::TestDateOf(c.locale);
        ASSERT_NE(expected, nullptr);
        char text[64];
        const std::pair<Format, std::string_view> items[] = {{FormatShortDate, expected->date},
                                                             {FormatTimeOfDay, expected->time}};
        for (const auto &[item, utf8] : items) {
            // Counted in bytes of the converted text, not in characters or in the locale's own
            // bytes, as the room must hold the UTF-8 form.
            const size_t length = utf8.size();
            std::memset(text, '#', sizeof text);
            EXPECT_EQ(item(format, local, text, length + 1), length);
            EXPECT_EQ(std::string(text), utf8);
            std::memset(text, '#', sizeof text);
            // The room is now short by just the zero, so the call has to fail and leave the byte
            // after the room alone.
            EXPECT_EQ(item(format, local, text, length), 0u);
            EXPECT_EQ(text[length], '#');
        }
        kvx::platform::FreeDateFormat(format);
    }
    // Without this, a system with no converters would pass although no text was compared.
    if (converted == 0)
        GTEST_SKIP() << "the C library has no converters here, as the cross builds' emulated "
                        "systems have none";
}

// A codeset without a converter and a locale that cannot be found must give different results. No
// case expects a format to be made, so none is freed.
TEST(DateTime, MakesOnlyFormatsItCanConvert) {
    using kvx::platform::DateFormatResult;
    struct Case {
        const char *locale;
        DateFormatResult result;
    };
    for (const Case &c : {Case{"test_unknown.KVX-UNKNOWN", DateFormatResult::NoConverter},
                          Case{"test_unknown.UTF-8", DateFormatResult::UnknownLocale},
                          Case{"it_IT..", DateFormatResult::UnknownLocale}}) {
        kvx::platform::DateFormat format;
        EXPECT_EQ(kvx::platform::MakeDateFormat(c.locale, kvx::platform::Encoding::Utf8, format),
                  c.result)
            << c.locale;
    }
}

#endif

// Built on every platform, unlike the tests above that depend on the C locale's texts. Years count
// from 1900 and months from 0, so 101 and 11 mean December 2001; weekday 1 is Monday.
TEST(LocalTime, ConvertsInTheEnvironmentsTimeZone) {
    const std::tm local = LastSecondOf2001();
    EXPECT_EQ(local.tm_year, 101);
    EXPECT_EQ(local.tm_mon, 11);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_wday, 1);
    EXPECT_EQ(local.tm_hour, 23);
    EXPECT_EQ(local.tm_min, 59);
    EXPECT_EQ(local.tm_sec, 59);
}

} // namespace
