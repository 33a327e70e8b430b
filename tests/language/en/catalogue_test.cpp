// Every text of the English catalogue by id, ids without text, and the
// columns the English texts keep from the Italian layout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expected_catalogue.h"
#include "frame/display_text.h"

namespace english_test {
namespace {

std::string Load(int32_t id, int32_t size = 128) {
    std::string buffer(static_cast<size_t>(size) + 8, '#');
    const int32_t length = kvx::LoadDisplayText(id, buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0') << id;
    return buffer.substr(0, static_cast<size_t>(length));
}

TEST(EnglishCatalogue, EveryIdLoadsItsText) {
    for (const ExpectedText &entry : ExpectedCatalogue)
        EXPECT_EQ(Load(entry.id), entry.text) << "id " << entry.id;
}

TEST(EnglishCatalogue, IdsWithoutTextLoadEmpty) {
    std::set<int32_t> listed;
    for (const ExpectedText &entry : ExpectedCatalogue)
        listed.insert(entry.id);
    for (int32_t id = -2; id <= 6000; ++id) {
        if (listed.count(id) == 0) {
            EXPECT_EQ(Load(id), "") << "id " << id;
        }
    }
}

// Self-labelled texts start their value at a fixed column, as in Italian:
// the level words after 24 characters, the movie numbers after 22 and 26.
TEST(EnglishCatalogue, ValuesStartAtTheItalianColumns) {
    struct Case {
        int32_t id;
        size_t column;
    };
    constexpr Case Cases[] = {
        {3301, 24}, {3302, 24}, {3303, 24}, {3400, 24}, {3401, 24}, {3402, 24},
        {3500, 24}, {3501, 24}, {3502, 24}, {1058, 22}, {1059, 26},
    };
    for (const Case &c : Cases) {
        const std::string text = Load(c.id);
        ASSERT_GT(text.size(), c.column) << c.id;
        EXPECT_EQ(text[c.column - 1], ' ') << c.id << ": \"" << text << '"';
        EXPECT_NE(text[c.column], ' ') << c.id << ": \"" << text << '"';
    }
    EXPECT_EQ(Load(3500, 25), "Colour saturation       ");
}

} // namespace
} // namespace english_test
