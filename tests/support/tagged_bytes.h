// Little-endian bytes and tagged entries, written the way the camera lays
// out its property blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace kvx::testing {

using Bytes = std::vector<uint8_t>;

inline void AppendU16(Bytes &bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
inline void AppendU32(Bytes &bytes, uint32_t value) {
    AppendU16(bytes, static_cast<uint16_t>(value));
    AppendU16(bytes, static_cast<uint16_t>(value >> 16));
}

// Payload of little-endian 16-bit words.
inline Bytes Words(std::initializer_list<uint16_t> values) {
    Bytes bytes;
    for (uint16_t value : values)
        AppendU16(bytes, value);
    return bytes;
}
inline Bytes Dwords(std::initializer_list<uint32_t> values) {
    Bytes bytes;
    for (uint32_t value : values)
        AppendU32(bytes, value);
    return bytes;
}
// `prefix` bytes of zero, then the float.
inline Bytes FloatAt(size_t prefix, float value) {
    Bytes bytes(prefix, 0);
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(bytes, bits);
    return bytes;
}

// One entry: 16-bit tag, 32-bit length, payload. The length field need not
// match the payload.
inline void AppendEntry(Bytes &block, uint16_t tag, uint32_t length, const Bytes &payload) {
    AppendU16(block, tag);
    AppendU32(block, length);
    block.insert(block.end(), payload.begin(), payload.end());
}
inline void AppendEntry(Bytes &block, uint16_t tag, const Bytes &payload) {
    AppendEntry(block, tag, static_cast<uint32_t>(payload.size()), payload);
}

// Entries appended one after the other.
struct TaggedBytes {
    Bytes bytes;

    TaggedBytes &Add(uint16_t tag, const Bytes &payload) {
        AppendEntry(bytes, tag, payload);
        return *this;
    }
    TaggedBytes &AddWithLength(uint16_t tag, uint32_t length, const Bytes &payload) {
        AppendEntry(bytes, tag, length, payload);
        return *this;
    }
    TaggedBytes &Raw(const Bytes &raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
};

} // namespace kvx::testing
