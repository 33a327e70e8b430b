// A tagged value the builder reads, and its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frame/record_bytes.h"
#include "imageprop/tagged_block.h"

namespace kvx {

// The payload of the entry found, inside its block.
struct TagPayload {
    const unsigned char *bytes = nullptr;
    uint32_t length = 0; // the entry's length; 0 = not found

    bool Found() const { return length != 0; }
    // Whether the payload covers these bytes.
    bool Holds(size_t offset, size_t width) const { return offset + width <= length; }
};

inline TagPayload FetchTag(const TagIndex &tags, uint16_t tag) {
    const TaggedEntry entry = FindEntry(tags, tag);
    return {entry.payload, entry.length};
}

// A field of the payload; nothing where the payload is too short for it.
inline std::optional<uint16_t> FieldU16(const TagPayload &payload, size_t offset) {
    if (!payload.Holds(offset, 2))
        return std::nullopt;
    return ReadU16(payload.bytes, offset);
}
inline std::optional<uint32_t> FieldU32(const TagPayload &payload, size_t offset) {
    if (!payload.Holds(offset, 4))
        return std::nullopt;
    return ReadU32(payload.bytes, offset);
}
inline std::optional<float> FieldF32(const TagPayload &payload, size_t offset) {
    if (!payload.Holds(offset, 4))
        return std::nullopt;
    return ReadF32(payload.bytes, offset);
}

} // namespace kvx
