// The narrow encoding follows the user's LC_CTYPE codeset.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/string_resource_posix.h"
#include "platform/text_encoding.h"

namespace kvx::platform {
namespace {

std::string Load(TextEncoding encoding, int32_t id, int32_t size) {
    std::string buffer(static_cast<size_t>(size) + 4, '#');
    const int32_t length = LoadStringResourceIn(encoding, id, buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
    return buffer.substr(0, static_cast<size_t>(length));
}

TEST(EncodingForCodeset, SingleAndDoubleByteCodesetsAndTheRest) {
    struct Case {
        const char *codeset;
        TextEncoding encoding;
    };
    for (const Case c :
         {Case{"ISO-8859-1", TextEncoding::Latin1}, Case{"iso88591", TextEncoding::Latin1},
          Case{"CP1252", TextEncoding::Latin1}, Case{"WINDOWS-1252", TextEncoding::Latin1},
          Case{"ISO-8859-15", TextEncoding::Latin9}, Case{"EUC-JP", TextEncoding::EucJp},
          Case{"eucJP", TextEncoding::EucJp}, Case{"SHIFT_JIS", TextEncoding::ShiftJis},
          Case{"Shift-JIS", TextEncoding::ShiftJis}, Case{"SJIS", TextEncoding::ShiftJis},
          Case{"CP932", TextEncoding::ShiftJis}, Case{"WINDOWS-31J", TextEncoding::ShiftJis},
          Case{"UTF-8", TextEncoding::Utf8}, Case{"ANSI_X3.4-1968", TextEncoding::Utf8},
          Case{"ISO-8859-2", TextEncoding::Utf8}, Case{"EUC-KR", TextEncoding::Utf8},
          Case{"EUC-JP-MS", TextEncoding::Utf8}, Case{"ISO-2022-JP", TextEncoding::Utf8},
          Case{"", TextEncoding::Utf8}}) {
        EXPECT_EQ(EncodingForCodeset(c.codeset), c.encoding) << c.codeset;
    }
}

// Every byte as ISO-8859-1 and as ISO-8859-15 read it: the same but at the
// eight positions where ISO-8859-15 put other characters.
TEST(SingleByteCharacter, EachByteInLatin1AndLatin9) {
    struct Replaced {
        unsigned char byte;
        char32_t character;
    };
    constexpr Replaced Latin9[] = {{0xA4, 0x20AC}, {0xA6, 0x160}, {0xA8, 0x161}, {0xB4, 0x17D},
                                   {0xB8, 0x17E},  {0xBC, 0x152}, {0xBD, 0x153}, {0xBE, 0x178}};
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const auto replaced = std::ranges::find(Latin9, b, &Replaced::byte);
        const char32_t latin9 = replaced != std::end(Latin9) ? replaced->character : byte;
        EXPECT_EQ(SingleByteCharacter(b, false), char32_t{byte}) << byte;
        EXPECT_EQ(SingleByteCharacter(b, true), latin9) << byte;
    }
}

TEST(LoadStringResource, SingleByteTextsUseOneBytePerCharacter) {
    for (TextEncoding encoding : {TextEncoding::Latin1, TextEncoding::Latin9}) {
        SCOPED_TRACE(encoding == TextEncoding::Latin1 ? "Latin-1" : "Latin-9");
        EXPECT_EQ(Load(encoding, 1000, 64), "Modalit\xE0 scatto");
        EXPECT_EQ(Load(encoding, 1000, 9), "Modalit\xE0");
        EXPECT_EQ(Load(encoding, 1000, 8), "Modalit");
        EXPECT_EQ(Load(encoding, 2305, 64), "Continua");
    }
}

TEST(LoadStringResource, Utf8CutsNeverSplitACharacter) {
    const TextEncoding utf8 = TextEncoding::Utf8;
    EXPECT_EQ(Load(utf8, 1000, 64), "Modalit\xC3\xA0 scatto");
    EXPECT_EQ(Load(utf8, 1000, 10), "Modalit\xC3\xA0");
    EXPECT_EQ(Load(utf8, 1000, 9), "Modalit"); // the partial "à" is dropped
    EXPECT_EQ(Load(utf8, 1000, 8), "Modalit");
}

// Restores one environment variable when it goes.
class ScopedEnv {
  public:
    ScopedEnv(const char *name, const char *value) : name_(name) {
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

TEST(DetectTextEncoding, FollowsTheEnvironmentNotTheProcessLocale) {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    {
        ScopedEnv env("LC_ALL", "it_IT.ISO-8859-1");
        EXPECT_EQ(DetectTextEncoding(), TextEncoding::Latin1)
            << "needs the it_IT ISO-8859-1 locale (locale-gen)";
    }
    {
        ScopedEnv env("LC_ALL", "it_IT.UTF-8");
        EXPECT_EQ(DetectTextEncoding(), TextEncoding::Utf8);
    }
    {
        ScopedEnv env("LC_ALL", "C");
        EXPECT_EQ(DetectTextEncoding(), TextEncoding::Utf8);
    }
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
}

} // namespace
} // namespace kvx::platform
