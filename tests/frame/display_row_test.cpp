// Map checks, lookup, placement and the three getters on a small table of
// the tests' own.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "frame/display_row.h"

namespace kvx {
namespace {

// An entry ends the map by its id of 0, not by its key, so key 0 is usable in the first entry. Two
// keys may share one id, and keys may be negative.
constexpr ValueMap ColourMap[] = {{0, 2000}, {7, 2708}, {14, 2708}, {-5, 3301}, {0, 0}};
// Maps that Mapped() refuses, ended before their last entry: only the
// lookup sees them. The entry after the end is never compared.
constexpr ValueMap EmptyMap[] = {{42, 0}, {1, 2000}, {0, 0}};
// The second entry ends this map although its key is 9, which hides the 2009 behind it.
constexpr ValueMap EndsEarlyMap[] = {{1, 2001}, {9, 0}, {9, 2009}, {0, 0}};

// The check Mapped() makes of every map when a table is compiled.
constexpr ValueMap WithoutEnd[] = {{0, 2000}, {7, 2708}};
// The id 0 under key 7 counts as the end, so the entries after it are the fault.
constexpr ValueMap ZeroIdInside[] = {{0, 2000}, {7, 0}, {14, 2708}, {0, 0}};
// Key 0 stands twice with different ids; a lookup takes the first match, so 2001 could never be
// reached.
constexpr ValueMap KeyTwice[] = {{0, 2000}, {7, 2708}, {0, 2001}, {0, 0}};
constexpr ValueMap IdWithoutText[] = {{0, 2000}, {7, 2709}, {0, 0}};
// NoId is the lookup's answer for a miss, so a map may not hand it out as a text.
constexpr ValueMap NoIdAsText[] = {{0, NoId}, {0, 0}};
constexpr ValueMap OnlyTheEnd[] = {{0, 0}};

// The maps are plain arrays, so each faulty one can be checked at run time here without stopping
// the build.
TEST(FindMapFault, NamesWhatKeepsAMapFromATable) {
    struct Case {
        const char *label;
        MapFault fault;
        MapFault expected;
    };
    // The last column is the one fault expected of each map. A map holding nothing but its end
    // entry is accepted, and so is a generated one.
    const Case cases[] = {
        {"colours", FindMapFault(ColourMap), MapFault::None},
        {"only the end entry", FindMapFault(OnlyTheEnd), MapFault::None},
        {"AF point patterns", FindMapFault(PatternMap<1>({5502, 5501}).entries), MapFault::None},
        {"without end", FindMapFault(WithoutEnd), MapFault::NoEndEntry},
        {"id 0 inside", FindMapFault(ZeroIdInside), MapFault::EntriesAfterEnd},
        {"ended early", FindMapFault(EndsEarlyMap), MapFault::EntriesAfterEnd},
        {"key twice", FindMapFault(KeyTwice), MapFault::RepeatedKey},
        {"id without text", FindMapFault(IdWithoutText), MapFault::IdOutsideCatalogue},
        {"no id as text", FindMapFault(NoIdAsText), MapFault::IdOutsideCatalogue},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.fault, c.expected) << c.label;
}

// The tests' table: every kind of row, with the state it reads.
enum TestRowIndex {
    // The enumerators are both the positions in the table and the indices into valueIds, so
    // TestRowEnd is the number of rows and also the index of the terminator.
    MappedIndex,       // a mapped row
    HeadingIndex,      // a mapped heading
    TextIndex,         // a text row with a unit
    SelfLabelledIndex, // no name, a mapped value
    TextHeadingIndex,  // a text heading: no text
    UnitZeroIndex,     // unit id 0, which has no text
    TestRowEnd,
};

struct TestState {
    // One id per row, without a slot for the terminator. NoId means that the row shows nothing,
    // while 0 is a value with an empty text.
    int32_t valueIds[TestRowEnd];
    char label[32];
};

using TestRow = RowDescriptor<TestState>;

// Each entry carries its own index, and the terminator is not listed: PlaceRows puts it at
// TestRowEnd, as the assertions below confirm.
constexpr auto TestRows = PlaceRows<TestState, TestRowEnd>({
    // Out of order on purpose: the index places a row, not its position.
    {TextIndex, TestRow::Text<&TestState::label>(1009, 5701)},
    {MappedIndex, TestRow::Mapped(1008, ColourMap)},
    {HeadingIndex, TestRow::Heading(1016)},
    {SelfLabelledIndex, TestRow::Mapped(NoId, ColourMap)},
    {TextHeadingIndex, TestRow::TextHeading(1057)},
    {UnitZeroIndex, TestRow::Mapped(1010, ColourMap, 0)},
});

// Checked while compiling: the text row was listed first but must land at TextIndex, behind the
// mapped row and the heading.
static_assert(TestRows[MappedIndex].nameId == 1008);
static_assert(TestRows[TextIndex].nameId == 1009 && TestRows[TextIndex].unitId == 5701);
static_assert(TestRows[TestRowEnd].kind == RowKind::End);

TEST(PatternMap, KeysEveryPatternInTurnAndEnds) {
    // Static, because the constexpr row below keeps a pointer to the entries, and a constant
    // expression may only point at static storage.
    static constexpr BitPatternMap<2> map = PatternMap<2>({5502, 5501, 5503, 5504});
    // Two bits give four patterns, keyed 0 to 3 in the order of the list, and a fifth entry ends
    // the map.
    const ValueMap expected[] = {{0, 5502}, {1, 5501}, {2, 5503}, {3, 5504}, {0, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.entries[i].value, expected[i].value);
        EXPECT_EQ(map.entries[i].id, expected[i].id);
    }
    constexpr TestRow row = TestRow::Mapped(1062, map);
    EXPECT_EQ(LookupValueId(row.map, 3), 5504);
    // Key 4 needs a third bit. It runs into the end entry and is a miss.
    EXPECT_EQ(LookupValueId(row.map, 4), NoId);
}

TEST(LookupValueId, FindsFirstMatchAndMissesOutsideTheMap) {
    struct Case {
        int32_t key;
        int32_t id;
    };
    // Key 65536 must miss: cut to 16 bits it would be 0 and find 2000. Key -1 must miss although
    // -5 is in the map, so a negative key is compared like any other.
    for (const Case c : {Case{0, 2000}, Case{7, 2708}, Case{14, 2708}, Case{-5, 3301}, Case{1, -1},
                         Case{65536, -1}, Case{-1, -1}}) {
        EXPECT_EQ(LookupValueId(TestRows[MappedIndex].map, c.key), c.id) << "key " << c.key;
    }
}

TEST(LookupValueId, StopsAtTheEndingEntry) {
    // The key matches the end entry itself, yet the answer is -1 and not that entry's id 0: the
    // end is tested before the key.
    EXPECT_EQ(LookupValueId(EmptyMap, 42), -1);
    EXPECT_EQ(LookupValueId(EmptyMap, 1), -1);
    EXPECT_EQ(LookupValueId(EndsEarlyMap, 1), 2001);
    // Key 9 is met first in the end entry, and the 2009 after it must stay out of reach.
    EXPECT_EQ(LookupValueId(EndsEarlyMap, 9), -1);
}

TEST(LookupValueId, OnlyMappedRowsHaveAMap) {
    EXPECT_EQ(TestRows[TextIndex].map, nullptr);
    EXPECT_EQ(TestRows[TestRowEnd].map, nullptr);
    // A row without a map can be looked up like any other, since a null map is a miss for every
    // key.
    EXPECT_EQ(LookupValueId(TestRows[HeadingIndex].map, 0), -1);
    EXPECT_EQ(LookupValueId(nullptr, 0), -1);
}

TEST(ResetValueIds, TakesEveryRowsValueAndLeavesTheTexts) {
    // The six ids mix zero and nonzero values, so a row left out of the reset would show.
    TestState state{{5, 0, 0, 77, 0, 2000}, "Etichetta"};
    ResetValueIds(state);
    for (int32_t valueId : state.valueIds)
        EXPECT_EQ(valueId, NoId);
    EXPECT_STREQ(state.label, "Etichetta");
}

// Every test starts from a state in which each row has a value. Ids of 0 keep the headings and the
// text row visible; only NoId would hide them.
class GetterTest : public ::testing::Test {
  protected:
    TestState state{};

