// An in-memory PropSource that can fail any step of the reading protocol,
// counts what was called and can log each call. Shared by the tests, the
// benchmark and the fuzz targets.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "kvpropst.h"
#include "support/tagged_bytes.h"

namespace kvx::testing {

// The steps of reading one stream, in the order the library calls them;
// also the index of the call that fails at that step.
enum StreamStep : int { Open, TellStart, SeekEnd, TellEnd, SeekBack, Read, Close, Count };

inline constexpr int NoFailure = -1;

struct MemoryStream {
    Bytes owned; // the bytes, when the stream holds them itself
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;      // where the stream stands; Open leaves it
    int failAtCall = NoFailure; // index of the operation call that fails
    int calls = 0;
    int opens = 0;
    int closes = 0;
    int reads = 0;
    uint32_t deliverAtMost = UINT32_MAX;   // a short Read delivers no more
    std::optional<uint32_t> reportedCount; // what Read says it delivered
    std::string *log = nullptr;            // each call appended, when set
    std::string name;                      // prefix of this stream's log lines

    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes, std::string streamName = "")
        : owned(std::move(bytes)), data(owned.data()), size(static_cast<uint32_t>(owned.size())),
          name(std::move(streamName)) {}
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    PropSource Source();

    // Counts the call, with `arguments` of its arguments for the log; true
    // when it is the one to fail. Logging stays off the common path so the
    // benchmark's streams cost what an application's would.
    bool Fails(const char *call, int arguments = 0, int32_t first = 0, int32_t second = 0) {
        if (log != nullptr) [[unlikely]]
            Log(call, arguments, first, second);
        return calls++ == failAtCall;
    }

    [[gnu::noinline]] void Log(const char *call, int arguments, int32_t first, int32_t second) {
        log->append(name).append(call);
        if (arguments > 0)
            log->append("(").append(std::to_string(first));
        if (arguments > 1)
            log->append(",").append(std::to_string(second));
        log->append(arguments > 0 ? ") " : " ");
    }
};

inline int32_t KVX_CALL StreamOpen(void *context, int32_t mode, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    *error = s->Fails("Open", 1, mode) ? 1 : 0;
    if (*error == 0)
        ++s->opens;
    return 0;
}

inline int32_t KVX_CALL StreamClose(void *context, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    *error = s->Fails("Close") ? 1 : 0;
    ++s->closes;
    return 0;
}

// A failed Read leaves *count as asked, so that a caller trusting it reads
// bytes that never came.
inline int32_t KVX_CALL StreamRead(void *context, void *buffer, uint32_t *count, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    ++s->reads;
    if (s->Fails("Read", 1, static_cast<int32_t>(*count))) {
        *error = 1;
        return 0;
    }
    uint32_t left = s->position < s->size ? s->size - s->position : 0;
    uint32_t n = *count < left ? *count : left;
    if (n > s->deliverAtMost)
        n = s->deliverAtMost;
    if (n > 0)
        std::memcpy(buffer, s->data + s->position, n);
    s->position += n;
    *count = s->reportedCount.value_or(n);
    *error = 0;
    return 0;
}

inline int32_t KVX_CALL StreamSeek(void *context, int32_t origin, int32_t offset, int32_t *error) {
    auto *s = static_cast<MemoryStream *>(context);
    if (s->Fails("Seek", 2, origin, offset)) {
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
    *error = s->Fails("Tell") ? 1 : 0;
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
inline PropSource MemoryStream::Source() { return SourceFor(*this); }

// A stream that logs its calls into a log of its own, unless pointed at
// one shared by several streams.
struct LoggedStream : MemoryStream {
    std::string ownLog;

    explicit LoggedStream(Bytes bytes = {}, std::string streamName = "")
        : MemoryStream(std::move(bytes), std::move(streamName)) {
        log = &ownLog;
    }
};

} // namespace kvx::testing
