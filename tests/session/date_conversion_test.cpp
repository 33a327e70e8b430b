// Sessions' and the nine functions' date texts in every codeset: the
// user's formats and named locales of every codeset, in UTF-8 and in the
// system's codeset, converted where the locale's codeset differs. Runs with
// the test locales (LOCPATH), TZ=UTC and LC_ALL one of them, among them
// locales without a UTF-8 twin, one whose twin has other formats, one
// without its LC_CTYPE and one of a codeset iconv does not know; or with
// LC_TIME and LC_CTYPE of different codesets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kvpropst.h"
#include "session_support.h"
#include "support/test_locales.h"

namespace {

using kvx::testing::DateRow;
using kvx::testing::LastSecondOf2001;
using kvx::testing::TestDate;
using kvx::testing::TestDateOf;

// The date locales of the test locales, each by its whole name.
constexpr const char *NamedLocales[] = {
    "test_accents.UTF-8",       "test_accents.ISO-8859-1",    "test_latin1.ISO-8859-1",
    "test_latin1.UTF-8",        "test_euro.ISO-8859-15",      "test_euro.CP1252",
    "test_euro.UTF-8",          "test_euro_long.ISO-8859-15", "test_cyrillic.KOI8-R",
    "test_cyrillic.ISO-8859-5", "test_latin2.ISO-8859-2",     "test_japanese.EUC-JP",
    "test_japanese.SHIFT_JIS",  "test_twin.EUC-JP",           "test_twin.UTF-8",
    "noctype.ISO-8859-1",       "test_latin9.ISO-8859-15",
};

// The locale of the user's LC_TIME, as the environment names it.
const char *UsersTimeLocale() {
    for (const char *variable : {"LC_ALL", "LC_TIME"}) {
        const char *value = std::getenv(variable);
        if (value != nullptr && value[0] != 0)
            return value;
    }
    return "";
}

class Dates : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(run_, nullptr) << "LC_ALL or LC_TIME names no test locale";
        ASSERT_TRUE(kvx::testing::SystemHasDateLocale("test_euro.UTF-8"))
            << "the test locales are missing (LOCPATH)";
    }

    static std::string ShotDate(const char *dateLocale, int32_t encoding, int32_t &result) {
        return kvx::testing::SessionShotDate(
            kvx::testing::SessionOptions(nullptr, encoding, dateLocale), LastSecondOf2001, result);
    }

    // What a session of `encoding` shows for the dates of `date`.
    std::string Expected(const TestDate &date, int32_t encoding) const {
        return DateRow(date, encoding == KVX_ENCODING_UTF8 ? "UTF-8" : codeset_);
    }

    const char *locale_ = UsersTimeLocale();
    const TestDate *run_ = TestDateOf(locale_);
    std::string codeset_ = kvx::testing::RunCodeset();
    bool converts_ = kvx::testing::HasConverter(codeset_);
};

TEST_F(Dates, TheUsersFormatsInBothEncodingsAndTheNineFunctions) {
    if (!converts_)
        GTEST_SKIP() << "iconv knows no " << codeset_ << " (see UnknownCodesets)";
    for (int32_t encoding : {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM}) {
        int32_t result = 0;
        EXPECT_EQ(ShotDate(nullptr, encoding, result), Expected(*run_, encoding)) << encoding;
        EXPECT_EQ(result, KVX_OK) << encoding;
    }
    ImageProp image{};
    image.ShotTime = LastSecondOf2001;
    KvxSetImageProp(&image);
    char text[64] = "";
    KvxGetStrImagePropVal(KVX_IMAGE_ROW_SHOT_DATE, text, sizeof text);
    EXPECT_EQ(text, Expected(*run_, KVX_ENCODING_SYSTEM));
}

TEST_F(Dates, NamedLocalesOfEveryCodesetInBothEncodings) {
    if (!converts_)
        GTEST_SKIP() << "iconv knows no " << codeset_ << " (see UnknownCodesets)";
    for (const char *name : NamedLocales) {
        const TestDate *date = TestDateOf(name);
        ASSERT_NE(date, nullptr) << name;
        for (int32_t encoding : {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM}) {
            int32_t result = 0;
            EXPECT_EQ(ShotDate(name, encoding, result), Expected(*date, encoding))
                << name << ", encoding " << encoding;
            EXPECT_EQ(result, KVX_OK) << name << ", encoding " << encoding;
        }
    }
}

// A name without a codeset takes the one of the session's texts first, and
// else only a locale of that very name.
TEST_F(Dates, NamesWithoutACodesetTakeTheTextsCodesetFirst) {
    if (!converts_)
        GTEST_SKIP() << "iconv knows no " << codeset_ << " (see UnknownCodesets)";
    int32_t result = 0;
    EXPECT_EQ(ShotDate("test_euro", KVX_ENCODING_UTF8, result),
              Expected(*TestDateOf("test_euro"), KVX_ENCODING_UTF8));
    EXPECT_EQ(result, KVX_OK);
    ShotDate("test_cyrillic", KVX_ENCODING_UTF8, result);
    EXPECT_EQ(result, KVX_ERROR_LOCALE); // no test_cyrillic.UTF-8, no test_cyrillic
    // The run's own locale, named without its codeset where that is the
    // system's.
    const std::string run = locale_;
    const std::string own = run.substr(0, run.find('.'));
    if (run == own + "." + codeset_) {
        EXPECT_EQ(ShotDate(own.c_str(), KVX_ENCODING_SYSTEM, result),
                  Expected(*run_, KVX_ENCODING_SYSTEM));
        EXPECT_EQ(result, KVX_OK);
    }
}

// A locale whose codeset iconv does not know: its dates convert to no
// other codeset, and the nine functions show the template.
TEST_F(Dates, UnknownCodesets) {
    for (int32_t encoding : {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM}) {
        int32_t result = 0;
        const std::string text = ShotDate("test_unknown.KVX-UNKNOWN", encoding, result);
        if (encoding == KVX_ENCODING_SYSTEM && codeset_ == "KVX-UNKNOWN") {
            EXPECT_EQ(result, KVX_OK);
            EXPECT_EQ(text, "31 \xE9 12 23"); // its own bytes
        } else {
            EXPECT_EQ(result, KVX_ERROR_CODESET) << encoding;
        }
    }
    if (converts_)
        return;
    int32_t result = 0;
    ShotDate(nullptr, KVX_ENCODING_UTF8, result);
    EXPECT_EQ(result, KVX_ERROR_CODESET);
    EXPECT_EQ(ShotDate(nullptr, KVX_ENCODING_SYSTEM, result), "31 \xE9 12 23");
    EXPECT_EQ(result, KVX_OK);
    ShotDate("test_euro.UTF-8", KVX_ENCODING_SYSTEM, result);
    EXPECT_EQ(result, KVX_ERROR_CODESET);
    // The nine functions in that codeset: their own dates need no
    // converter, their catalogue's letters beyond ASCII are '?'.
    ImageProp image{};
    image.ShotTime = LastSecondOf2001;
    image.ShootingMode = 0;
    KvxSetImageProp(&image);
    char text[64] = "";
    KvxGetStrImagePropVal(KVX_IMAGE_ROW_SHOT_DATE, text, sizeof text);
    EXPECT_STREQ(text, "31 \xE9 12 23");
    KvxGetStrImageProp(KVX_IMAGE_ROW_SHOOTING_MODE, text, sizeof text);
    EXPECT_STREQ(text, "Modalit? scatto");
}

} // namespace
