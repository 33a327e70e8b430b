// The POSIX string store's conversion of its UTF-8 texts to the single-byte
// codesets, over a catalogue of the test's own (single_byte_catalogue/):
// every character U+00A0 to U+00FF and ASCII's last, which keep their
// byte, and the C1 controls' first and last, characters beyond Latin-1
// and bytes that are no UTF-8, which each become one '?'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/string_resource_posix.h"
#include "platform/text_encoding.h"

namespace kvx::platform {
namespace {

std::string Load(TextEncoding encoding, int32_t id) {
    char text[32];
    std::memset(text, '#', sizeof text);
    const int32_t length = LoadStringResourceIn(encoding, id, text, sizeof text);
    EXPECT_EQ(text[length], '\0') << id;
    return std::string(text, static_cast<size_t>(length));
}

// Where ISO-8859-15 holds other characters than ISO-8859-1.
constexpr char32_t Latin9Differences[] = {0xA4, 0xA6, 0xA8, 0xB4, 0xB8, 0xBC, 0xBD, 0xBE};

class SingleByteText : public ::testing::TestWithParam<const char *> {
  protected:
    std::string Load(int32_t id) const {
        return platform::Load(EncodingForCodeset(GetParam()), id);
    }
    bool IsLatin9() const { return std::strcmp(GetParam(), "ISO-8859-15") == 0; }
};

TEST_P(SingleByteText, LatinOneCharactersTakeTheirOwnByte) {
    EXPECT_EQ(Load(1127), "\x7F");
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        const bool elsewhere = IsLatin9() && std::ranges::count(Latin9Differences, c) != 0;
        const std::string expected = elsewhere ? "?" : std::string(1, static_cast<char>(c));
        EXPECT_EQ(Load(static_cast<int32_t>(1000 + c)), expected)
            << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

// Texts of one character the codesets lack, or of one byte that begins no
// character.
constexpr int32_t OneQuestionMark[] = {1128, 1159, 2000, 2001, 2002, 2003, 2004, 2006,
                                       2007, 2008, 2009, 2010, 2011, 3001, 3002};

TEST_P(SingleByteText, OtherCharactersAndBrokenBytesBecomeQuestionMarks) {
    for (int32_t id : OneQuestionMark)
        EXPECT_EQ(Load(id), "?") << id;
    struct Case {
        int32_t id;
        const char *expected;
    };
    const Case cases[] = {
        {2005, "a?b?c\xE9"}, {3000, "a?"},    {3003, "?A"},   {3004, "Modalit? scatto"},
        {3005, "a??b"},      {3006, "???"},   {3007, "???"},  {3008, "????"},
        {3009, "???"},       {3010, "?\xE9"}, {3011, "????"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Load(c.id), c.expected) << c.id;
}

INSTANTIATE_TEST_SUITE_P(Codesets, SingleByteText,
                         ::testing::Values("ISO-8859-1", "ISO-8859-15", "CP1252"),
                         [](const auto &param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace kvx::platform
