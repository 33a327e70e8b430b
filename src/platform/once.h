// Work done once, on whichever thread first needs it, and published to the
// others: the library links the C runtime alone, so neither std::call_once
// nor a guarded static serves.
#pragma once

#include <atomic>
#include <cstdint>

namespace kvx::platform {

// Zero-initialised, so that a flag in static storage needs no constructor.
struct OnceFlag {
    std::atomic<uint8_t> state{0}; // 0 not run, 1 running, 2 done
};

// Gives the processor to another thread while one waits for a flag.
void YieldToOtherThreads();

// Runs `work` if no thread has run it for `flag`; a thread that comes while
// another runs it waits until it is done. What `work` wrote is seen by
// every thread that returns from RunOnce.
template <typename Work> void RunOnce(OnceFlag &flag, Work &&work) {
    if (flag.state.load(std::memory_order_acquire) == 2)
        return;
    uint8_t expected = 0;
    if (flag.state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
        work();
        flag.state.store(2, std::memory_order_release);
        return;
    }
    while (flag.state.load(std::memory_order_acquire) != 2)
        YieldToOtherThreads();
}

} // namespace kvx::platform
