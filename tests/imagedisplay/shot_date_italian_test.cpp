// Row 2 in the Italian locale; the program runs with LC_ALL=it_IT.UTF-8 and
// TZ=UTC.
#include <clocale>
#include <locale.h>
#include <string>

#include "image_prop_test_support.h"

namespace image_test {
namespace {

TEST(ShotDateRowItalian, FollowsTheUsersLcTimeWithoutSettingTheProcessLocale) {
    // The machine must have the locale; a missing one is a failure.
    locale_t italian = newlocale(LC_TIME_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(italian, static_cast<locale_t>(nullptr)) << "locale it_IT.UTF-8 is not installed";
    freelocale(italian);

    const std::string before = std::setlocale(LC_ALL, nullptr);
    ImageProp record = NoneRecord();
    record.ShotTime = 1009843199;
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("31/12/2001 23:59:59"));
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);

    record.ShotTime = 0;
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("01/01/1970 00:00:00"));
}

} // namespace
} // namespace image_test
