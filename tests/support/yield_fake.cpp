#include "support/yield_fake.h"

#include <thread>

#include "platform/once.h"

namespace kvx {

namespace testing {
std::atomic<int> yieldCalls{0};
} // namespace testing

namespace platform {

void YieldToOtherThreads() {
    testing::yieldCalls.fetch_add(1);
    std::this_thread::yield();
}

} // namespace platform
} // namespace kvx
