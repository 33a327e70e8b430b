// A PropSource over bytes in the module's memory: the JavaScript side hands
// the builder its streams as bytes, not as callbacks.
#include <cstring>

#include "module_exports.h"

namespace {

KvxHostStream &StreamOf(void *context) { return *static_cast<KvxHostStream *>(context); }

// Mode 1 alone is accepted, with *error 0 and a return of 0; mode 0, say, gives *error 1 and
// returns -1. Opening does not rewind Position.
int32_t Open(void *, int32_t mode, int32_t *error) {
    *error = mode == 1 ? 0 : 1;
    return -*error;
}

int32_t Close(void *, int32_t *error) {
    *error = 0;
    return 0;
}

int32_t Read(void *context, void *buffer, uint32_t *count, int32_t *error) {
    KvxHostStream &stream = StreamOf(context);
    // Position stays at or below Size, since Read advances by at most `left` and Seek refuses a
    // larger target, so this unsigned difference cannot wrap. With Size 10, Position 8 and *count
    // 5, 2 bytes are given.
    const uint32_t left = stream.Size - stream.Position;
    const uint32_t given = *count < left ? *count : left;
    if (given != 0)
        std::memcpy(buffer, stream.Bytes + stream.Position, given);
    stream.Position += given;
    *count = given;
    *error = 0;
    return 0;
}

int32_t Seek(void *context, int32_t origin, int32_t offset, int32_t *error) {
    KvxHostStream &stream = StreamOf(context);
    const int64_t base = origin == KVX_SEEK_SET ? 0 : origin == KVX_SEEK_END ? stream.Size : -1;
    // Summed in 64 bits so that a negative offset does not wrap: Size 100 and offset -20 from the
    // end give 80.
    const int64_t target = base + offset;
    if (base < 0 || target < 0 || target > stream.Size) {
        *error = 1;
        return -1;
    }
    stream.Position = static_cast<uint32_t>(target);
    *error = 0;
    return 0;
}

uint32_t Tell(void *context, int32_t *error) {
    *error = 0;
    return StreamOf(context).Position;
}

} // namespace

extern "C" void KvxHostMemorySource(PropSource *source, KvxHostStream *stream, const uint8_t *bytes,
                                    uint32_t size) {
    *stream = {bytes, size, 0};
    *source = {stream, nullptr, Open, Close, Read, nullptr, Seek, Tell};
}
