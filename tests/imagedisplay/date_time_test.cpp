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
    EXPECT_EQ(Value(2), Shows("31/12/01 23:59:59"));

    FailDateTimeCalls(DateTimeFailure::None);
    Set(record);
    EXPECT_NE(Value(2), Shows("31/12/01 23:59:59"));
    EXPECT_GT(Value(2).result, 0);
}

TEST_P(Fallback, NegativeTimeStillHasNoValue) {
    ImageProp record = NoneRecord();
    record.ShotTime = -5;
    FailDateTimeCalls(GetParam());
    Set(record);
    ExpectNoValue(2);
}

INSTANTIATE_TEST_SUITE_P(DateTime, Fallback,
                         ::testing::Values(DateTimeFailure::ShortDate, DateTimeFailure::TimeOfDay));

} // namespace
} // namespace image_test
