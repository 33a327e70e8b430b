// The POSIX string store's conversion of its UTF-8 texts to EUC-JP and
// Shift_JIS, over a catalogue of the test's own (double_byte_catalogue/):
// the codesets' bytes, a '?' for a character the codeset lacks and for a
// byte that begins no UTF-8 character, cuts after whole characters only,
// and no allocation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "alloc/allocation_counter.h"
#include "platform/string_resource.h"
#include "platform/text_encoding.h"

namespace kvx::platform {
namespace {

std::string Load(int32_t id, int32_t size = 64) {
    std::string text(static_cast<size_t>(size) + 8, '#');
    const int32_t length = LoadStringResource(id, text.data(), size);
    EXPECT_EQ(text[static_cast<size_t>(length)], '\0') << id;
    return text.substr(0, static_cast<size_t>(length));
}

TEST(EncodingForCodeset, JapaneseCodesets) {
    struct Case {
        const char *codeset;
        TextEncoding encoding;
    };
    for (const Case c :
         {Case{"EUC-JP", TextEncoding::EucJp}, Case{"eucJP", TextEncoding::EucJp},
          Case{"SHIFT_JIS", TextEncoding::ShiftJis}, Case{"Shift-JIS", TextEncoding::ShiftJis},
          Case{"SJIS", TextEncoding::ShiftJis}, Case{"CP932", TextEncoding::ShiftJis},
          Case{"WINDOWS-31J", TextEncoding::ShiftJis}, Case{"EUC-KR", TextEncoding::Utf8},
          Case{"EUC-JP-MS", TextEncoding::Utf8}, Case{"ISO-2022-JP", TextEncoding::Utf8}}) {
        EXPECT_EQ(EncodingForCodeset(c.codeset), c.encoding) << c.codeset;
    }
}

struct Codeset {
    const char *name;
    TextEncoding encoding;
    size_t (*characterLength)(unsigned char lead);
};

size_t EucJpLength(unsigned char lead) {
    return lead == 0x8F ? 3 : lead == 0x8E || lead >= 0xA1 ? 2 : 1;
}

size_t ShiftJisLength(unsigned char lead) {
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

class DoubleByteText : public ::testing::TestWithParam<Codeset> {
  protected:
    void SetUp() override { UseTextEncoding(GetParam().encoding); }
    void TearDown() override { UseTextEncoding(saved_); }

  private:
    TextEncoding saved_ = CurrentTextEncoding();
};

// Each text: id, its EUC-JP bytes, its Shift_JIS bytes. EUC-JP holds the
// Latin letters in three bytes (JIS X 0212), Shift_JIS not at all; neither
// holds the emoji or the euro sign.
struct Text {
    int32_t id;
    std::string_view eucJp;
    std::string_view shiftJis;
};

constexpr Text Texts[] = {
    {2000, "\xBB\xA3\xB1\xC6\xA5\xE2\xA1\xBC\xA5\xC9", "\x8E\x42\x89\x65\x83\x82\x81\x5B\x83\x68"},
    {2001, "AF\xCA\xE4\xBD\xF5\xB8\xF7\xA4\xCE\xC5\xEA\xB8\xF7",
     "AF\x95\xE2\x8F\x95\x8C\xF5\x82\xCC\x93\x8A\x8C\xF5"},
    {2002, "Modalit\x8F\xAB\xA2 \xBB\xA3\xB1\xC6", "Modalit? \x8E\x42\x89\x65"},
    {2003, "a?b?", "a?b?"},
    {2004, "\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5\xA4\xC8\xA5\xAB\xA5\xCA",
     "\xB6\xC0\xB6\xC5\x82\xC6\x83\x4A\x83\x69"},
    {2005, "a?b??", "a?b??"}, // a stray continuation byte, a character cut short
    {2006, "\x8F\xAA\xA2\x8F\xAA\xB1 1/250", "?? 1/250"},
};

std::string_view Expected(const Text &text, TextEncoding encoding) {
    return encoding == TextEncoding::EucJp ? text.eucJp : text.shiftJis;
}

TEST_P(DoubleByteText, TheCodesetsBytes) {
    for (const Text &text : Texts)
        EXPECT_EQ(Load(text.id), Expected(text, GetParam().encoding)) << text.id;
}

TEST_P(DoubleByteText, CutsKeepWholeCharacters) {
    for (const Text &text : Texts) {
        const std::string_view whole = Expected(text, GetParam().encoding);
        for (int32_t size = 1; size <= static_cast<int32_t>(whole.size()) + 1; ++size) {
            size_t kept = 0;
            while (kept < whole.size()) {
                const size_t next =
                    kept + GetParam().characterLength(static_cast<unsigned char>(whole[kept]));
                if (next > static_cast<size_t>(size) - 1)
                    break;
                kept = next;
            }
            EXPECT_EQ(Load(text.id, size), whole.substr(0, kept)) << text.id << ", size " << size;
        }
    }
}

TEST_P(DoubleByteText, LoadingAllocatesNothing) {
    Load(2000); // whatever the C library sets up on a first conversion
    char text[32];
    kvx::testing::StartCounting();
    for (const Text &entry : Texts) {
        for (int32_t size = 1; size <= static_cast<int32_t>(sizeof text); ++size)
            LoadStringResource(entry.id, text, size);
    }
    const kvx::testing::AllocationLog log = kvx::testing::StopCounting();
    EXPECT_EQ(log.allocations, 0);
}

TEST_P(DoubleByteText, ConvertsAgainAfterAnotherEncoding) {
    UseTextEncoding(TextEncoding::Utf8);
    EXPECT_EQ(Load(2000), "撮影モード");
    UseTextEncoding(GetParam().encoding);
    EXPECT_EQ(Load(2000), Expected(Texts[0], GetParam().encoding));
}

INSTANTIATE_TEST_SUITE_P(Codesets, DoubleByteText,
                         ::testing::Values(Codeset{"EucJp", TextEncoding::EucJp, EucJpLength},
                                           Codeset{"ShiftJis", TextEncoding::ShiftJis,
                                                   ShiftJisLength}),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
} // namespace kvx::platform
