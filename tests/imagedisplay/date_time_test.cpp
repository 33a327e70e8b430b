// The date and time platform layer: formatting into the caller's room, and
// local time. Runs with LC_ALL=C and TZ=UTC.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

#include "platform/date_time.h"

namespace {

using kvx::platform::FormatShortDate;
using kvx::platform::FormatTimeOfDay;

// Runs the two formatters and the time conversion on one fixed moment, 23:59:59 on 31 December
// 2001 in UTC. Contract takes each formatter as a function pointer, so both must pass the same
// checks of room, length and failure. The texts themselves are compared only off Windows, through
// Formatted.
std::tm LastSecondOf2001() {
    std::tm local{};
    EXPECT_TRUE(kvx::platform::ToLocalTime(1009843199, local));
    return local;
}

using kvx::platform::UserDateFormat;

using Format = size_t (*)(const kvx::platform::DateFormat &, const std::tm &, char *, size_t);

class Contract : public ::testing::TestWithParam<Format> {};

TEST_P(Contract, WritesWithinTheRoomAndFailsWhereTheZeroDoesNotFit) {
    const Format format = GetParam();
    const std::tm local = LastSecondOf2001();
    char text[64];
    std::memset(text, '#', sizeof text);
    const size_t length = format(UserDateFormat(), local, text, sizeof text);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(std::strlen(text), length);

    char exact[64];
    std::memset(exact, '#', sizeof exact);
    // The smallest room that succeeds holds the text and its zero: 12/31/01 has 8 characters, so 9
    // bytes suffice and byte 9 must keep its filler.
    EXPECT_EQ(format(UserDateFormat(), local, exact, length + 1), length);
    EXPECT_STREQ(exact, text);
    EXPECT_EQ(exact[length + 1], '#'); // nothing past the room

    char small[64];
    std::memset(small, '#', sizeof small);
    // One byte less leaves no place for the zero. The result is then 0, and what stands inside the
    // room is not checked.
    EXPECT_EQ(format(UserDateFormat(), local, small, length), 0u);
    EXPECT_EQ(small[length], '#');
    EXPECT_EQ(format(UserDateFormat(), local, small, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(DateTime, Contract, ::testing::Values(FormatShortDate, FormatTimeOfDay));

#ifndef _WIN32 // the C locale's texts

std::string Formatted(Format format, const std::tm &local) {
    char text[64];
    return format(UserDateFormat(), local, text, sizeof text) != 0 ? text : "<failed>";
}

// Successive calls for other times or the other item each give their own
// text.
TEST(DateTime, EachCallFormatsItsOwnTime) {
    const std::tm night = LastSecondOf2001();
    std::tm earlier = night;
    --earlier.tm_sec;
    std::tm dayBefore = night;
    // Weekday and day of the year move along, so that the fields still describe one real day: from
    // Monday 31 to Sunday 30 December.
    --dayBefore.tm_mday;
    --dayBefore.tm_wday;
    --dayBefore.tm_yday;

    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");
    EXPECT_EQ(Formatted(FormatTimeOfDay, night), "23:59:59");
    EXPECT_EQ(Formatted(FormatTimeOfDay, earlier), "23:59:58");
    EXPECT_EQ(Formatted(FormatShortDate, dayBefore), "12/30/01");
    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");
}

#endif

TEST(LocalTime, ConvertsInTheEnvironmentsTimeZone) {
    const std::tm local = LastSecondOf2001();
    // The year counts from 1900 and the month from 0, so 101 and 11 are December 2001; weekday 1
    // is Monday.
    EXPECT_EQ(local.tm_year, 101);
    EXPECT_EQ(local.tm_mon, 11);
    EXPECT_EQ(local.tm_mday, 31);
    EXPECT_EQ(local.tm_wday, 1);
    EXPECT_EQ(local.tm_hour, 23);
    EXPECT_EQ(local.tm_min, 59);
    EXPECT_EQ(local.tm_sec, 59);
}

} // namespace
