// Row 2 in the user's locale; the program runs with LC_ALL=C and TZ=UTC.
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "image_prop_test_support.h"

namespace image_test {
namespace {

constexpr int32_t LastSecondOf2001 = 1009843199; // 2001-12-31 23:59:59 UTC

void SetShotTime(int32_t time) {
    ImageProp record = NoneRecord();
    record.ShotTime = time;
    Set(record);
}

#ifdef _WIN32

// The platform's own texts for the same moment, joined by one blank.
std::string PlatformDateAndTime(const SYSTEMTIME &time) {
    char date[64] = {};
    char clock[64] = {};
    EXPECT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 64), 0);
    EXPECT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 64), 0);
    return std::string(date) + " " + clock;
}

TEST(ShotDateRow, IsWhatTheNationalLanguageApiGives) {
    SetShotTime(LastSecondOf2001);
    const SYSTEMTIME time{2001, 12, 1, 31, 23, 59, 59, 0}; // a Monday
    const std::string expected = PlatformDateAndTime(time);
    EXPECT_EQ(Value(2), (Answer{static_cast<int32_t>(expected.size()), expected}));
    EXPECT_EQ(Name(2), Shows("Data/ora dello scatto"));
}

TEST(ShotDateRow, EpochIsWhatTheNationalLanguageApiGives) {
    SetShotTime(0);
    const SYSTEMTIME time{1970, 1, 4, 1, 0, 0, 0, 0}; // a Thursday
    const std::string expected = PlatformDateAndTime(time);
    EXPECT_EQ(Value(2), (Answer{static_cast<int32_t>(expected.size()), expected}));
}

#else

TEST(ShotDateRow, CLocaleGivesItsShortDateAndTime) {
    SetShotTime(LastSecondOf2001);
    EXPECT_EQ(Value(2), Shows("12/31/01 23:59:59"));
    EXPECT_EQ(Name(2), Shows("Data/ora dello scatto"));
}

TEST(ShotDateRow, EpochInTheCLocale) {
    SetShotTime(0);
    EXPECT_EQ(Value(2), Shows("01/01/70 00:00:00"));
}

#endif

TEST(ShotDateRow, NegativeTimeHasNoValueAndHidesTheOldText) {
    SetShotTime(LastSecondOf2001);
    SetShotTime(-1);
    ExpectNoValue(2);
}

} // namespace
} // namespace image_test
