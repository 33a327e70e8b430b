// A tagged value fetched into a holder of the caller, and its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "frame/record_bytes.h"
#include "imageprop/tagged_block.h"

namespace kvx {

// Room for the leading bytes of every payload that the builder reads.
inline constexpr size_t TagHolderSize = 32;

struct TagPayload {
    uint32_t length = 0; // the entry's length; 0 = not found
    unsigned char bytes[TagHolderSize] = {};

    bool Found() const { return length != 0; }
    // Whether the payload, as far as it was fetched, covers these bytes.
    bool Holds(size_t offset, size_t width) const {
        const size_t fetched = length < TagHolderSize ? length : TagHolderSize;
        return offset + width <= fetched;
    }
};

inline TagPayload FetchTag(const TagIndex &tags, uint16_t tag) {
    TagPayload payload;
    payload.length = FindIndexedEntry(tags, tag, payload.bytes, sizeof payload.bytes);
    return payload;
}

inline uint32_t TagLength(const TagIndex &tags, uint16_t tag) {
    return FindIndexedEntry(tags, tag, nullptr, 0);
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
