// Display rows and the operations shared by both tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "frame/value_map.h"

namespace kvx {

enum RowKind : int32_t {
    RowEnd = 0,    // only in the terminator
    MappedAlt = 1, // treated exactly as Mapped
    Mapped = 2,    // value text chosen through a ValueMap
    Text = 3,      // value text kept by the library
};

inline constexpr int32_t NoId = -1;

struct DisplayRow {
    int32_t nameId;
    int32_t kind;
    int32_t valueId;
    const void *data; // Mapped: const ValueMap*; Text: zero-terminated text
    int32_t unitId;
};

// Row builders so that the tables read like their documentation.
template <size_t N>
consteval DisplayRow MappedRow(int32_t nameId, const ValueMap (&map)[N], int32_t unitId = NoId) {
    return {nameId, Mapped, 0, CheckedMap(map), unitId};
}
template <unsigned Bits>
consteval DisplayRow MappedRow(int32_t nameId, const BitPatternMap<Bits> &map,
                               int32_t unitId = NoId) {
    return MappedRow(nameId, map.entries, unitId);
}
constexpr DisplayRow TextRow(int32_t nameId, const char *text, int32_t unitId = NoId) {
    return {nameId, Text, 0, text, unitId};
}
// Two kinds of heading, because callers can tell them apart: once shown, a
// mapped heading (no map) stores the empty catalogue text as its value, a
// text heading (no text) leaves the caller's buffer as it was.
constexpr DisplayRow HeadingRow(int32_t nameId) { return {nameId, Mapped, 0, nullptr, NoId}; }
constexpr DisplayRow TextHeadingRow(int32_t nameId) { return TextRow(nameId, nullptr); }
inline constexpr DisplayRow TerminatorRow{0, RowEnd, 0, nullptr, 0};

constexpr bool IsTerminator(const DisplayRow &row) { return row.nameId == 0 && row.kind == RowEnd; }

// Catalogue id for key in the row's map, or -1.
int32_t LookupValueId(const DisplayRow &row, int32_t key);

// Every row before the terminator loses its value.
void ResetValueIds(std::span<DisplayRow> table);

// The row at `row` takes the id of `key` in its own map.
inline void SetMappedValue(std::span<DisplayRow> table, int32_t row, int32_t key) {
    table[static_cast<size_t>(row)].valueId = LookupValueId(table[static_cast<size_t>(row)], key);
}
// The row at `row` shows its text or heading.
inline void ShowRow(std::span<DisplayRow> table, int32_t row) {
    table[static_cast<size_t>(row)].valueId = 0;
}

// Getters over one table. `table` spans the rows and the terminator; any
// index outside it answers as the terminator does.
int32_t GetRowName(std::span<const DisplayRow> table, int32_t row, char *text, int32_t size);
int32_t GetRowValue(std::span<const DisplayRow> table, int32_t row, char *text, int32_t size);
int32_t GetRowUnit(std::span<const DisplayRow> table, int32_t row, char *text, int32_t size);

} // namespace kvx
