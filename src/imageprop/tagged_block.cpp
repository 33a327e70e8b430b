/*
 * Finds a tag by walking the blocks' entries in place, in SourceSearchOrder, and gives a pointer
 * into the block or copies the payload's leading bytes out.
 */
#include "imageprop/tagged_block.h"

#include <cstring>

#include "fields/record_bytes.h"

namespace kvx {

namespace {

// The first well-formed entry with `tag` in one block, or no payload.
TaggedEntry FindInBlock(const TaggedBlock &block, uint16_t tag) {
    const unsigned char *const end = block.data + block.length;
    // Each step moves on by header and payload: a length of 4 puts the next entry 10 bytes
    // further.
    for (BlockEntry entry = EntryAt(block.data, end); entry.payload != nullptr;
         entry = EntryAt(EntryEnd(entry), end)) {
        if (entry.tag == tag)
            return {entry.payload, entry.length};
    }
    return {};
}

} // namespace

TaggedEntry FindEntry(const PropBlocks &blocks, uint16_t tag) {
    for (size_t index : SourceSearchOrder) {
        const TaggedBlock &block = blocks[index];
        if (block.data == nullptr)
            continue;
        const TaggedEntry entry = FindInBlock(block, tag);
        // Tests the pointer, not the length, so an empty entry still hides later blocks.
        if (entry.payload != nullptr)
            return entry;
    }
    return {};
}

uint32_t FindTaggedEntry(const PropBlocks &blocks, uint16_t tag, void *destination,
                         size_t capacity) {
    const TaggedEntry entry = FindEntry(blocks, tag);
    if (destination != nullptr && entry.length != 0)
        std::memcpy(destination, entry.payload, entry.length < capacity ? entry.length : capacity);
    // The full length even when the copy was cut: 10 for a 10-byte payload with capacity 4.
    return entry.length;
}

} // namespace kvx
