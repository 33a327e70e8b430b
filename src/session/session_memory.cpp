/*
 * Takes session blocks from the C heap and returns them.
 */
#include "session/session_memory.h"

#include <cstdlib>

namespace kvx {

void *AllocateSession(size_t size) { return std::malloc(size); }

void ReleaseSession(void *session) { std::free(session); }

} // namespace kvx
