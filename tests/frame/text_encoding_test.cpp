// The POSIX codeset layer: the system's codeset follows the user's LC_CTYPE
// codeset, and each conversion's rule for characters a codeset lacks and
// texts that do not fit.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/string_resource.h"
#include "platform/text_encoding.h"

namespace kvx::platform {
namespace {

// A pair such as "EUC-JP" and "EUC-JP-MS" keeps the rule from loosening into a prefix match. A
// name of dashes alone counts as empty, so "-" equals "".
TEST(SameCodeset, IgnoresCaseDashesAndUnderscoresOnly) {
    struct Case {
        const char *a, *b;
        bool same;
    };
    for (const Case c :
         {Case{"ISO-8859-1", "iso88591", true}, Case{"ISO_8859-1", "ISO8859-1", true},
          Case{"eucJP", "EUC-JP", true}, Case{"Shift-JIS", "SHIFT_JIS", true},
          Case{"UTF-8", "utf8", true}, Case{"ISO-8859-1", "ISO-8859-15", false},
          Case{"EUC-JP", "EUC-JP-MS", false}, Case{"UTF", "UTF-8", false}, Case{"", "UTF-8", false},
          Case{"-", "", true}}) {
        // Both orders are tried because a comparison that stops at the end of one name could
        // accept "UTF" against "UTF-8" in one order and refuse it in the other.
        EXPECT_EQ(SameCodeset(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(SameCodeset(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

// ASCII's names count as UTF-8, as every ASCII text is also valid UTF-8. GB18030 and UTF-16 can
// write all of Unicode too, but with other bytes, so they must be refused.
TEST(ReadsAsUtf8, Utf8AndAsciiAlone) {
    for (const char *codeset : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "US-ASCII"})
        EXPECT_TRUE(ReadsAsUtf8(codeset)) << codeset;
    for (const char *codeset : {"ISO-8859-1", "KOI8-R", "GB18030", "UTF-16", ""})
        EXPECT_FALSE(ReadsAsUtf8(codeset)) << codeset;
}

constexpr const char *NoConverters =
    "the C library has no converters here, as the cross builds' emulated systems have none";

// A converter for one test, closed at its end.
class Converter {
  public:
    // The handle may be null where the system has no such converter, so a test checks get() before
    // it relies on a conversion.
    Converter(const char *to, const char *from) : converter_(OpenConverter(to, from)) {}
    ~Converter() { CloseConverter(converter_); }
    // A copy would close the same handle a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t get() const { return converter_; }

  private:
    iconv_t converter_;
};

// `text` converted character by character, as the catalogues are.
std::string FromUtf8(iconv_t converter, std::string_view text, bool noLonger) {
    std::string converted;
    // The loop has no step of its own: ConvertCharacter moves `at` past what it read, and must do
    // so for a broken byte too, or the loop would never end.
    for (size_t at = 0; at < text.size();) {
        char bytes[MaxCharacterBytes];
        const size_t length = ConvertCharacter(converter, text, at, noLonger, bytes);
        converted.append(bytes, length);
    }
    return converted;
}

TEST(ConvertCharacter, MissingLongerAndBrokenCharactersAreQuestionMarks) {
    const Converter latin9("ISO-8859-15", "UTF-8");
    const Converter latin1("ISO-8859-1", "UTF-8");
    const Converter eucJp("EUC-JP", "UTF-8");
    if (latin9.get() == nullptr || latin1.get() == nullptr || eucJp.get() == nullptr)
        GTEST_SKIP() << NoConverters;
    struct Case {
        const char *label;
        iconv_t converter;
        std::string_view utf8;
        bool noLonger;
        std::string_view expected;
    };
    // With noLonger a character may not take more bytes than its UTF-8 form. "à" has two there and
    // three in EUC-JP, so it becomes '?', while the kanji shrinks from three to two and stays. The
    // broken text is written as two literals because "\xC3b" would be read as one hex escape.
    const Case cases[] = {
        {"euro in Latin-9", latin9.get(), "1 \xE2\x82\xAC", true, "1 \xA4"},
        {"euro in Latin-1", latin1.get(), "1 \xE2\x82\xAC", true, "1 ?"},
        {"currency sign in Latin-9", latin9.get(), "\xC2\xA4", true, "?"},
        {"currency sign in Latin-1", latin1.get(), "\xC2\xA4", true, "\xA4"},
        {"a broken byte each", latin1.get(),
         "a\x80\xC3"
         "b\xC3\xA9",
         true, "a??b\xE9"},
        {"a letter EUC-JP holds in three bytes", eucJp.get(), "\xC3\xA0", true, "?"},
        {"the same where it may grow", eucJp.get(), "\xC3\xA0", false, "\x8F\xAB\xA2"},
        {"a kanji", eucJp.get(), "\xE6\x92\xAE", true, "\xBB\xA3"},
        {"no converter", nullptr, "Modalit\xC3\xA0 \xE6\x92\xAE", true, "Modalit? ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FromUtf8(c.converter, c.utf8, c.noLonger), c.expected) << c.label;
}

TEST(ConvertToUtf8, WholeTextsWithTheirZeroOrNothing) {
    const Converter latin9("UTF-8", "ISO-8859-15");
    const Converter eucJp("UTF-8", "EUC-JP");
    if (latin9.get() == nullptr || eucJp.get() == nullptr)
        GTEST_SKIP() << NoConverters;
    char text[8];
    // The euro sign grows from one byte to three, so the text needs 1 + 1 + 3 = 5 bytes and a
    // sixth for its zero, which the returned length leaves out.
    EXPECT_EQ(ConvertToUtf8(latin9.get(), "1 \xA4", text, 6), 5u);
    EXPECT_STREQ(text, "1 \xE2\x82\xAC");
    EXPECT_EQ(ConvertToUtf8(latin9.get(), "1 \xA4", text, 5), 0u); // no room for the zero
    EXPECT_EQ(ConvertToUtf8(latin9.get(), "1 \xA4", text, 0), 0u);
    EXPECT_EQ(ConvertToUtf8(eucJp.get(), "\xBB\xA3", text, sizeof text), 3u);
    EXPECT_STREQ(text, "\xE6\x92\xAE");
    EXPECT_EQ(ConvertToUtf8(eucJp.get(), "a\xBB", text, sizeof text), 0u); // cut short
    // A failure leaves nothing behind for the next text.
    EXPECT_EQ(ConvertToUtf8(eucJp.get(), "\xBB\xA3", text, sizeof text), 3u);
}

TEST(LoadStringResource, Utf8CutsNeverSplitACharacter) {
    const auto load = [](int32_t size) {
        // The '#' filling shows that the closing zero was written by the call, and the four spare
        // bytes keep the check of it inside the buffer.
        std::string buffer(static_cast<size_t>(size) + 4, '#');
        const int32_t length = LoadStringResource(0, Encoding::Utf8, 1000, buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
        return buffer.substr(0, static_cast<size_t>(length));
    };
    EXPECT_EQ(load(64), "Modalit\xC3\xA0 scatto");
    // "Modalità" is 7 + 2 = 9 bytes and fits 10 with its zero. A size of 9 leaves room for 8,
    // which would end in the first half of "à", so 7 come back.
    EXPECT_EQ(load(10), "Modalit\xC3\xA0");
    EXPECT_EQ(load(9), "Modalit"); // the partial "à" is dropped
    EXPECT_EQ(load(8), "Modalit");
}

TEST(TextEncodingName, Utf8AndTheSystemsCodeset) {
    EXPECT_STREQ(TextEncodingName(Encoding::Utf8), "UTF-8");
    EXPECT_STREQ(TextEncodingName(Encoding::System), SystemCodeset().name);
}

// Restores one environment variable when it goes.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const char *value) : name_(name) {
        // The old value is copied before setenv, which may change the storage getenv points to.
        if (const char *old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

  private:
    const char *name_;
    std::string old_;
};

TEST(DetectSystemCodeset, FollowsTheEnvironmentNotTheProcessLocale) {
    // A null locale only asks for the current one. The answer is copied, as a later setlocale call
    // may overwrite it.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    struct Case {
        const char *locale;
        const char *name;
        bool utf8;
    };
    // The plain "C" locale and a locale the system does not know both have to come out as UTF-8.
    for (const Case c :
         {Case{"it_IT.ISO-8859-1", "ISO-8859-1", false}, Case{"it_IT.UTF-8", "UTF-8", true},
          Case{"C", "UTF-8", true}, Case{"xx_XX.ISO-8859-1", "UTF-8", true}}) {
        // The variable is restored at the end of each round, before the next locale is set.
        ScopedEnv env("LC_ALL", c.locale);
        const Codeset detected = DetectSystemCodeset();
        EXPECT_STREQ(detected.name, c.name) << c.locale << " (locale-gen it_IT ISO-8859-1?)";
        EXPECT_EQ(detected.utf8, c.utf8) << c.locale;
    }
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

} // namespace
} // namespace kvx::platform