    void SetUp() override {
        std::strcpy(state.label, "Etichetta");
        state.valueIds[MappedIndex] = 2708;
        state.valueIds[HeadingIndex] = 0;
        state.valueIds[TextIndex] = 0;
        state.valueIds[SelfLabelledIndex] = 3301;
        state.valueIds[TextHeadingIndex] = 0;
        state.valueIds[UnitZeroIndex] = 2000;
    }

    using Getter = int32_t (*)(const decltype(TestRows) &, const TestState &, int32_t, char *,
                               int32_t);

    // The result and the whole buffer afterwards, for a getter on a fresh
    // buffer of '#'.
    std::pair<int32_t, std::string> Call(Getter getter, int32_t row, int32_t size = 40) {
        // The buffer always has 40 bytes, whatever size the getter is told, and comes back whole.
        // A write beyond `size` therefore shows up as a missing '#'.
        std::string buffer(40, '#');
        return {getter(TestRows, state, row, buffer.data(), size), buffer};
    }
};

// A buffer of 40 bytes holding `text`, its zero and '#' after it.
std::string Written(const std::string &text) {
    // The '#' after the zero is part of the expectation: a catalogue text is copied with its
    // terminator and nothing more. The text must be shorter than 40 bytes.
    std::string buffer(40, '#');
    buffer.replace(0, text.size(), text);
    buffer[text.size()] = '\0';
    return buffer;
}
// `text` and zeros up to `size`, then '#' up to 40 bytes.
std::string ZeroFilled(const std::string &text, size_t size) {
    // Zeros go in first and the text over them, so the text must be shorter than `size` to leave a
    // terminator.
    std::string buffer(40, '#');
    buffer.replace(0, size, size, '\0');
    buffer.replace(0, text.size(), text);
    return buffer;
}
// Differs from an empty text, which has a zero in its first byte: a getter returning 0 may have
// done either, and the cases below tell them apart.
const std::string Untouched(40, '#');

TEST_F(GetterTest, ResultsFollowTheRowState) {
    struct Case {
        int32_t row;
        int32_t name, value, unit;
        std::string nameText, valueText, unitText; // the whole buffers afterwards
    };
    // Lengths leave out the zero, as in 24 for the name of the first row. A result of 0 comes with
    // an untouched buffer where the row has no such text, but with a written zero where id 0 is
    // loaded, as for the unit of UnitZeroIndex. The terminator alone gives the value -1.
    const Case cases[] = {
        {MappedIndex, 24, 14, 0, Written("Bilanciamento del bianco"), Written("Fluorescente H"),
         Untouched},
        {HeadingIndex, 9, 0, 0, Written("Parametri"), Written(""), Untouched},
        // A text row's value fills the rest of the buffer with zeros.
        {TextIndex, 9, 9, 2, Written("Obiettivo"), ZeroFilled("Etichetta", 40), Written("mm")},
        {SelfLabelledIndex, 0, 29, 0, Untouched, Written("Contrasto               Bassa"),
         Untouched},
        {TextHeadingIndex, 7, 0, 0, Written("Filmato"), Untouched, Untouched},
        {UnitZeroIndex, 16, 4, 0, Written("Lunghezza focale"), Written("Auto"), Written("")},
        {TestRowEnd, 0, -1, 0, Written(""), Untouched, Written("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Call(GetRowName, c.row), std::make_pair(c.name, c.nameText));
        EXPECT_EQ(Call(GetRowValue, c.row), std::make_pair(c.value, c.valueText));
        EXPECT_EQ(Call(GetRowUnit, c.row), std::make_pair(c.unit, c.unitText));
    }
}

TEST_F(GetterTest, RowsWithoutValueShowNothing) {
    // With NoId the name and the unit vanish along with the value, even for rows whose descriptor
    // names them.
    ResetValueIds(state);
    for (int32_t row = 0; row < TestRowEnd; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Call(GetRowName, row), std::make_pair(0, Untouched));
        EXPECT_EQ(Call(GetRowValue, row), std::make_pair(0, Untouched));
        EXPECT_EQ(Call(GetRowUnit, row), std::make_pair(0, Untouched));
    }
}

TEST_F(GetterTest, IndicesOutsideTheTableAnswerAsTheTerminatorWithoutWriting) {
    // The results equal those of the terminator, but the terminator writes an empty name and unit
    // while these indices leave the buffer alone. TestRowEnd + 1 is the first index past it.
    for (int32_t row : {-1, TestRowEnd + 1, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Call(GetRowName, row), std::make_pair(0, Untouched));
        EXPECT_EQ(Call(GetRowValue, row), std::make_pair(-1, Untouched));
        EXPECT_EQ(Call(GetRowUnit, row), std::make_pair(0, Untouched));
    }
}

TEST_F(GetterTest, NoBufferOrNoRoomWritesNothing) {
    for (int32_t size : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(size);
        for (int32_t row = 0; row < TestRowEnd; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            EXPECT_EQ(Call(GetRowName, row, size), std::make_pair(0, Untouched));
            EXPECT_EQ(Call(GetRowValue, row, size), std::make_pair(0, Untouched));
            EXPECT_EQ(Call(GetRowUnit, row, size), std::make_pair(0, Untouched));
        }
        // The end is reported even when there is no room, so a caller walking the rows can still
        // find it.
        EXPECT_EQ(Call(GetRowValue, TestRowEnd, size).first, -1);
    }
    // A null buffer counts as no room although the size says 40.
    for (int32_t row = 0; row < TestRowEnd; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row << " without buffer");
        EXPECT_EQ(GetRowName(TestRows, state, row, nullptr, 40), 0);
        EXPECT_EQ(GetRowValue(TestRows, state, row, nullptr, 40), 0);
        EXPECT_EQ(GetRowUnit(TestRows, state, row, nullptr, 40), 0);
    }
    // The terminator needs no buffer to answer -1.
    EXPECT_EQ(GetRowValue(TestRows, state, TestRowEnd, nullptr, 40), -1);
}

TEST_F(GetterTest, LongTextsAreCutAndTerminated) {
    // Catalogue text, mapped value and text row, each into 4 bytes.
    EXPECT_EQ(Call(GetRowName, MappedIndex, 4), std::make_pair(3, Written("Bil")));
    // Four bytes hold three characters and the zero, and the result is the length after the cut,
    // not the 14 of the full text.
    EXPECT_EQ(Call(GetRowValue, MappedIndex, 4), std::make_pair(3, Written("Flu")));
    EXPECT_EQ(Call(GetRowValue, TextIndex, 4), std::make_pair(3, Written("Eti")));
    // One byte has room for the zero alone: the result is 0, but the buffer is written.
    EXPECT_EQ(Call(GetRowValue, TextIndex, 1), std::make_pair(0, Written("")));
    EXPECT_EQ(Call(GetRowName, MappedIndex, 1), std::make_pair(0, Written("")));
}

TEST_F(GetterTest, TextRowCopyZeroFillsTheBufferUpToItsSize) {
    // Nine characters and six zeros make up the 15 bytes; the remaining 25 keep their '#'. Filling
    // must stop at the size passed in, not at the end of the real buffer.
    EXPECT_EQ(Call(GetRowValue, TextIndex, 15), std::make_pair(9, ZeroFilled("Etichetta", 15)));
}

TEST_F(GetterTest, TheStateDecidesWhatARowShows) {
    // The value ids here are all 0, which is not NoId, so the text row is shown without being set
    // up first.
    TestState other{};
    std::strcpy(other.label, "Altro");
    char text[16];
    EXPECT_EQ(GetRowValue(TestRows, other, TextIndex, text, sizeof text), 5);
    EXPECT_STREQ(text, "Altro");
    // The fixture's state still gives its own label, so nothing of the other state is kept in the
    // table.
    EXPECT_EQ(Call(GetRowValue, TextIndex).second, ZeroFilled("Etichetta", 40));
}

TEST(Getters, CutTextsKeepWholeCharacters) {
    // "Modalità scatto": the cut inside "à" drops the whole character.
    char text[16];
    std::memset(text, '#', sizeof text);
    // Size 9 leaves 8 bytes for text. In UTF-8 "Modalit" takes 7 and "à" needs two more, so its
    // first byte alone would fit and is dropped; with one byte per character "à" fits and the
    // length is 8.
    const int32_t length = GetCatalogueColumn(1000, 2000, text, 9);
    EXPECT_TRUE(length == 7 || length == 8) << length; // 7 in UTF-8, 8 in one byte per char
    EXPECT_EQ(text[length], '\0');
    // Only the first seven bytes are the same in both encodings.
    EXPECT_EQ(std::string(text, 7), "Modalit");
    // Everything after the zero is untouched: 8 bytes of '#' for length 7, and 7 for length 8.
    EXPECT_EQ(std::string(text + length + 1, sizeof text - length - 1),
              std::string(sizeof text - length - 1, '#'));
}

} // namespace
} // namespace kvx
