/*
 * Yields for RunOnce's waiters, only to threads ready on the same processor.
 */
#include <windows.h>

#include "platform/once.h"

namespace kvx::platform {

void YieldToOtherThreads() { SwitchToThread(); }

} // namespace kvx::platform
