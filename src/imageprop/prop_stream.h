// Reading a caller's property stream whole into memory.
#pragma once

#include <cstdint>

#include "kvpropst.h"

namespace kvx {

// Opens, measures, reads and closes the stream. On success `buffer` holds a
// new buffer from AllocateBlock (also when no byte was delivered) and the
// result is the count of bytes read; on failure `buffer` is null and the
// result 0. The caller releases the buffer with ReleaseBlock.
uint32_t ReadWholeStream(const PropSource &source, unsigned char *&buffer);

} // namespace kvx
