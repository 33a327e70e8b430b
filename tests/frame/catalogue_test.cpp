// Every catalogue text by id, and the rules for ids without text and cuts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expected_catalogue.h"
#include "frame/display_text.h"
#include "native_text.h"
#include "utf8_texts.h"

namespace kvx {
namespace {

// The buffer is 8 bytes longer than the size passed on, and the returned length must index the
// terminating zero: size 4 with three characters gives length 3 and a zero at buffer[3].
std::string Load(int32_t id, int32_t size = 128) {
    std::string buffer(static_cast<size_t>(size) + 8, '#');
    const int32_t length = LoadUtf8DisplayText(id, buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0') << id;
    return buffer.substr(0, static_cast<size_t>(length));
}

TEST(Catalogue, EveryIdLoadsItsText) {
    for (const ExpectedText &entry : ExpectedCatalogue)
        EXPECT_EQ(Load(entry.id), Native(entry.text)) << "id " << entry.id;
}

TEST(Catalogue, IdsWithoutTextLoadEmpty) {
    std::set<int32_t> listed;
    for (const ExpectedText &entry : ExpectedCatalogue)
        listed.insert(entry.id);
    // Walks the gaps between listed ids as well as both ends; a listed id is skipped here because
    // the test above compares its text.
    for (int32_t id = -2; id <= 6000; ++id) {
        if (listed.count(id) == 0) {
            EXPECT_EQ(Load(id), "") << "id " << id;
        }
    }
    // Ids beyond 16 bits must not wrap onto a listed one: 70000 cut to 16 bits would be 4464.
    for (int32_t id : {65535, 65536, 70000, INT32_MAX, INT32_MIN})
        EXPECT_EQ(Load(id), "") << "id " << id;
}

TEST(Catalogue, BlanksAreKept) {
    EXPECT_EQ(Load(1058), "Durata registrazione  %d.%d");
    EXPECT_EQ(Load(1059), "Frequenza fotogrammi      %d");
    EXPECT_EQ(Load(2501), "-2 2/3  0  2 2/3 ");
    // Size 25 leaves room for 24 characters, the 9 of the word and 15 blanks, so trailing blanks
    // survive a cut.
    EXPECT_EQ(Load(3301, 25), "Contrasto" + std::string(15, ' '));
    EXPECT_EQ(Load(3500, 25), "Saturazione del colore  ");
}

TEST(Catalogue, CutsToTheBufferSize) {
    EXPECT_EQ(Load(2806, 4), "Acc");
    EXPECT_EQ(Load(2806, 1), "");
    EXPECT_EQ(Load(5701, 2), "m");
    EXPECT_EQ(Load(5701, 3), "mm");
    char untouched = '#';
    // With size 0 there is no room even for the zero, so the byte must stay as it was.
    EXPECT_EQ(LoadDisplayText(2806, &untouched, 0), 0);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(LoadDisplayText(2806, nullptr, 16), 0);
}

TEST(Catalogue, EqualTextsUnderSeveralIds) {
    EXPECT_EQ(Load(2000), "Auto");
    EXPECT_EQ(Load(2008), "Auto");
    EXPECT_EQ(Load(2014), Load(2024));
}

} // namespace
} // namespace kvx
