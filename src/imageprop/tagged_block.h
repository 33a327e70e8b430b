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

} // namespace kvx
