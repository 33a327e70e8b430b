// The search of tagged blocks: block order, first occurrence, bounded copies
// and blocks that break the entry format.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "imageprop/tagged_block.h"
#include "support/tagged_bytes.h"

namespace {

using kvx::testing::Bytes;
using kvx::testing::TaggedBytes;
using kvx::testing::Words;

// Fits in one byte, so the raw byte lists below can spell the tag as Wanted, 0 with the low byte
// first.
constexpr uint16_t Wanted = 42;

// Owns the bytes of four blocks; block n of the tests is element n - 1. The result of View points
// into these vectors, so it holds only while this object lives and its bytes are not changed. An
// empty vector becomes a null pointer with length 0.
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
    // An entry with an empty payload gives -1 just as a missing tag does, since both return 0. A
    // found 16-bit value is never negative, so the two results cannot be confused.
    uint8_t holder[2] = {};
    if (kvx::FindTaggedEntry(blocks.View(), tag, holder, sizeof holder) == 0)
        return -1;
    // The payload has its low byte first: bytes 3, 0 give 3.
    return holder[0] | holder[1] << 8;
}

struct OrderCase {
    std::vector<int> holders; // blocks (1 to 4) that hold the tag
    int expected;             // block whose entry is found
};

class SearchOrder : public testing::TestWithParam<OrderCase> {};

// Each holding block stores its own number as the payload, so the value found names the block it
// came from. The entry with tag 7 in front makes the search step over 8 bytes, a 6-byte header and
// a 2-byte payload, before it can match.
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

// The pairs fix the order: {3, 4} gives 3, {1, 4} gives 4 and {1, 2} gives 1, hence 3, 4, 1, 2.
// With no holder at all the result is -1.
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

// Block 3 is searched before block 1, and its empty entry counts as the answer: the result is 0,
// not the 2 bytes of block 1, and the holder keeps its 0xAA.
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

// The return value is the full length, 10, even though only 4 bytes are copied, so a caller can
// detect a cut by comparing it with the holder's size. The two 0xAA bytes would show a write past
// the limit.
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
    // A complete entry: tag, 32-bit length 2, payload 9, 9. Block 3 is searched early, so a search
    // that went by the pointer alone would put 9 in the holder instead of the 2 from block 2.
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
    // 3 when the entry in block 3 is found, 1 when the search falls through to block 1.
    int expected;
};

class BrokenBlock : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBlock, EndsOnlyThatBlocksSearch) {
    Blocks blocks;
    blocks.bytes[2] = GetParam().block3;
    blocks.bytes[0] = TaggedBytes{}.Add(Wanted, Words({1})).bytes;
    EXPECT_EQ(FoundValue(blocks), GetParam().expected);
}

// HeaderCutShort has 4 of the 6 header bytes, and PayloadPastTheEnd claims 4 payload bytes but has
// 2. In the last case a complete entry follows the huge length, yet it must not be found: the walk
// cannot get past the broken entry to reach it.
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

// The builder answers its lookups from a TagIndex made in one walk; it must
// answer every tag exactly as the search of the blocks does, down to the
// payload's address.
struct IndexCase {
    const char *name;
    std::array<Bytes, 4> blocks;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
    // instead of the contents of the blocks.
    friend void PrintTo(const IndexCase &c, std::ostream *out) { *out << c.name; }
};

// Blocks of random entries: tags mostly below the index's limit, lengths
// now and then far past the block.
Bytes RandomEntries(std::mt19937 &random) {
    TaggedBytes block;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
        const auto tag = static_cast<uint16_t>(random() % 8 == 0 ? random() : random() % 40);
        const Bytes payload(random() % 7, static_cast<uint8_t>(i));
        // The stated length, 0 to 63, is drawn apart from the payload's 0 to 6 bytes. Too small,
        // it makes the walk read the next header from inside the payload; too large, it swallows
        // following entries or passes the end.
        if (random() % 16 == 0)
            block.AddWithLength(tag, static_cast<uint32_t>(random() % 64), payload);
        else
            block.Add(tag, payload);
    }
    // A tail of 0 to 5 bytes is shorter than a header, so it cannot form an entry by itself.
    if (random() % 4 == 0)
        block.Raw(Bytes(random() % 6, 0x11));
    return block.bytes;
}

