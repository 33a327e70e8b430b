#include "imageprop/tagged_block.h"

#include <cstring>

#include "frame/record_bytes.h"

namespace kvx {

namespace {

constexpr std::array<size_t, 4> SearchOrder{2, 3, 0, 1};
constexpr uint32_t EntryHeaderSize = 6;

struct Entry {
    uint16_t tag;
    const unsigned char *payload; // null = no entry here
    uint32_t length;
};

// The entry at `offset`, below the block's length; none where its header or
// payload would run past the block, which ends the block's entries.
Entry EntryAt(const TaggedBlock &block, uint32_t offset) {
    const uint32_t room = block.length - offset;
    if (room < EntryHeaderSize)
        return {0, nullptr, 0};
    const uint32_t length = ReadU32(block.data, offset + 2);
    if (length > room - EntryHeaderSize)
        return {0, nullptr, 0};
    return {ReadU16(block.data, offset), block.data + offset + EntryHeaderSize, length};
}

// The first well-formed entry with `tag` in one block, or no payload.
Entry FindInBlock(const TaggedBlock &block, uint16_t tag) {
    for (uint32_t offset = 0; offset < block.length;) {
        const Entry entry = EntryAt(block, offset);
        if (entry.payload == nullptr || entry.tag == tag)
            return entry;
        offset += EntryHeaderSize + entry.length;
    }
    return {0, nullptr, 0};
}

uint32_t CopyPayload(const unsigned char *payload, uint32_t length, void *destination,
                     size_t capacity) {
    if (destination != nullptr && length != 0)
        std::memcpy(destination, payload, length < capacity ? length : capacity);
    return length;
}

} // namespace

uint32_t FindTaggedEntry(const PropBlocks &blocks, uint16_t tag, void *destination,
                         size_t capacity) {
    for (size_t index : SearchOrder) {
        const TaggedBlock &block = blocks[index];
        if (block.data == nullptr || block.length == 0)
            continue;
        const Entry entry = FindInBlock(block, tag);
        if (entry.payload != nullptr)
            return CopyPayload(entry.payload, entry.length, destination, capacity);
    }
    return 0;
}

TagIndex IndexTags(const PropBlocks &blocks) {
    TagIndex index;
    index.blocks = blocks;
    for (size_t number : SearchOrder) {
        const TaggedBlock &block = blocks[number];
        if (block.data == nullptr)
            continue;
        for (uint32_t offset = 0; offset < block.length;) {
            const Entry entry = EntryAt(block, offset);
            if (entry.payload == nullptr)
                break;
            if (entry.tag < IndexedTagCount && index.entries[entry.tag].payload == nullptr)
                index.entries[entry.tag] = {entry.payload, entry.length};
            offset += EntryHeaderSize + entry.length;
        }
    }
    return index;
}

uint32_t FindIndexedEntry(const TagIndex &index, uint16_t tag, void *destination, size_t capacity) {
    if (tag >= IndexedTagCount)
        return FindTaggedEntry(index.blocks, tag, destination, capacity);
    const TagIndex::Entry &entry = index.entries[tag];
    return CopyPayload(entry.payload, entry.length, destination, capacity);
}

} // namespace kvx
