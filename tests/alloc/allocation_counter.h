// Counts the heap allocations made between StartCounting and StopCounting:
// malloc and its family, and through it operator new.
#pragma once

#include <cstddef>
#include <cstdlib>

namespace kvx::testing {

struct AllocationLog {
    static constexpr int Kept = 16;
    int allocations = 0;     // blocks obtained while counting
    int released = 0;        // of those, released again while counting
    size_t sizes[Kept] = {}; // sizes of the first Kept allocations
};

void StartCounting();
AllocationLog StopCounting();

// With LOCPATH set, glibc's newlocale keeps a block of its own a call
// (support/locpath_leaks.supp), so a named locale's blocks are not all
// released there.
inline bool NewlocaleKeepsABlock() { return std::getenv("LOCPATH") != nullptr; }

} // namespace kvx::testing
