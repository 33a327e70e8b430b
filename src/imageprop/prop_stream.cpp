#include "imageprop/prop_stream.h"

#include "imageprop/block_allocation.h"

namespace kvx {

namespace {

constexpr int32_t ReadOnlyMode = 1;

// Size of an open stream (position of its end), 0 on any failure. The
// position is put back where it stood.
uint32_t GetStreamSize(const PropSource &source) {
    int32_t error = 0;
    const uint32_t start = source.Tell(source.Context, &error);
    if (error != 0)
        return 0;
    source.Seek(source.Context, KVX_SEEK_END, 0, &error);
    if (error != 0)
        return 0;
    const uint32_t size = source.Tell(source.Context, &error);
    if (error != 0)
        return 0;
    // Restoring the position is best effort; the size is known already.
    source.Seek(source.Context, KVX_SEEK_SET, static_cast<int32_t>(start), &error);
    return size;
}

} // namespace

uint32_t ReadWholeStream(const PropSource &source, unsigned char *&buffer) {
    buffer = nullptr;
    int32_t error = 0;
    source.Open(source.Context, ReadOnlyMode, &error);
    if (error != 0)
        return 0;
    const uint32_t size = GetStreamSize(source);
    auto *data = size != 0 ? static_cast<unsigned char *>(AllocateBlock(size)) : nullptr;
    if (data == nullptr) {
        source.Close(source.Context, &error);
        return 0;
    }
    buffer = data;
    uint32_t count = size;
    source.Read(source.Context, data, &count, &error);
    if (error != 0) {
        ReleaseBlock(data);
        buffer = nullptr;
        source.Close(source.Context, &error);
        return 0;
    }
    source.Close(source.Context, &error);
    // A source that claims more than it was asked for delivered at most that.
    return count < size ? count : size;
}

} // namespace kvx
