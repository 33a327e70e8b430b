/*
 * Takes stream block buffers from the C heap through malloc and free.
 */
#include "imageprop/block_allocation.h"

#include <cstdlib>

namespace kvx {

void *AllocateBlock(size_t size) { return std::malloc(size); }

void ReleaseBlock(void *buffer) { std::free(buffer); }

} // namespace kvx
