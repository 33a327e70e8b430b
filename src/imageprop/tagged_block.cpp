#include "imageprop/tagged_block.h"

#include <cstring>

#include "fields/record_bytes.h"

namespace kvx {

namespace {

struct Entry {
    const unsigned char *payload; // null = no entry here
    uint32_t length;
    uint16_t tag;
};

// The entry at `at`, before `end`; none where its header or payload would
// run past `end`, which ends the block's entries.
Entry EntryAt(const unsigned char *at, const unsigned char *end) {
    if (static_cast<size_t>(end - at) < EntryHeaderSize)
        return {};
    const unsigned char *payload = at + EntryHeaderSize;
    const uint32_t length = ReadU32(at, EntryLengthOffset);
    if (length > static_cast<size_t>(end - payload))
        return {};
    return {payload, length, ReadU16(at, 0)};
}

const unsigned char *EndOf(const Entry &entry) { return entry.payload + entry.length; }

// The first well-formed entry with `tag` in one block, or no payload.
TaggedEntry FindInBlock(const TaggedBlock &block, uint16_t tag) {
    const unsigned char *const end = block.data + block.length;
    for (Entry entry = EntryAt(block.data, end); entry.payload != nullptr;
         entry = EntryAt(EndOf(entry), end)) {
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
    return entry.length;
}

TagIndex IndexTags(const PropBlocks &blocks) {
    TagIndex index;
    index.blocks = blocks;
    uint32_t seen = 0; // tags with an entry in `first`, kept out of memory
    static_assert(IndexedTagCount <= 32);
    for (size_t number : SourceSearchOrder) {
        const TaggedBlock &block = blocks[number];
        if (block.data == nullptr)
            continue;
        const unsigned char *const end = block.data + block.length;
        for (Entry entry = EntryAt(block.data, end); entry.payload != nullptr;
             entry = EntryAt(EndOf(entry), end)) {
            if (entry.tag < IndexedTagCount && (seen >> entry.tag & 1) == 0) {
                seen |= 1u << entry.tag;
                index.first[entry.tag] = {entry.payload, entry.length};
            }
        }
    }
    return index;
}

} // namespace kvx
