// The search of tagged blocks: block order, first occurrence, bounded copies
// and blocks that break the entry format.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "fake_prop_source.h"
#include "imageprop/tagged_block.h"

namespace {

using kvx_test::Bytes;
using kvx_test::TaggedBytes;
using kvx_test::Words;

constexpr uint16_t Wanted = 42;

struct Blocks {
    std::array<Bytes, 4> bytes;
    kvx::PropBlocks View() const {
        kvx::PropBlocks blocks{};
        for (size_t i = 0; i < 4; ++i)
            blocks[i] = {bytes[i].empty() ? nullptr : bytes[i].data(),
                         static_cast<uint32_t>(bytes[i].size())};
        return blocks;
    }
};

// The 16-bit payload of the entry found, or -1.
int32_t FoundValue(const Blocks &blocks, uint16_t tag = Wanted) {
    uint8_t holder[2] = {};
    if (kvx::FindTaggedEntry(blocks.View(), tag, holder, sizeof holder) == 0)
        return -1;
    return holder[0] | holder[1] << 8;
}

struct OrderCase {
    std::vector<int> holders; // blocks (1 to 4) that hold the tag
    int expected;             // block whose entry is found
};

class SearchOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SearchOrder, VisitsBlocksThreeFourOneTwo) {
    Blocks blocks;
    for (int number : GetParam().holders)
        blocks.bytes[static_cast<size_t>(number - 1)] =
            TaggedBytes{}
                .Add(7, Words({0}))
                .Add(Wanted, Words({static_cast<uint16_t>(number)}))
                .bytes;
    EXPECT_EQ(FoundValue(blocks), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SearchOrder,
                         testing::Values(OrderCase{{1, 3}, 3}, OrderCase{{1, 2}, 1},
                                         OrderCase{{2, 4}, 4}, OrderCase{{3, 4}, 3},
                                         OrderCase{{1, 4}, 4}, OrderCase{{2}, 2},
                                         OrderCase{{1, 2, 3, 4}, 3}, OrderCase{{}, -1}));

TEST(FindTaggedEntry, EarlierEntryOfABlockWins) {
    Blocks blocks;
    blocks.bytes[0] = TaggedBytes{}.Add(Wanted, Words({1})).Add(Wanted, Words({2})).bytes;
    EXPECT_EQ(FoundValue(blocks), 1);
}

TEST(FindTaggedEntry, EmptyFirstOccurrenceEndsTheSearch) {
    Blocks blocks;
    blocks.bytes[2] = TaggedBytes{}.Add(Wanted, {}).bytes;
    blocks.bytes[0] = TaggedBytes{}.Add(Wanted, Words({1})).bytes;
    uint8_t holder[2] = {0xAA, 0xAA};
    EXPECT_EQ(kvx::FindTaggedEntry(blocks.View(), Wanted, holder, sizeof holder), 0u);
    EXPECT_EQ(kvx::FindTaggedEntry(blocks.View(), Wanted, nullptr, 0), 0u);
    EXPECT_EQ(holder[0], 0xAA);
}

TEST(FindTaggedEntry, WithoutDestinationReportsTheLength) {
    Blocks blocks;
    blocks.bytes[1] = TaggedBytes{}.Add(Wanted, Bytes(9, 1)).bytes;
    EXPECT_EQ(kvx::FindTaggedEntry(blocks.View(), Wanted, nullptr, 0), 9u);
}

TEST(FindTaggedEntry, CopiesNoMoreThanTheHolderTakes) {
    Blocks blocks;
    blocks.bytes[0] = TaggedBytes{}.Add(Wanted, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).bytes;
    uint8_t holder[6] = {0, 0, 0, 0, 0xAA, 0xAA};
    EXPECT_EQ(kvx::FindTaggedEntry(blocks.View(), Wanted, holder, 4), 10u);
    EXPECT_EQ((Bytes(holder, holder + 6)), (Bytes{1, 2, 3, 4, 0xAA, 0xAA}));
}

TEST(FindTaggedEntry, SkipsBlocksWithoutBytes) {
    Blocks blocks;
    blocks.bytes[1] = TaggedBytes{}.Add(Wanted, Words({2})).bytes;
    kvx::PropBlocks view = blocks.View();
    const uint8_t stray[] = {Wanted, 0, 2, 0, 0, 0, 9, 9};
    view[2] = {stray, 0}; // a buffer of length 0 holds nothing
    uint8_t holder[2] = {};
    kvx::FindTaggedEntry(view, Wanted, holder, sizeof holder);
    EXPECT_EQ(holder[0], 2);
}

// Entries that would run past their block: the block's search ends there,
// what came before still counts and the other blocks are still searched.
struct BrokenCase {
    const char *name;
    Bytes block3;
    int expected;
};

class BrokenBlock : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBlock, EndsOnlyThatBlocksSearch) {
    Blocks blocks;
    blocks.bytes[2] = GetParam().block3;
    blocks.bytes[0] = TaggedBytes{}.Add(Wanted, Words({1})).bytes;
    EXPECT_EQ(FoundValue(blocks), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BrokenBlock,
    testing::Values(
        BrokenCase{"HeaderCutShort", TaggedBytes{}.Raw({Wanted, 0, 2, 0}).bytes, 1},
        BrokenCase{"PayloadPastTheEnd", TaggedBytes{}.AddWithLength(Wanted, 4, Words({3})).bytes,
                   1},
        BrokenCase{"EntryBeforeABrokenOneCounts",
                   TaggedBytes{}.Add(Wanted, Words({3})).Raw({1, 2, 3}).bytes, 3},
        // 6 + length wraps to 0: a wrapping offset would visit this entry
        // for ever.
        BrokenCase{"LengthThatWouldWrap",
                   TaggedBytes{}.AddWithLength(7, 0xFFFFFFFAu, {}).Raw({Wanted, 0}).bytes, 1},
        BrokenCase{"HugeLengthSkipsNothingAfter",
                   TaggedBytes{}.AddWithLength(7, 0xFFFFFFF0u, {}).Add(Wanted, Words({3})).bytes,
                   1}),
    [](const testing::TestParamInfo<BrokenCase> &p) { return p.param.name; });

} // namespace
