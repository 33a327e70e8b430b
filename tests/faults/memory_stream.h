// An in-memory PropSource that can fail any step of the reading protocol,
// and a writer of tagged entries. Shared by the fault tests, the benchmark
// and the fuzz targets.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "kvpropst.h"

namespace kvx::testing {

// The steps of reading one stream, in the order the library calls them.
enum class StreamStep : int {
    Open,
    TellStart,
    SeekEnd,
    TellEnd,
    SeekBack,
    Read,
    Close,
    Count,
};

inline constexpr int NoFailure = -1;

struct MemoryStream {
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
    int failAtCall = NoFailure; // index of the operation call that fails
    int calls = 0;
    int opens = 0;
    int closes = 0;
    int reads = 0;
    uint32_t deliverAtMost = UINT32_MAX; // a short Read delivers no more

    // The call with this index fails; every other succeeds.
    bool Fails() { return calls++ == failAtCall; }
};

inline int32_t KVX_CALL StreamOpen(void *context, int32_t, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    *error = s->Fails() ? 1 : 0;
    if (*error == 0) {
        ++s->opens;
        s->position = 0;
    }
    return 0;
}

inline int32_t KVX_CALL StreamClose(void *context, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    *error = s->Fails() ? 1 : 0;
    ++s->closes;
    return 0;
}

inline int32_t KVX_CALL StreamRead(void *context, void *buffer, uint32_t *count, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    ++s->reads;
    if (s->Fails()) {
        *error = 1;
        *count = 0;
        return 0;
    }
    uint32_t left = s->position < s->size ? s->size - s->position : 0;
    uint32_t n = *count < left ? *count : left;
    if (n > s->deliverAtMost)
        n = s->deliverAtMost;
    if (n > 0)
        std::memcpy(buffer, s->data + s->position, n);
    s->position += n;
    *count = n;
    *error = 0;
    return 0;
}

inline int32_t KVX_CALL StreamSeek(void *context, int32_t origin, int32_t offset, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    if (s->Fails()) {
        *error = 1;
        return 0;
    }
    const int64_t base = origin == KVX_SEEK_END ? s->size : 0;
    const int64_t target = base + offset;
    if (target < 0 || target > s->size) {
        *error = 2;
        return 0;
    }
    s->position = static_cast<uint32_t>(target);
    *error = 0;
    return 0;
}

inline uint32_t KVX_CALL StreamTell(void *context, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    *error = s->Fails() ? 1 : 0;
    return *error ? 0xDEADBEEFu : s->position;
}

inline PropSource SourceFor(MemoryStream &stream) {
    PropSource source{};
    source.Context = &stream;
    source.Open = StreamOpen;
    source.Close = StreamClose;
    source.Read = StreamRead;
    source.Seek = StreamSeek;
    source.Tell = StreamTell;
    return source;
}

// Appends one entry: 16-bit tag, 32-bit length, payload, little-endian.
inline void AppendEntry(std::vector<uint8_t> &block, uint16_t tag, const void *payload,
                        uint32_t length) {
    const uint8_t header[6] = {
        static_cast<uint8_t>(tag),          static_cast<uint8_t>(tag >> 8),
        static_cast<uint8_t>(length),       static_cast<uint8_t>(length >> 8),
        static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24),
    };
    block.insert(block.end(), header, header + 6);
    const auto *bytes = static_cast<const uint8_t *>(payload);
    block.insert(block.end(), bytes, bytes + length);
}

// Payload of little-endian 16-bit words.
inline std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

inline void AppendEntry(std::vector<uint8_t> &block, uint16_t tag,
                        const std::vector<uint8_t> &payload) {
    AppendEntry(block, tag, payload.data(), static_cast<uint32_t>(payload.size()));
}

// Stores a float little-endian at `offset` of a payload.
inline void PutFloat(std::vector<uint8_t> &payload, size_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (payload.size() < offset + 4)
        payload.resize(offset + 4);
    for (int i = 0; i < 4; ++i)
        payload[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(bits >> (8 * i));
}

} // namespace kvx::testing
