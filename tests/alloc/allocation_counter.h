// Counts the heap allocations made between StartCounting and StopCounting:
// malloc and its family, and through it operator new.
#pragma once

#include <cstddef>

namespace kvx::testing {

struct AllocationLog {
    static constexpr int Kept = 16;
    int allocations = 0;     // blocks obtained while counting
    int released = 0;        // of those, released again while counting
    size_t sizes[Kept] = {}; // sizes of the first Kept allocations
};

void StartCounting();
AllocationLog StopCounting();

} // namespace kvx::testing
