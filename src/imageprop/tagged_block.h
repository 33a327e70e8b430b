// Tagged blocks read from property streams, and the search by tag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvx {

// Consecutive entries: 16-bit tag, 32-bit payload length, payload.
struct TaggedBlock {
    const unsigned char *data = nullptr;
    uint32_t length = 0;
};

// Blocks 1 to 4, read from source1 to source4.
using PropBlocks = std::array<TaggedBlock, 4>;

// Length of the first entry with `tag`, searching blocks 3, 4, 1 and 2;
// 0 when no block holds it. With a destination, copies at most `capacity`
// leading bytes of the payload there. Entries that would run past the end
// of their block end the search of that block.
uint32_t FindTaggedEntry(const PropBlocks &blocks, uint16_t tag, void *destination,
                         size_t capacity);

// Tags below this are answered by a TagIndex without a walk; the builder
// reads no others.
inline constexpr uint16_t IndexedTagCount = 32;

// What FindTaggedEntry finds for every tag below IndexedTagCount, from one
// walk over the blocks: a call looks up some tags several times, and a walk
// per lookup costs far more than the rest of the call.
struct TagIndex {
    struct Entry {
        const unsigned char *payload = nullptr; // null = no entry with this tag
        uint32_t length = 0;
    };
    std::array<Entry, IndexedTagCount> entries{};
    PropBlocks blocks{}; // searched for the other tags
};

// The index of `blocks`; it points into them, so they must outlive it.
TagIndex IndexTags(const PropBlocks &blocks);

// FindTaggedEntry on the blocks of `index`, answered from the index.
uint32_t FindIndexedEntry(const TagIndex &index, uint16_t tag, void *destination, size_t capacity);

} // namespace kvx
