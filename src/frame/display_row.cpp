#include "frame/display_row.h"

#include <cstring>

#include "frame/display_text.h"

namespace kvx {

namespace {

bool CanWrite(const char *text, int32_t size) { return text != nullptr && size > 0; }

// Copies a library text like strncpy, zero-filling the rest of the buffer,
// but always leaves a terminated text. (CopyBoundedText would write the
// zero twice and test a size the getters have tested already.)
int32_t CopyRowText(const char *source, TextCut cut, char *text, int32_t size) {
    const auto capacity = static_cast<size_t>(size);
    size_t length = strnlen(source, capacity);
    if (length == capacity) // too long for the buffer
        length = cut == TextCut::WholeCharacters
                     ? platform::WholeCharactersWithin(source, std::strlen(source), capacity - 1)
                     : capacity - 1;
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
int32_t GetCatalogueColumn(int32_t id, int32_t valueId, char *text, int32_t size) {
    if (id == NoId || valueId == NoId || !CanWrite(text, size))
        return 0;
    return LoadDisplayText(id, text, size);
}

int32_t GetTextValue(int32_t valueId, const char *rowText, TextCut cut, char *text, int32_t size) {
    if (valueId == NoId || rowText == nullptr || !CanWrite(text, size))
        return 0;
    return CopyRowText(rowText, cut, text, size);
}

WholeText ColumnText(const TextSource &texts, int32_t id, int32_t &shownId) {
    if (id == NoId || id == 0) {
        shownId = NoId;
        return NoText;
    }
    shownId = id;
    return DisplayText(texts, id);
}

WholeText TextOfRow(const char *text) { return {text, static_cast<int32_t>(std::strlen(text))}; }

} // namespace kvx
