#include "imageprop/block_allocation.h"

#include <cstdlib>

namespace kvx {

namespace {
void *AllocateWithMalloc(size_t size) { return std::malloc(size); }
} // namespace

BlockAllocator AllocateBlock = AllocateWithMalloc;

void ReleaseBlock(void *buffer) { std::free(buffer); }

} // namespace kvx
