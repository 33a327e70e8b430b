#include "imageprop/tagged_block.h"

#include <cstring>

#include "frame/record_bytes.h"

namespace kvx {

namespace {

constexpr std::array<size_t, 4> SearchOrder{2, 3, 0, 1};
constexpr uint32_t EntryHeaderSize = 6;

struct Entry {
    const unsigned char *payload;
    uint32_t length;
};

// The first well-formed entry with `tag` in one block, or no payload.
Entry FindInBlock(const TaggedBlock &block, uint16_t tag) {
    uint32_t offset = 0;
    while (offset < block.length) {
        const uint32_t room = block.length - offset;
        if (room < EntryHeaderSize)
            break;
        const uint16_t entryTag = ReadU16(block.data, offset);
        const uint32_t length = ReadU32(block.data, offset + 2);
        if (length > room - EntryHeaderSize)
            break;
        if (entryTag == tag)
            return {block.data + offset + EntryHeaderSize, length};
        offset += EntryHeaderSize + length;
    }
    return {nullptr, 0};
}

} // namespace

uint32_t FindTaggedEntry(const PropBlocks &blocks, uint16_t tag, void *destination,
                         size_t capacity) {
    for (size_t index : SearchOrder) {
        const TaggedBlock &block = blocks[index];
        if (block.data == nullptr || block.length == 0)
            continue;
        const Entry entry = FindInBlock(block, tag);
        if (entry.payload == nullptr)
            continue;
        if (destination != nullptr && entry.length != 0)
            std::memcpy(destination, entry.payload,
                        entry.length < capacity ? entry.length : capacity);
        return entry.length;
    }
    return 0;
}

} // namespace kvx
