// Fields of an entry's payload, read only where the payload holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "fields/record_bytes.h"
#include "imageprop/tagged_block.h"

namespace kvx {

// A field of the payload; nothing where the payload is too short for it.
inline std::optional<uint16_t> FieldU16(const TaggedEntry &entry, size_t offset) {
    if (!entry.Holds(offset, 2))
        return std::nullopt;
    return ReadU16(entry.payload, offset);
}
inline std::optional<uint32_t> FieldU32(const TaggedEntry &entry, size_t offset) {
    if (!entry.Holds(offset, 4))
        return std::nullopt;
    return ReadU32(entry.payload, offset);
}
inline std::optional<float> FieldF32(const TaggedEntry &entry, size_t offset) {
    if (!entry.Holds(offset, 4))
        return std::nullopt;
    return ReadF32(entry.payload, offset);
}

} // namespace kvx
