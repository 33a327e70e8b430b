/*
 * Only allocation can be swapped; release stays std::free, so an installed allocator must return
 * malloc-family memory or null.
 */
#include "support/block_allocation_fake.h"

#include <cstdlib>

#include "imageprop/block_allocation.h"

namespace kvx {

namespace testing {
BlockAllocator blockAllocator = std::malloc;
} // namespace testing

void *AllocateBlock(size_t size) { return testing::blockAllocator(size); }

void ReleaseBlock(void *buffer) { std::free(buffer); }

} // namespace kvx
