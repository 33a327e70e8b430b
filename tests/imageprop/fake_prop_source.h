// A property stream over bytes in memory that records the operations called
// on it and can fail any one of them; and builders for tagged blocks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "kvpropst.h"

namespace kvx_test {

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

// Entries appended one after the other.
struct TaggedBytes {
    Bytes bytes;

    TaggedBytes &Add(uint16_t tag, const Bytes &payload) {
        return AddWithLength(tag, static_cast<uint32_t>(payload.size()), payload);
    }
    // An entry whose length field need not match its payload.
    TaggedBytes &AddWithLength(uint16_t tag, uint32_t length, const Bytes &payload) {
        AppendU16(bytes, tag);
        AppendU32(bytes, length);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return *this;
    }
    TaggedBytes &Raw(const Bytes &raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
};

// Stream operations in the order the library calls them on one stream.
enum StreamCall { OpenCall, TellCall, SeekEndCall, TellEndCall, SeekBackCall, ReadCall, CloseCall };

struct FakeStream {
    Bytes data;
    uint32_t position = 0;
    int failCall = -1;                     // index of the call that fails
    std::optional<uint32_t> reportedCount; // what Read says it delivered
    std::string name;                      // prefix of this stream's log lines
    std::string *log = &ownLog;            // may be shared by several streams
    std::string ownLog;
    int calls = 0;

    explicit FakeStream(Bytes bytes = {}, std::string streamName = "")
        : data(std::move(bytes)), name(std::move(streamName)) {}
    FakeStream(const FakeStream &) = delete;
    FakeStream &operator=(const FakeStream &) = delete;

    PropSource Source() {
        PropSource source{};
        source.Context = this;
        source.Open = &Open;
        source.Close = &Close;
        source.Read = &Read;
        source.Seek = &Seek;
        source.Tell = &Tell;
        return source;
    }

  private:
    static FakeStream &Of(void *context) { return *static_cast<FakeStream *>(context); }

    // Records the call; true when it is the one to fail.
    bool Record(const std::string &call, int32_t *error) {
        *log += name + call + " ";
        const bool fail = calls++ == failCall;
        *error = fail ? 1 : 0;
        return fail;
    }

    static int32_t KVX_CALL Open(void *context, int32_t mode, int32_t *error) {
        Of(context).Record("Open(" + std::to_string(mode) + ")", error);
        return 0;
    }
    static int32_t KVX_CALL Close(void *context, int32_t *error) {
        Of(context).Record("Close", error);
        return 0;
    }
    static uint32_t KVX_CALL Tell(void *context, int32_t *error) {
        FakeStream &self = Of(context);
        if (self.Record("Tell", error))
            return 0xDEAD;
        return self.position;
    }
    static int32_t KVX_CALL Seek(void *context, int32_t origin, int32_t offset, int32_t *error) {
        FakeStream &self = Of(context);
        if (self.Record("Seek(" + std::to_string(origin) + "," + std::to_string(offset) + ")",
                        error))
            return 0;
        const auto base = origin == KVX_SEEK_END ? static_cast<int64_t>(self.data.size()) : 0;
        self.position = static_cast<uint32_t>(base + offset);
        return 0;
    }
    static int32_t KVX_CALL Read(void *context, void *buffer, uint32_t *count, int32_t *error) {
        FakeStream &self = Of(context);
        if (self.Record("Read(" + std::to_string(*count) + ")", error))
            return 0;
        const size_t left = self.position < self.data.size() ? self.data.size() - self.position : 0;
        const size_t n = std::min<size_t>(*count, left);
        if (n != 0)
            std::memcpy(buffer, self.data.data() + self.position, n);
        self.position += static_cast<uint32_t>(n);
        *count = self.reportedCount.value_or(static_cast<uint32_t>(n));
        return 0;
    }
};

} // namespace kvx_test
