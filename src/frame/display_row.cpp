#include "frame/display_row.h"

#include <cstring>

#include "frame/display_text.h"

namespace kvx {

namespace {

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

int32_t LookupValueId(const ValueMap *map, int32_t key) {
    if (map == nullptr)
        return NoId;
    for (const ValueMap *entry = map; entry->id != 0; ++entry) {
        if (entry->value == key)
            return entry->id;
    }
    return NoId;
}

// The bytes LoadDisplayText stores are the text's length: catalogue texts
// hold no zero.
int32_t GetRowName(const StatedRow &row, char *text, int32_t size) {
    if (row.nameId == NoId || row.valueId == NoId || !CanWrite(text, size))
        return 0;
    return LoadDisplayText(row.nameId, text, size);
}

int32_t GetRowUnit(const StatedRow &row, char *text, int32_t size) {
    if (row.unitId == NoId || row.valueId == NoId || !CanWrite(text, size))
        return 0;
    return LoadDisplayText(row.unitId, text, size);
}

int32_t GetRowValue(const StatedRow &row, char *text, int32_t size) {
    switch (row.kind) {
    case RowKind::Mapped:
        if (row.valueId == NoId || !CanWrite(text, size))
            return 0;
        return LoadDisplayText(row.valueId, text, size);
    case RowKind::Text:
        if (row.valueId == NoId || row.text == nullptr || !CanWrite(text, size))
            return 0;
        return CopyRowText(row.text, text, size);
    case RowKind::End:
        break;
    }
    return -1;
}

} // namespace kvx
