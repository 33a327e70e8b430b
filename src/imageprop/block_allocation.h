// Memory for the blocks read from property streams.
#pragma once

#include <cstddef>

namespace kvx {

// Allocates the buffer of one block; null when there is no memory. Tests
// replace it to make an allocation fail. Buffers go back through ReleaseBlock.
using BlockAllocator = void *(*)(size_t size);
extern BlockAllocator AllocateBlock;

void ReleaseBlock(void *buffer);

} // namespace kvx
