// Sessions' date texts where a locale's codeset and the texts' encoding
// differ: converted both ways. Runs with the test locales (LOCPATH),
// LC_ALL=test_accents.ISO-8859-1 and TZ=UTC, so that the system's encoding
// is ISO-8859-1 and the user's dates hold an "é".
#include <gtest/gtest.h>

#include <string>

#include "kvpropst.h"
#include "session_support.h"

namespace {

constexpr int32_t LastSecondOf2001 = 1009843199;

constexpr const char *Utf8Text = "31 d\xC3\xA9"
                                 "cembre 2001 23h59 \xC3\xA0 59";
constexpr const char *Latin1Text = "31 d\xE9"
                                   "cembre 2001 23h59 \xE0 59";

// In the Latin-9 test locale: its date, its time and eight letters.
constexpr const char *Latin9Text =
    "31.12.2001 23:59:59 \u20AC\u0160\u0161\u017D\u017E\u0152\u0153\u0178";

struct DateCase {
    const char *label;
    const char *dateLocale; // null: the user's
    int32_t encoding;
    const char *expected;
};

const DateCase Cases[] = {
    {"user's, converted to UTF-8", nullptr, KVX_ENCODING_UTF8, Utf8Text},
    {"user's, as the nine functions", nullptr, KVX_ENCODING_SYSTEM, Latin1Text},
    {"Latin-1 locale, converted to UTF-8", "test_accents.ISO-8859-1", KVX_ENCODING_UTF8, Utf8Text},
    {"UTF-8 locale, converted to Latin-1", "test_accents.UTF-8", KVX_ENCODING_SYSTEM, Latin1Text},
    {"Latin-9 locale, converted to UTF-8", "test_latin9.ISO-8859-15", KVX_ENCODING_UTF8,
     Latin9Text},
    {"no codeset named, UTF-8 taken", "test_accents", KVX_ENCODING_UTF8, Utf8Text},
    {"no codeset named, Latin-1 taken", "test_accents", KVX_ENCODING_SYSTEM, Latin1Text},
};

std::string ShotDate(const char *dateLocale, int32_t encoding) {
    int32_t result = 0;
    const std::string text = kvx::testing::SessionShotDate(
        kvx::testing::SessionOptions(nullptr, encoding, dateLocale), LastSecondOf2001, result);
    EXPECT_EQ(result, KVX_OK) << (dateLocale != nullptr ? dateLocale : "the user's");
    return text;
}

TEST(DateConversion, EachLocaleAndEncoding) {
    for (const DateCase &c : Cases)
        EXPECT_EQ(ShotDate(c.dateLocale, c.encoding), c.expected) << c.label;
}

TEST(DateConversion, TheNineFunctionsGiveTheUsersBytes) {
    ImageProp image{};
    image.ShotTime = LastSecondOf2001;
    KvxSetImageProp(&image);
    char text[64] = "";
    KvxGetStrImagePropVal(KVX_IMAGE_ROW_SHOT_DATE, text, sizeof text);
    EXPECT_STREQ(text, Latin1Text);
}

} // namespace
