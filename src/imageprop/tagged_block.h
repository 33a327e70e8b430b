// Tagged blocks read from property streams, and the search by tag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fields/record_bytes.h"

namespace kvx {

// A stream's entries follow each other without gaps: a 16-bit tag and a
// 32-bit payload length, little-endian, then the payload.
inline constexpr uint32_t EntryHeaderSize = 6;
inline constexpr uint32_t EntryLengthOffset = 2;

// The blocks of source1 to source4 (0 to 3) in the order a tag is looked
// up in them; the first entry with the tag wins, one of length 0 too.
inline constexpr std::array<size_t, 4> SourceSearchOrder{2, 3, 0, 1};

// One stream's bytes, its entries as above.
struct TaggedBlock {
    const unsigned char *data = nullptr;
    uint32_t length = 0;
};

// Blocks 1 to 4, read from source1 to source4.
using PropBlocks = std::array<TaggedBlock, 4>;

// An entry's payload inside its block.
struct TaggedEntry {
    const unsigned char *payload = nullptr; // null = no entry
    uint32_t length = 0;

    // Whether the payload covers these bytes.
    bool Holds(size_t offset, size_t width) const { return offset + width <= length; }
};

// The first entry with `tag`, searching blocks 3, 4, 1 and 2. Entries that
// would run past the end of their block end the search of that block.
TaggedEntry FindEntry(const PropBlocks &blocks, uint16_t tag);

// Length of the entry FindEntry finds; 0 when no block holds it. With a
// destination, copies at most `capacity` leading bytes of the payload there.
uint32_t FindTaggedEntry(const PropBlocks &blocks, uint16_t tag, void *destination,
                         size_t capacity);

// Tags below this are answered by a TagIndex without a walk; the builder
// reads no others.
inline constexpr uint16_t IndexedTagCount = 32;

// FindEntry's answer for every tag below IndexedTagCount, from one walk over
// the blocks: a call looks up some tags several times, and a walk per lookup
// cost far more than the rest of the call.
struct TagIndex {
    std::array<TaggedEntry, IndexedTagCount> first{};
    PropBlocks blocks{}; // searched for the other tags
};

// An entry of a block, in place.
struct BlockEntry {
    const unsigned char *payload; // null = no entry here
    uint32_t length;
    uint16_t tag;
};

// The entry at `at`, before `end`; none where its header or payload would
// run past `end`, which ends the block's entries.
inline BlockEntry EntryAt(const unsigned char *at, const unsigned char *end) {
    if (static_cast<size_t>(end - at) < EntryHeaderSize)
        return {};
    const unsigned char *payload = at + EntryHeaderSize;
    const uint32_t length = ReadU32(at, EntryLengthOffset);
    if (length > static_cast<size_t>(end - payload))
        return {};
    return {payload, length, ReadU16(at, 0)};
}

inline const unsigned char *EntryEnd(const BlockEntry &entry) {
    return entry.payload + entry.length;
}

// The index of `blocks`; it points into them, so they must outlive it.
// Inline, as the builder's steps that read it are (image_prop_rules.h).
inline TagIndex IndexTags(const PropBlocks &blocks) {
    TagIndex index;
    index.blocks = blocks;
    uint32_t seen = 0; // tags with an entry in `first`, kept out of memory
    static_assert(IndexedTagCount <= 32);
    for (size_t number : SourceSearchOrder) {
        const TaggedBlock &block = blocks[number];
        if (block.data == nullptr)
            continue;
        const unsigned char *const end = block.data + block.length;
        for (BlockEntry entry = EntryAt(block.data, end); entry.payload != nullptr;
             entry = EntryAt(EntryEnd(entry), end)) {
            if (entry.tag < IndexedTagCount && (seen >> entry.tag & 1) == 0) {
                seen |= 1u << entry.tag;
                index.first[entry.tag] = {entry.payload, entry.length};
            }
        }
    }
    return index;
}

// FindEntry on the index's blocks.
inline TaggedEntry FindEntry(const TagIndex &index, uint16_t tag) {
    return tag < IndexedTagCount ? index.first[tag] : FindEntry(index.blocks, tag);
}

} // namespace kvx
