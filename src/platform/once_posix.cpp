/*
 * Lets RunOnce's waiting threads give up the processor between flag checks.
 */
#include <sched.h>

#include "platform/once.h"

namespace kvx::platform {

void YieldToOtherThreads() { sched_yield(); }

} // namespace kvx::platform
