// Row 2 where the locale's short date or time of day is long: together
// with the blank and the zero they must fit the row's 64 bytes, or the row
// takes the catalogue template. The program runs in the locale of
// long_dates.locale, made at test time, and TZ=UTC.
#include <locale.h>

#include <string>

#include "image_prop_test_support.h"

namespace image_test {
namespace {

constexpr int32_t Midday = 12 * 3600 + 34 * 60 + 56; // 12:34:56

struct LongCase {
    const char *label;
    int32_t day; // 00:00 UTC of a day in 2001
    std::string text;
};

const LongCase LongCases[] = {
    {"FillsTheRow", 978307200, std::string(30, 'G') + std::string(30, 'g') + " lu"},
    {"OneByteTooMany", 980985600, "01/02/01 12:34:56"},
    {"DateAloneTooLong", 983404800, "01/03/01 12:34:56"},
    {"TimeAloneTooLong", 986256000, "03/04/01 12:34:56"},
    {"Short", 986083200, "ap do"},
};

TEST(LongDateTexts, FitTheRowOrTakeTheTemplate) {
    locale_t made = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    ASSERT_NE(made, static_cast<locale_t>(nullptr)) << "the test locale was not made";
    freelocale(made);
    for (const LongCase &c : LongCases) {
        SCOPED_TRACE(c.label);
        ImageProp record = NoneRecord();
        // The longest text first, so that none of it may show through.
        record.ShotTime = LongCases[0].day + Midday;
        Set(record);
        record.ShotTime = c.day + Midday;
        Set(record);
        EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows(c.text));
    }
}

} // namespace
} // namespace image_test
