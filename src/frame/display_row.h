// Display tables: a constant descriptor for each row beside a plain state
// that the table's Set call writes, and the getters that read both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/display_text.h"
#include "frame/value_map.h"

namespace kvx {

inline constexpr int32_t NoId = -1;

enum class RowKind : uint8_t {
    Mapped, // a catalogue text chosen through the row's map
    Text,   // a text that the Set call keeps in the table's state
    End,    // the terminator
};

// A text row's text, in the state of its table.
template <typename State> using TextInState = const char *(*)(const State &);

// How a text row's value is cut to a caller's buffer: a text the Set call
// composed (numbers, dates, catalogue words) after a whole character of the
// system's encoding, a text copied from the record as the record's bytes.
enum class TextCut : uint8_t { Bytes, WholeCharacters };

// One row of a table whose state is a `State`: a struct with the value ids
// of the rows (`valueIds`) and the text buffers of its text rows.
template <typename State> struct RowDescriptor {
    int32_t nameId = 0;
    RowKind kind = RowKind::End;
    const ValueMap *map = nullptr;     // Mapped; none for a heading
    TextInState<State> text = nullptr; // Text; none for a heading
    int32_t unitId = 0;
    TextCut cut = TextCut::Bytes; // Text

    template <size_t N>
    static consteval RowDescriptor Mapped(int32_t nameId, const ValueMap (&map)[N],
                                          int32_t unitId = NoId) {
        return {nameId, RowKind::Mapped, CheckedMap(map), nullptr, unitId};
    }
    template <unsigned Bits>
    static consteval RowDescriptor Mapped(int32_t nameId, const BitPatternMap<Bits> &map,
                                          int32_t unitId = NoId) {
        return Mapped(nameId, map.entries, unitId);
    }
    // A text copied from the record; `Buffer` is the state's member that
    // holds the row's text.
    template <auto Buffer>
    static consteval RowDescriptor Text(int32_t nameId, int32_t unitId = NoId,
                                        TextCut cut = TextCut::Bytes) {
        return {nameId,  RowKind::Text,
                nullptr, [](const State &state) -> const char * { return state.*Buffer; },
                unitId,  cut};
    }
    // A text the Set call composes. Returned at once: clang 14 rejects a
    // consteval call that initialises a local of a consteval function.
    template <auto Buffer>
    static consteval RowDescriptor ComposedText(int32_t nameId, int32_t unitId = NoId) {
        return Text<Buffer>(nameId, unitId, TextCut::WholeCharacters);
    }
    // Two kinds of heading, because callers can tell them apart: once shown,
    // a mapped heading gives the empty catalogue text as its value, a text
    // heading leaves the caller's buffer as it was.
    static consteval RowDescriptor Heading(int32_t nameId) {
        return {nameId, RowKind::Mapped, nullptr, nullptr, NoId};
    }
    static consteval RowDescriptor TextHeading(int32_t nameId) {
        return {nameId, RowKind::Text, nullptr, nullptr, NoId};
    }
};

// A row written where its index in the public row enum says.
template <typename Index, typename State> struct PlacedRow {
    Index index;
    RowDescriptor<State> row;
};

// A table's compilation stops in a call of the function named for what is
// wrong with its rows: none of them is defined.
void RowIndexOutsideTheTable();
void RowPlacedTwice();
void RowMissing();

// The table of a state, each row at its index, every index below `End`
// given exactly once, and the terminator at `End`.
template <typename State, auto End, size_t N>
consteval std::array<RowDescriptor<State>, static_cast<size_t>(End) + 1>
PlaceRows(const PlacedRow<decltype(End), State> (&rows)[N]) {
    constexpr auto count = static_cast<size_t>(End);
    std::array<RowDescriptor<State>, count + 1> table{};
    std::array<bool, count> placed{};
    for (const PlacedRow<decltype(End), State> &placedRow : rows) {
        const auto index = static_cast<size_t>(placedRow.index);
        if (placedRow.index < 0 || index >= count) {
            RowIndexOutsideTheTable();
        } else if (placed[index]) {
            RowPlacedTwice();
        } else {
            placed[index] = true;
            table[index] = placedRow.row;
        }
    }
    for (bool isPlaced : placed) {
        if (!isPlaced)
            RowMissing();
    }
    table[count] = {0, RowKind::End, nullptr, nullptr, 0};
    return table;
}

// Catalogue id for key in the map, or -1; no map (a heading) has no id.
int32_t LookupValueId(const ValueMap *map, int32_t key);

// Every row loses its value.
template <typename State> void ResetValueIds(State &state) {
    for (int32_t &valueId : state.valueIds)
        valueId = NoId;
}

// Row `row` shows: a heading, or a text row whose text the state holds.
template <typename State> void ShowRow(State &state, size_t row) { state.valueIds[row] = 0; }

// Mapped row `row` takes the id of `key` in its map.
template <typename State, size_t N>
void SetMappedRow(const std::array<RowDescriptor<State>, N> &rows, State &state, size_t row,
                  int32_t key) {
    state.valueIds[row] = LookupValueId(rows[row].map, key);
}

// The texts of one column of a row, for the getters below: the row's id
// (name or unit) or value, and the value id its state gives it.
int32_t GetCatalogueColumn(int32_t id, int32_t valueId, char *text, int32_t size);
int32_t GetTextValue(int32_t valueId, const char *rowText, TextCut cut, char *text, int32_t size);

// A text row's text: its buffers always hold a zero.
WholeText TextOfRow(const char *text);

// The value id of row `index` in `state`: the terminator has none of its
// own and answers as a row with a value.
template <typename State> int32_t ValueIdAt(const State &state, size_t index) {
    return index < std::size(state.valueIds) ? state.valueIds[index] : 0;
}

// The getters of a table. An index outside the table answers as the
// terminator's value getter does, and the name and unit getters write
// nothing for it.
// A row's name or unit, the column its descriptor's `id` names.
template <typename State, size_t N>
int32_t GetRowColumn(const std::array<RowDescriptor<State>, N> &rows, const State &state,
                     int32_t index, int32_t RowDescriptor<State>::*id, char *text, int32_t size) {
    const auto at = static_cast<size_t>(index);
    if (index < 0 || at >= N)
        return 0;
    return GetCatalogueColumn(rows[at].*id, ValueIdAt(state, at), text, size);
}

template <typename State, size_t N>
int32_t GetRowName(const std::array<RowDescriptor<State>, N> &rows, const State &state,
                   int32_t index, char *text, int32_t size) {
    return GetRowColumn(rows, state, index, &RowDescriptor<State>::nameId, text, size);
}

template <typename State, size_t N>
int32_t GetRowUnit(const std::array<RowDescriptor<State>, N> &rows, const State &state,
                   int32_t index, char *text, int32_t size) {
    return GetRowColumn(rows, state, index, &RowDescriptor<State>::unitId, text, size);
}

template <typename State, size_t N>
int32_t GetRowValue(const std::array<RowDescriptor<State>, N> &rows, const State &state,
                    int32_t index, char *text, int32_t size) {
    const auto at = static_cast<size_t>(index);
    if (index < 0 || at >= N)
        return -1;
    const RowDescriptor<State> &row = rows[at];
    switch (row.kind) {
    case RowKind::Mapped:
        // A mapped heading's value id 0 gives the empty catalogue text.
        return GetCatalogueColumn(ValueIdAt(state, at), ValueIdAt(state, at), text, size);
    case RowKind::Text:
        return GetTextValue(ValueIdAt(state, at), row.text != nullptr ? row.text(state) : nullptr,
                            row.cut, text, size);
    case RowKind::End:
        break;
    }
    return -1;
}

// A row's three texts whole, with their catalogue ids, as a session hands
// them out: what the getters above give 0 for is the empty text and id -1;
// a text row's value, a text the Set call wrote, has id 0.
struct WholeRow {
    int32_t nameId, valueId, unitId;
    WholeText name, value, unit;
};

inline constexpr WholeText NoText{"", 0};

// The id and text of a name or unit column; ids 0 and -1 have no text.
WholeText ColumnText(const TextSource &texts, int32_t id, int32_t &shownId);

template <typename State, size_t N>
WholeRow RowTexts(const std::array<RowDescriptor<State>, N> &rows, const State &state, size_t index,
                  const TextSource &texts) {
    WholeRow whole{NoId, NoId, NoId, NoText, NoText, NoText};
    const RowDescriptor<State> &row = rows[index];
    const int32_t valueId = ValueIdAt(state, index);
    if (row.kind == RowKind::End || valueId == NoId)
        return whole;
    whole.name = ColumnText(texts, row.nameId, whole.nameId);
    whole.unit = ColumnText(texts, row.unitId, whole.unitId);
    if (row.kind == RowKind::Mapped) {
        whole.value = ColumnText(texts, valueId, whole.valueId);
    } else if (row.text != nullptr) {
        whole.valueId = 0;
        whole.value = TextOfRow(row.text(state));
    }
    return whole;
}

} // namespace kvx
