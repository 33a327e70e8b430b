// The block allocator of test programs that make allocations fail: linked
// in place of the library's own, it calls whatever the test installs.
#pragma once

#include <cstddef>

namespace kvx::testing {

using BlockAllocator = void *(*)(size_t size);

// std::malloc until a test installs another; buffers go back to free.
extern BlockAllocator blockAllocator;

} // namespace kvx::testing
