#include "frame/display_row.h"

#include <cstring>

#include "frame/display_text.h"

namespace kvx {

namespace {

bool IsMappedKind(int32_t kind) { return kind == Mapped || kind == MappedAlt; }

// The row at `index`, or null where the index lies outside the table.
const DisplayRow *RowAt(std::span<const DisplayRow> table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size())
        return nullptr;
    return &table[static_cast<size_t>(index)];
}

bool CanWrite(const char *text, int32_t size) { return text != nullptr && size > 0; }

// Copies a library text like strncpy, zero-filling the rest of the buffer,
// but always leaves a terminated text. (CopyBoundedText would write the
// zero twice and test a size the getters have tested already.)
int32_t CopyRowText(const char *source, char *text, int32_t size) {
    const auto capacity = static_cast<size_t>(size);
    size_t length = strnlen(source, capacity - 1);
    std::memcpy(text, source, length);
    std::memset(text + length, 0, capacity - length);
    return static_cast<int32_t>(length);
}

} // namespace

int32_t LookupValueId(const DisplayRow &row, int32_t key) {
    if (!IsMappedKind(row.kind) || row.data == nullptr)
        return NoId;
    for (const auto *entry = static_cast<const ValueMap *>(row.data); entry->id != 0; ++entry) {
        if (entry->value == key)
            return entry->id;
    }
    return NoId;
}

void ResetValueIds(std::span<DisplayRow> table) {
    for (DisplayRow &row : table) {
        if (IsTerminator(row))
            return;
        row.valueId = NoId;
    }
}

// The bytes LoadDisplayText stores are the text's length: catalogue texts
// hold no zero.
int32_t GetRowName(std::span<const DisplayRow> table, int32_t index, char *text, int32_t size) {
    const DisplayRow *row = RowAt(table, index);
    if (row == nullptr || row->nameId == NoId || row->valueId == NoId || !CanWrite(text, size))
        return 0;
    return LoadDisplayText(row->nameId, text, size);
}

int32_t GetRowUnit(std::span<const DisplayRow> table, int32_t index, char *text, int32_t size) {
    const DisplayRow *row = RowAt(table, index);
    if (row == nullptr || row->unitId == NoId || row->valueId == NoId || !CanWrite(text, size))
        return 0;
    return LoadDisplayText(row->unitId, text, size);
}

int32_t GetRowValue(std::span<const DisplayRow> table, int32_t index, char *text, int32_t size) {
    const DisplayRow *row = RowAt(table, index);
    if (row == nullptr)
        return -1;
    if (IsMappedKind(row->kind)) {
        if (row->valueId == NoId || !CanWrite(text, size))
            return 0;
        return LoadDisplayText(row->valueId, text, size);
    }
    if (row->kind == Text) {
        if (row->valueId == NoId || row->data == nullptr || !CanWrite(text, size))
            return 0;
        return CopyRowText(static_cast<const char *>(row->data), text, size);
    }
    return -1;
}

} // namespace kvx
