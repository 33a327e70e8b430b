// Work done once: a thread that comes while another runs it waits until it
// is done, instead of running it again, and then sees what it wrote. The
// first run holds until the second thread is seen waiting (the double of
// the wait, support/yield_fake.cpp) or has run the work itself; a time
// limit keeps a fault from hanging the test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/once.h"
#include "support/yield_fake.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(20);

// Waits until `done` holds or the patience runs out; whether it held.
template <typename Condition> bool WaitFor(Condition done) {
    const Clock::time_point limit = Clock::now() + Patience;
    while (!done()) {
        if (Clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(Threads, OnceWorkRunsOnceWhileASecondThreadWaitsForIt) {
    kvx::platform::OnceFlag flag;
    std::atomic<int> runs{0};
    bool secondWaited = false;
    int written = 0; // no atomic: RunOnce alone publishes it
    const auto work = [&] {
        if (runs.fetch_add(1) == 0) {
            const auto arrived = [&] {
                return kvx::testing::yieldCalls.load() > 0 || runs.load() > 1;
            };
            secondWaited = WaitFor(arrived) && runs.load() == 1;
        }
        written = 42;
    };

    std::thread first([&] { kvx::platform::RunOnce(flag, work); });
    // Where the work never runs the first thread never returns: ending the
    // program fails the test sooner than a hang would.
    if (!WaitFor([&] { return runs.load() > 0; })) {
        ADD_FAILURE() << "the first thread never ran the work";
        std::abort();
    }
    int seen = 0;
    std::thread second([&] {
        kvx::platform::RunOnce(flag, work);
        seen = written;
    });
    first.join();
    second.join();

    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(secondWaited) << "the second thread did not wait while the work ran";
    EXPECT_EQ(seen, 42);
}

} // namespace
