// Lookup, reset and the three getters on small tables of the tests' own.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "frame/display_row.h"

namespace kvx {
namespace {

constexpr ValueMap ColourMap[] = {{0, 2000}, {7, 2708}, {14, 2708}, {-5, 3301}, {0, 0}};
// Maps that MappedRow refuses, ended before their last entry: rows over them
// are built by hand. The entry after the end is never compared.
constexpr ValueMap EmptyMap[] = {{42, 0}, {1, 2000}, {0, 0}};
constexpr ValueMap EndsEarlyMap[] = {{1, 2001}, {9, 0}, {9, 2009}, {0, 0}};

constexpr DisplayRow RowOver(const ValueMap *map) { return {1000, Mapped, 0, map, NoId}; }

// The check MappedRow makes of every map when a table is compiled.
constexpr ValueMap WithoutEnd[] = {{0, 2000}, {7, 2708}};
constexpr ValueMap ZeroIdInside[] = {{0, 2000}, {7, 0}, {14, 2708}, {0, 0}};
constexpr ValueMap KeyTwice[] = {{0, 2000}, {7, 2708}, {0, 2001}, {0, 0}};
constexpr ValueMap IdWithoutText[] = {{0, 2000}, {7, 2709}, {0, 0}};
constexpr ValueMap NoIdAsText[] = {{0, NoId}, {0, 0}};
constexpr ValueMap OnlyTheEnd[] = {{0, 0}};

TEST(FindMapFault, NamesWhatKeepsAMapFromATable) {
    struct Case {
        const char *label;
        MapFault fault;
        MapFault expected;
    };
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

TEST(PatternMap, KeysEveryPatternInTurnAndEnds) {
    static constexpr BitPatternMap<2> map = PatternMap<2>({5502, 5501, 5503, 5504});
    const ValueMap expected[] = {{0, 5502}, {1, 5501}, {2, 5503}, {3, 5504}, {0, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map.entries[i].value, expected[i].value);
        EXPECT_EQ(map.entries[i].id, expected[i].id);
    }
    EXPECT_EQ(LookupValueId(MappedRow(1062, map), 3), 5504);
    EXPECT_EQ(LookupValueId(MappedRow(1062, map), 4), NoId);
}

TEST(LookupValueId, FindsFirstMatchAndMissesOutsideTheMap) {
    const DisplayRow row = MappedRow(1000, ColourMap);
    struct Case {
        int32_t key;
        int32_t id;
    };
    for (const Case c : {Case{0, 2000}, Case{7, 2708}, Case{14, 2708}, Case{-5, 3301}, Case{1, -1},
                         Case{65536, -1}, Case{-1, -1}}) {
        EXPECT_EQ(LookupValueId(row, c.key), c.id) << "key " << c.key;
    }
}

TEST(LookupValueId, StopsAtTheEndingEntry) {
    EXPECT_EQ(LookupValueId(RowOver(EmptyMap), 42), -1);
    EXPECT_EQ(LookupValueId(RowOver(EmptyMap), 1), -1);
    EXPECT_EQ(LookupValueId(RowOver(EndsEarlyMap), 1), 2001);
    EXPECT_EQ(LookupValueId(RowOver(EndsEarlyMap), 9), -1);
}

TEST(LookupValueId, OnlyMappedKindsHaveAMap) {
    const DisplayRow alt{1000, MappedAlt, 0, ColourMap, -1};
    EXPECT_EQ(LookupValueId(alt, 7), 2708);
    const DisplayRow text{1000, Text, 0, ColourMap, -1};
    EXPECT_EQ(LookupValueId(text, 7), -1);
    EXPECT_EQ(LookupValueId(TerminatorRow, 0), -1);
    EXPECT_EQ(LookupValueId(HeadingRow(1016), 0), -1);
}

TEST(ResetValueIds, ClearsEveryRowBeforeTheTerminatorOnly) {
    std::array<DisplayRow, 5> table = {
        MappedRow(1000, ColourMap),
        DisplayRow{0, Mapped, 5, ColourMap, -1},  // nameId 0 alone does not end a table
        DisplayRow{1001, RowEnd, 5, nullptr, -1}, // nor does kind 0 alone
        TerminatorRow,
        MappedRow(1002, ColourMap),
    };
    table[4].valueId = 77;
    ResetValueIds(table);
    EXPECT_EQ(table[0].valueId, -1);
    EXPECT_EQ(table[1].valueId, -1);
    EXPECT_EQ(table[2].valueId, -1);
    EXPECT_EQ(table[3].valueId, 0);
    EXPECT_EQ(table[4].valueId, 77);
}

class GetterTest : public ::testing::Test {
  protected:
    char label[32] = "Etichetta";
    std::array<DisplayRow, 8> table = {
        MappedRow(1008, ColourMap),               // 0: mapped
        HeadingRow(1016),                         // 1: heading
        TextRow(1009, label, 5701),               // 2: text with unit
        DisplayRow{-1, Mapped, 0, ColourMap, -1}, // 3: self-labelled value
        DisplayRow{1057, Text, 0, nullptr, -1},   // 4: text row without buffer
        MappedRow(1010, ColourMap, 0),            // 5: unit id 0
        DisplayRow{1011, 9, 0, nullptr, 5701},    // 6: unknown kind
        TerminatorRow,                            // 7
    };

    void SetUp() override {
        table[0].valueId = 2708;
        table[1].valueId = 0;
        table[2].valueId = 0;
        table[3].valueId = 3301;
        table[4].valueId = 0;
        table[5].valueId = 2000;
        table[6].valueId = 0;
    }

    // Result and the buffer afterwards, for a getter on a fresh '#' buffer.
    template <typename Getter>
    std::pair<int32_t, std::string> Call(Getter getter, int32_t row, int32_t size = 40) {
        std::string buffer(40, '#');
        int32_t result = getter(table, row, buffer.data(), size);
        return {result,
                buffer.substr(0, buffer.find('\0') == std::string::npos ? 40 : buffer.find('\0'))};
    }
};

TEST_F(GetterTest, ResultsFollowTheRowState) {
    struct Case {
        int32_t row;
        int32_t name, value, unit;
        const char *nameText, *valueText, *unitText; // buffer contents; "#" = untouched
    };
    const Case cases[] = {
        {0, 24, 14, 0, "Bilanciamento del bianco", "Fluorescente H", "#"},
        {1, 9, 0, 0, "Parametri", "", "#"},
        {2, 9, 9, 2, "Obiettivo", "Etichetta", "mm"},
        {3, 0, 29, 0, "#", "Contrasto               Bassa", "#"},
        {4, 7, 0, 0, "Filmato", "#", "#"},
        {5, 16, 4, 0, "Lunghezza focale", "Auto", ""},
        {6, 5, -1, 2, "Flash", "#", "mm"},
        {7, 0, -1, 0, "", "#", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        auto [name, nameText] = Call(GetRowName, c.row);
        auto [value, valueText] = Call(GetRowValue, c.row);
        auto [unit, unitText] = Call(GetRowUnit, c.row);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(nameText.substr(0, std::strlen(c.nameText)), c.nameText);
        EXPECT_EQ(valueText.substr(0, std::strlen(c.valueText)), c.valueText);
        EXPECT_EQ(unitText.substr(0, std::strlen(c.unitText)), c.unitText);
        if (std::strcmp(c.valueText, "#") == 0) {
            EXPECT_EQ(valueText, std::string(40, '#'));
        }
    }
}

TEST_F(GetterTest, RowsWithoutValueShowNothing) {
    ResetValueIds(table);
    for (int32_t row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Call(GetRowName, row), std::make_pair(0, std::string(40, '#')));
        EXPECT_EQ(Call(GetRowUnit, row), std::make_pair(0, std::string(40, '#')));
        if (row != 6) {
            EXPECT_EQ(Call(GetRowValue, row), std::make_pair(0, std::string(40, '#')));
        }
    }
}

TEST_F(GetterTest, IndicesOutsideTheTableAnswerAsTheTerminator) {
    for (int32_t row : {-1, 8, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Call(GetRowName, row), std::make_pair(0, std::string(40, '#')));
        EXPECT_EQ(Call(GetRowValue, row), std::make_pair(-1, std::string(40, '#')));
        EXPECT_EQ(Call(GetRowUnit, row), std::make_pair(0, std::string(40, '#')));
    }
}

TEST_F(GetterTest, NoBufferOrNoRoomWritesNothing) {
    for (int32_t size : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(size);
        for (int32_t row = 0; row < 6; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            EXPECT_EQ(Call(GetRowName, row, size).first, 0);
            EXPECT_EQ(Call(GetRowValue, row, size), std::make_pair(0, std::string(40, '#')));
            EXPECT_EQ(Call(GetRowUnit, row, size).first, 0);
        }
        EXPECT_EQ(Call(GetRowValue, 7, size).first, -1);
        EXPECT_EQ(Call(GetRowValue, 6, size).first, -1);
    }
    for (int32_t row = 0; row < 6; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row << " without buffer");
        EXPECT_EQ(GetRowName(table, row, nullptr, 40), 0);
        EXPECT_EQ(GetRowValue(table, row, nullptr, 40), 0);
        EXPECT_EQ(GetRowUnit(table, row, nullptr, 40), 0);
    }
    EXPECT_EQ(GetRowValue(table, 7, nullptr, 40), -1);
}

TEST_F(GetterTest, LongTextsAreCutAndTerminated) {
    // Catalogue text, mapped value and text row, each into 4 bytes.
    EXPECT_EQ(Call(GetRowName, 0, 4), std::make_pair(3, std::string("Bil")));
    EXPECT_EQ(Call(GetRowValue, 0, 4), std::make_pair(3, std::string("Flu")));
    EXPECT_EQ(Call(GetRowValue, 2, 4), std::make_pair(3, std::string("Eti")));
    EXPECT_EQ(Call(GetRowValue, 2, 1), std::make_pair(0, std::string("")));
    EXPECT_EQ(Call(GetRowName, 0, 1), std::make_pair(0, std::string("")));
}

TEST_F(GetterTest, TextRowCopyZeroFillsTheBuffer) {
    std::string buffer(20, '#');
    EXPECT_EQ(GetRowValue(table, 2, buffer.data(), 15), 9);
    EXPECT_EQ(buffer, std::string("Etichetta") + std::string(6, '\0') + std::string(5, '#'));
}

TEST(Getters, CutTextsKeepWholeCharacters) {
    // "Modalità scatto": the cut inside "à" drops the whole character.
    const std::array<DisplayRow, 2> table = {DisplayRow{1000, Mapped, 2000, ColourMap, -1},
                                             TerminatorRow};
    char text[16];
    std::memset(text, '#', sizeof text);
    const int32_t length = GetRowName(table, 0, text, 9);
    EXPECT_TRUE(length == 7 || length == 8) << length; // 7 in UTF-8, 8 in one byte per char
    EXPECT_EQ(text[length], '\0');
    EXPECT_EQ(std::string(text, 7), "Modalit");
}

} // namespace
} // namespace kvx
