// Which date locale names sessions take, against locales made for the
// tests under LOCPATH (support/make_locales.py): a name of letters,
// digits and "_.-@", of up to 63 characters, opens where the system has the
// locale; any other is refused, also where a locale of that name exists.
// Runs with TZ=UTC and LC_ALL naming a locale in EUC-JP whose name has 63
// characters before the codeset, or in a second run 64, and whose UTF-8
// twin has other formats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kvpropst.h"
#include "session_support.h"
#include "support/test_locales.h"

namespace {

// From the build, as make_locales.py names its locales.
constexpr const char *LongestName = KVX_LONGEST_LOCALE_NAME;
constexpr const char *TooLongName = KVX_TOO_LONG_LOCALE_NAME;

// The date of 31 December 2001 23:59:59 in the C locale, and in the long
// names' UTF-8 locales, copies of the accents locale.
constexpr const char *CText = "12/31/01 23:59:59";
constexpr const char *AccentsText = "31 d\xC3\xA9"
                                    "cembre 2001 23h59 \xC3\xA0 59";

std::string ShotDate(const char *dateLocale, int32_t &result) {
    return kvx::testing::SessionShotDate(
        kvx::testing::SessionOptions(nullptr, KVX_ENCODING_UTF8, dateLocale), 1009843199, result);
}

TEST(DateLocaleName, NamesOfTheCharactersAllowedOpen) {
    struct Case {
        const char *name;
        const char *expected;
    };
    const Case cases[] = {
        {"en_NZ", CText}, {"en-NZ", CText},       {"zh_CN", CText},
        {"zh-CN", CText}, {"zh_CN.UTF-8", CText}, {LongestName, AccentsText},
    };
    for (const Case &c : cases) {
        int32_t result = 0;
        EXPECT_EQ(ShotDate(c.name, result), c.expected) << c.name;
        EXPECT_EQ(result, KVX_OK) << c.name;
    }
}

// A locale of each of the first two names exists, and of the last with its
// codeset.
TEST(DateLocaleName, OtherNamesAreRefused) {
    for (const char *name : {"de~DE", "de DE", "de/DE", "../de_DE", TooLongName}) {
        int32_t result = 0;
        EXPECT_EQ(ShotDate(name, result), "") << name;
        EXPECT_EQ(result, KVX_ERROR_LOCALE) << name;
    }
}

// The user's formats are those of the user's locale, whatever the length of
// its name, and never those of the same name's UTF-8 locale.
TEST(UserDateLocale, AUtf8SessionTakesTheUsersLocaleNotItsUtf8Twin) {
    const char *user = std::getenv("LC_ALL");
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(std::string(user) == std::string(LongestName) + ".EUC-JP" ||
                std::string(user) == std::string(TooLongName) + ".EUC-JP")
        << "LC_ALL names neither long locale: " << user;
    if (!kvx::testing::HasConverter("EUC-JP"))
        GTEST_SKIP() << "the C library has no converters here, as the cross builds' emulated "
                        "systems have none";
    int32_t result = 0;
    EXPECT_EQ(ShotDate(nullptr, result), CText);
    EXPECT_EQ(result, KVX_OK);
}

} // namespace
