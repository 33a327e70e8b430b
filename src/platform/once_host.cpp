#include "platform/once.h"

namespace kvx::platform {

// The module runs on one thread: no flag is ever waited for.
void YieldToOtherThreads() {}

} // namespace kvx::platform
