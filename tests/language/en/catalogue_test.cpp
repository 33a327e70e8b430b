// Every text of the English catalogue by id. (language_test.cpp checks
// the ids without text and the columns, as for every language.)
#include <gtest/gtest.h>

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

} // namespace
} // namespace english_test
