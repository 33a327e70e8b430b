// The shared UTF-8 decoder: each well-formed length, and each kind of
// broken sequence taken one byte at a time.
#include "utf8_decode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using kvx::shared::NextUtf8;

struct Case {
    std::string_view bytes;
    std::optional<char32_t> code;
    size_t advance;
};

constexpr Case Cases[] = {
    {"A", U'A', 1},
    {"\x7F", 0x7F, 1},
    {"\xC3\xA9x", 0xE9, 2},
    {"\xE2\x80\xAE", 0x202E, 3},
    {"\xF0\x9F\x98\x80", 0x1F600, 4},
    {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    {"\x80", std::nullopt, 1},             // a stray continuation byte
    {"\xC3", std::nullopt, 1},             // cut short at the end
    {"\xE2\x80", std::nullopt, 1},         // cut short at the end
    {"\xC3(", std::nullopt, 1},            // no continuation byte
    {"\xE2\x80(", std::nullopt, 1},        // the second one missing
    {"\xC0\x80", std::nullopt, 1},         // an overlong zero
    {"\xE0\x80\xAF", std::nullopt, 1},     // an overlong slash
    {"\xED\xA0\x80", std::nullopt, 1},     // a surrogate
    {"\xF4\x90\x80\x80", std::nullopt, 1}, // past U+10FFFF
    {"\xF8\x88\x80\x80\x80", std::nullopt, 1},
    {"\xFF", std::nullopt, 1},
};

TEST(Utf8Decode, GivesEachCharacterOrItsFirstByteAsBroken) {
    for (const Case &c : Cases) {
        size_t at = 0;
        EXPECT_EQ(NextUtf8(c.bytes, at), c.code) << testing::PrintToString(c.bytes);
        EXPECT_EQ(at, c.advance) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8Decode, StartsWhereItIsToldAndWorksAtCompileTime) {
    constexpr auto second = [] {
        size_t at = 1;
        return NextUtf8("a\xC3\xA9", at);
    }();
    static_assert(second == U'\u00E9');
}

} // namespace
