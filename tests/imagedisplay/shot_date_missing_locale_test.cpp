// Row 2 and the texts' encoding when the environment names a locale that
// is not installed; the program runs with LC_ALL=xx_XX.UTF-8 or
// xx_XX.ISO-8859-1 and TZ=UTC.
#include <locale.h>

#include "image_prop_test_support.h"
#include "platform/string_resource.h"
#include "platform/text_encoding.h"

namespace image_test {
namespace {

bool LocaleIsMissing() {
    locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return true;
    freelocale(user);
    return false;
}

TEST(MissingLocale, DateRowTakesTheCatalogueTemplate) {
    ASSERT_TRUE(LocaleIsMissing()) << "the locale of LC_ALL is installed";
    ImageProp record = NoneRecord();
    record.ShotTime = 1009843199; // 2001-12-31 23:59:59
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("31/12/01 23:59:59"));
    record.ShotTime = 0;
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("01/01/70 00:00:00"));
}

TEST(MissingLocale, TextsAreUtf8) {
    ASSERT_TRUE(LocaleIsMissing()) << "the locale of LC_ALL is installed";
    EXPECT_STREQ(kvx::platform::TextEncodingName(kvx::platform::Encoding::System), "UTF-8");
    EXPECT_TRUE(kvx::platform::DetectSystemCodeset().utf8);
    ImageProp record = NoneRecord();
    record.ShootingMode = 0;
    Set(record);
    EXPECT_EQ(Name(KVX_IMAGE_ROW_SHOOTING_MODE), Shows("Modalit\xC3\xA0 scatto"));
}

} // namespace
} // namespace image_test
