// Little-endian reads from caller records and payloads, at any alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kvx {

// The caller must make sure that offset + 2 bytes lie within the data, as no length is known here.
inline uint16_t ReadU16(const void *base, size_t offset) {
    const auto *p = static_cast<const unsigned char *>(base) + offset;
    // Bytes 34 12 give 0x1234 on any host.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32(const void *base, size_t offset) {
    const auto *p = static_cast<const unsigned char *>(base) + offset;
    // Each byte is widened before its shift: 0x80 << 24 would overflow an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t ReadI32(const void *base, size_t offset) {
    // Bytes FF FF FF FF give -1.
    return static_cast<int32_t>(ReadU32(base, offset));
}

inline float ReadF32(const void *base, size_t offset) {
    uint32_t bits = ReadU32(base, offset);
    float value;
    // Copies the bit pattern without converting it: 0x3F800000 becomes 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline uint8_t ReadU8(const void *base, size_t offset) {
    return static_cast<const unsigned char *>(base)[offset];
}

} // namespace kvx
