// The memory of sessions. Test programs that make the allocation fail link
// a definition of their own of both functions.
#pragma once

#include <cstddef>

namespace kvx {

// Null when there is no memory.
void *AllocateSession(size_t size);
void ReleaseSession(void *session);

} // namespace kvx
