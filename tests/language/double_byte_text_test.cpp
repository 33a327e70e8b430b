// The POSIX string store's conversion of its UTF-8 texts to EUC-JP and
// Shift_JIS, over a catalogue of the test's own (double_byte_catalogue/),
// run in a test locale of each codeset: the codeset's bytes, a '?' for a
// character it lacks (or holds in more bytes than UTF-8) and for a byte
// that begins no UTF-8 character, cuts after whole characters only, and no
// allocation, the first conversion included.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "alloc/allocation_counter.h"
#include "platform/string_resource.h"
#include "platform/text_encoding.h"
#include "support/whole_characters.h"

namespace kvx::platform {
namespace {

// Each text: id, its EUC-JP bytes, its Shift_JIS bytes.
struct Text {
    int32_t id;
    std::string_view eucJp;
    std::string_view shiftJis;
};

constexpr Text Texts[] = {
    {2000, "\xBB\xA3\xB1\xC6\xA5\xE2\xA1\xBC\xA5\xC9", "\x8E\x42\x89\x65\x83\x82\x81\x5B\x83\x68"},
    {2001, "AF\xCA\xE4\xBD\xF5\xB8\xF7\xA4\xCE\xC5\xEA\xB8\xF7",
     "AF\x95\xE2\x8F\x95\x8C\xF5\x82\xCC\x93\x8A\x8C\xF5"},
    {2002, "Modalit? \xBB\xA3\xB1\xC6", "Modalit? \x8E\x42\x89\x65"},
    {2003, "a?b?", "a?b?"},
    {2004, "\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5\xA4\xC8\xA5\xAB\xA5\xCA",
     "\xB6\xC0\xB6\xC5\x82\xC6\x83\x4A\x83\x69"},
    {2005, "a?b??", "a?b??"}, // a stray continuation byte, a character cut short
    {2006, "?? 1/250", "?? 1/250"},
    {2007, "\x8F\xB0\xA1\xA4\xCE\xBB\xFA", "?\x82\xCC\x8E\x9A"},
};

// The bytes of the character that `lead` begins.
size_t CharacterLength(bool eucJp, unsigned char lead) {
    return eucJp ? kvx::testing::EucJpCharacterLength(lead)
                 : kvx::testing::ShiftJisCharacterLength(lead);
}

class DoubleByteText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(eucJp_ || codeset_ == "SHIFT_JIS") << "runs in test.EUC-JP or test.SHIFT_JIS";
        ASSERT_NE(SystemFromUtf8(), nullptr);
    }
    std::string_view Expected(const Text &text) const {
        return eucJp_ ? text.eucJp : text.shiftJis;
    }
    static std::string Load(int32_t id, int32_t size = 64) {
        std::string text(static_cast<size_t>(size) + 8, '#');
        const int32_t length = LoadStringResource(0, Encoding::System, id, text.data(), size);
        EXPECT_EQ(text[static_cast<size_t>(length)], '\0') << id;
        return text.substr(0, static_cast<size_t>(length));
    }
    std::string_view codeset_ = TextEncodingName(Encoding::System);
    bool eucJp_ = codeset_ == "EUC-JP";
};

TEST_F(DoubleByteText, TheFirstConversionAllocatesNothing) {
    char text[32];
    kvx::testing::StartCounting();
    for (const Text &entry : Texts) {
        for (int32_t size = 1; size <= static_cast<int32_t>(sizeof text); ++size)
            LoadStringResource(0, Encoding::System, entry.id, text, size);
    }
    const kvx::testing::AllocationLog log = kvx::testing::StopCounting();
    EXPECT_EQ(log.allocations, 0);
}

TEST_F(DoubleByteText, TheCodesetsBytesWholeAndLoaded) {
    for (const Text &text : Texts) {
        const WholeText whole = FindStringResource(0, Encoding::System, text.id);
        EXPECT_EQ(std::string_view(whole.text, static_cast<size_t>(whole.length)), Expected(text))
            << text.id;
        EXPECT_EQ(Load(text.id), Expected(text)) << text.id;
    }
    EXPECT_EQ(FindStringResource(0, Encoding::Utf8, 2000).text, std::string_view("撮影モード"));
}

TEST_F(DoubleByteText, CutsKeepWholeCharacters) {
    for (const Text &text : Texts) {
        const std::string_view whole = Expected(text);
        for (int32_t size = 1; size <= static_cast<int32_t>(whole.size()) + 1; ++size) {
            const auto lengthOf = [this](std::string_view bytes, size_t at) {
                return CharacterLength(eucJp_, static_cast<unsigned char>(bytes[at]));
            };
            EXPECT_EQ(Load(text.id, size), kvx::testing::WholeCharacters(whole, size, lengthOf))
                << text.id << ", size " << size;
        }
    }
}

} // namespace
} // namespace kvx::platform
