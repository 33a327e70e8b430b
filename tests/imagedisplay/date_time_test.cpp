// The date and time platform layer: its counting contract and the fallback
// of row 2 when the locale's texts cannot be had. Runs with LC_ALL=C and
// TZ=UTC.
#include <cstring>
#include <ctime>
#include <string>

#include "image_prop_test_support.h"
#include "platform/date_time.h"

namespace image_test {
namespace {

using kvx::platform::DateTimeFailure;
using kvx::platform::FailDateTimeCalls;
using kvx::platform::FormatShortDate;
using kvx::platform::FormatTimeOfDay;

std::tm LastSecondOf2001() {
    std::tm local{};
    EXPECT_TRUE(kvx::platform::ToLocalTime(1009843199, local));
    return local;
}

using Format = int32_t (*)(const std::tm &, char *, int32_t);

class Contract : public ::testing::TestWithParam<Format> {};

TEST_P(Contract, QueryCountsTheZeroAndShortBuffersFail) {
    const Format format = GetParam();
    const std::tm local = LastSecondOf2001();
    const int32_t needed = format(local, nullptr, 0);
    ASSERT_GT(needed, 1);

    char text[64];
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(format(local, text, needed), needed);
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(needed - 1));
    EXPECT_EQ(text[needed], '#'); // nothing past the count

    char small[64];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(format(local, small, needed - 1), 0);
    EXPECT_EQ(small[needed - 1], '#');
}

INSTANTIATE_TEST_SUITE_P(DateTime, Contract, ::testing::Values(FormatShortDate, FormatTimeOfDay));

#ifndef _WIN32 // the C locale's texts; only the POSIX layer keeps a text between calls

std::string Formatted(Format format, const std::tm &local) {
    char text[64];
    const int32_t needed = format(local, nullptr, 0);
    if (needed < 1 || needed > static_cast<int32_t>(sizeof text) ||
        format(local, text, needed) != needed)
        return "<failed>";
    return text;
}

// The text of one call is kept for the next: a call for another time or
// the other item, or one that is made to fail, must not be answered from it.
TEST(DateTime, NoCallIsAnsweredWithAnotherCallsText) {
    const std::tm night = LastSecondOf2001();
    std::tm earlier = night;
    --earlier.tm_sec;
    std::tm dayBefore = night;
    --dayBefore.tm_mday;
    --dayBefore.tm_wday;
    --dayBefore.tm_yday;

    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");
    EXPECT_EQ(Formatted(FormatTimeOfDay, night), "23:59:59");
    EXPECT_EQ(Formatted(FormatTimeOfDay, earlier), "23:59:58");
    EXPECT_EQ(Formatted(FormatShortDate, dayBefore), "12/30/01");
    EXPECT_EQ(Formatted(FormatShortDate, night), "12/31/01");

    // A query for one time, then the copy for another.
    char text[64];
    ASSERT_EQ(FormatTimeOfDay(night, nullptr, 0), 9);
    ASSERT_EQ(FormatTimeOfDay(earlier, text, 9), 9);
    EXPECT_STREQ(text, "23:59:58");

    ASSERT_EQ(FormatShortDate(night, nullptr, 0), 9);
    FailDateTimeCalls(DateTimeFailure::ShortDate);
    EXPECT_EQ(FormatShortDate(night, nullptr, 0), 0);
    EXPECT_EQ(FormatShortDate(night, text, 9), 0);
    FailDateTimeCalls(DateTimeFailure::None);
}

#endif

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

class Fallback : public ::testing::TestWithParam<DateTimeFailure> {
  protected:
    void TearDown() override { FailDateTimeCalls(DateTimeFailure::None); }
};

TEST_P(Fallback, FillsTheCatalogueTemplateWhenAPlatformCallFails) {
    ImageProp record = NoneRecord();
    record.ShotTime = 1009843199;
    FailDateTimeCalls(GetParam());
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("31/12/01 23:59:59"));

    FailDateTimeCalls(DateTimeFailure::None);
    Set(record);
    EXPECT_NE(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("31/12/01 23:59:59"));
    EXPECT_GT(Value(KVX_IMAGE_ROW_SHOT_DATE).result, 0);
}

TEST_P(Fallback, NegativeTimeStillHasNoValue) {
    ImageProp record = NoneRecord();
    record.ShotTime = -5;
    FailDateTimeCalls(GetParam());
    Set(record);
    ExpectNoValue(KVX_IMAGE_ROW_SHOT_DATE);
}

INSTANTIATE_TEST_SUITE_P(DateTime, Fallback,
                         ::testing::Values(DateTimeFailure::ShortDate, DateTimeFailure::TimeOfDay));

} // namespace
} // namespace image_test
