// Memory for the blocks read from property streams. Test programs that
// make allocations fail link a definition of their own of both functions.
#pragma once

#include <cstddef>

namespace kvx {

// The buffer of one block; null when there is no memory. Buffers go back
// through ReleaseBlock.
void *AllocateBlock(size_t size);
void ReleaseBlock(void *buffer);

} // namespace kvx
