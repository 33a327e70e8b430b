// The wait of test programs that watch a thread wait on a once flag:
// linked in place of the library's YieldToOtherThreads, it counts the
// calls, then gives the processor away as the library's does.
#pragma once

#include <atomic>

namespace kvx::testing {

// Calls on every thread since the program started.
extern std::atomic<int> yieldCalls;

} // namespace kvx::testing
