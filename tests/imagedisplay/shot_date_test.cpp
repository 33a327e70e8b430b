// Row 2 in the user's locale; the program runs with LC_ALL=C and TZ=UTC.
#include <ctime>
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

// The platform's own texts for the same moment, joined by one blank. The
// moment is converted here as well, so the zone Wine runs in does not matter.
Answer PlatformDateAndTime(int32_t unixTime) {
    const time_t time = unixTime;
    std::tm local{};
    EXPECT_EQ(localtime_s(&local, &time), 0);
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(local.tm_year + 1900);
    st.wMonth = static_cast<WORD>(local.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    st.wDay = static_cast<WORD>(local.tm_mday);
    st.wHour = static_cast<WORD>(local.tm_hour);
    st.wMinute = static_cast<WORD>(local.tm_min);
    st.wSecond = static_cast<WORD>(local.tm_sec);
    char date[64] = {};
    char clock[64] = {};
    EXPECT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 64), 0);
    EXPECT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, clock, 64), 0);
    const std::string text = std::string(date) + " " + clock;
    return {static_cast<int32_t>(text.size()), text};
}

TEST(ShotDateRow, IsWhatTheNationalLanguageApiGives) {
    for (int32_t time : {LastSecondOf2001, 0, 951782400 /* 2000-02-29 */}) {
        SetShotTime(time);
        EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), PlatformDateAndTime(time)) << time;
    }
    EXPECT_EQ(Name(KVX_IMAGE_ROW_SHOT_DATE), Shows("Data/ora dello scatto"));
}

#else

TEST(ShotDateRow, CLocaleGivesItsShortDateAndTime) {
    SetShotTime(LastSecondOf2001);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("12/31/01 23:59:59"));
    EXPECT_EQ(Name(KVX_IMAGE_ROW_SHOT_DATE), Shows("Data/ora dello scatto"));
}

TEST(ShotDateRow, EpochInTheCLocale) {
    SetShotTime(0);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("01/01/70 00:00:00"));
}

#endif

// Records one calendar field apart, in turn: each shows its own time,
// whatever the date layer keeps between calls.
TEST(ShotDateRow, EachRecordShowsItsOwnTime) {
    struct Step {
        const char *changed;
        int32_t time;
        const char *cLocaleText;
    };
    const Step steps[] = {
        {"first", 1003153530, "10/15/01 13:45:30"},  {"year", 1034689530, "10/15/02 13:45:30"},
        {"month", 1037367930, "11/15/02 13:45:30"},  {"day", 1037454330, "11/16/02 13:45:30"},
        {"hour", 1037457930, "11/16/02 14:45:30"},   {"minute", 1037457990, "11/16/02 14:46:30"},
        {"second", 1037457991, "11/16/02 14:46:31"}, {"back", 1003153530, "10/15/01 13:45:30"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.changed);
        SetShotTime(step.time);
#ifdef _WIN32
        EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), PlatformDateAndTime(step.time));
#else
        EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows(step.cLocaleText));
#endif
    }
}

TEST(ShotDateRow, NegativeTimeHasNoValueAndHidesTheOldText) {
    SetShotTime(LastSecondOf2001);
    SetShotTime(-1);
    ExpectNoValue(KVX_IMAGE_ROW_SHOT_DATE);
}

} // namespace
} // namespace image_test