std::vector<IndexCase> IndexCases() {
    // In RepeatedTags, tag 5 must come from block 4 with value 9, because block 4 precedes blocks
    // 1 and 2. In ZeroLengths, the empty tag 5 in block 3 hides the values 3 and 1. In
    // TagsOutsideTheIndex, 37 and 5 share their low five bits, and 0x0120 and 32 their low byte,
    // so a lookup that cut tags short would mix them up.
    std::vector<IndexCase> cases{
        {"RepeatedTags",
         {TaggedBytes{}.Add(5, Words({1})).Add(5, Words({2})).Add(31, Words({3})).bytes,
          TaggedBytes{}.Add(5, Words({4})).Add(0, Words({5})).bytes,
          TaggedBytes{}.Add(31, Words({6})).Add(0, Words({7})).Add(31, Words({8})).bytes,
          TaggedBytes{}.Add(5, Words({9})).Add(6, Words({10})).bytes}},
        {"ZeroLengths",
         {TaggedBytes{}.Add(5, Words({1})).Add(7, {}).bytes, TaggedBytes{}.Add(7, Words({2})).bytes,
          TaggedBytes{}.Add(5, {}).Add(5, Words({3})).bytes,
          TaggedBytes{}.Add(7, {}).Add(8, {}).bytes}},
        {"BrokenEntries",
         {TaggedBytes{}.Add(1, Words({1})).Raw({2, 0, 9}).bytes,
          TaggedBytes{}.AddWithLength(2, 0xFFFFFFFAu, {}).Add(3, Words({2})).bytes,
          TaggedBytes{}.AddWithLength(4, 3, Words({3})).Add(1, Words({4})).bytes,
          TaggedBytes{}.Add(3, Words({5})).AddWithLength(4, 0xFFFFFFF0u, {}).Add(2, {}).bytes}},
        {"TagsOutsideTheIndex",
         {TaggedBytes{}.Add(32, Words({1})).Add(0xFFFF, Words({2})).Add(31, Words({3})).bytes,
          TaggedBytes{}.Add(0x100, Words({4})).Add(32, Words({5})).bytes,
          TaggedBytes{}.Add(0x8000, {}).Add(33, Words({6})).bytes,
          TaggedBytes{}.Add(0x0120, Words({7})).Add(37, Words({8})).Add(5, Words({9})).bytes}},
        {"EmptyAndMissingBlocks", {Bytes{}, TaggedBytes{}.Add(9, Words({1})).bytes, Bytes{}, {}}},
    };
    // The seed is fixed and the braced lists below are evaluated from left to right, so each run
    // builds the same 40 cases and a failure can be repeated.
    std::mt19937 random(20240701);
    for (int n = 0; n < 40; ++n)
        cases.push_back({"Random",
                         {RandomEntries(random), RandomEntries(random), RandomEntries(random),
                          RandomEntries(random)}});
    return cases;
}

class TagIndexAnswers : public testing::TestWithParam<IndexCase> {};

TEST_P(TagIndexAnswers, AsTheSearchForEveryTag) {
    // Exact-size copies, so that a read past a block's end is caught.
    std::array<std::unique_ptr<uint8_t[]>, 4> copies;
    // Zeroed, so the empty blocks skipped below stay a null pointer with length 0. The copies must
    // outlive the lookups, whose payloads point into them.
    kvx::PropBlocks blocks{};
    for (size_t i = 0; i < 4; ++i) {
        const Bytes &bytes = GetParam().blocks[i];
        if (bytes.empty())
            continue;
        copies[i] = std::make_unique<uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), copies[i].get());
        blocks[i] = {copies[i].get(), static_cast<uint32_t>(bytes.size())};
    }
    const kvx::TagIndex index = kvx::IndexTags(blocks);
    // The counter is wider than a tag: a 16-bit one would wrap from 0xFFFF to 0 and the loop would
    // not end.
    for (uint32_t tag = 0; tag <= 0xFFFF; ++tag) {
        const auto t = static_cast<uint16_t>(tag);
        const kvx::TaggedEntry expected = kvx::FindEntry(blocks, t);
        const kvx::TaggedEntry indexed = kvx::FindEntry(index, t);
        // Comparing addresses proves that both lookups chose the same occurrence, where equal
        // bytes could come from a repeated entry. ASSERT stops at the first wrong tag rather than
        // reporting up to 65536 of them.
        ASSERT_EQ(indexed.payload, expected.payload) << "tag " << tag;
        ASSERT_EQ(indexed.length, expected.length) << "tag " << tag;
        ASSERT_EQ(indexed.length, kvx::FindTaggedEntry(blocks, t, nullptr, 0)) << "tag " << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, TagIndexAnswers, testing::ValuesIn(IndexCases()),
                         [](const testing::TestParamInfo<IndexCase> &p) {
                             // Test names must be unique within a suite, and the random cases
                             // share one name, so the index is appended: the first of them is
                             // Random5.
                             return std::string(p.param.name) + std::to_string(p.index);
                         });

} // namespace
