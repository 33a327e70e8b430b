// Reading a caller's property stream whole into memory.
#pragma once

#include <cstdint>

#include "kvpropst.h"

namespace kvx {

// Size of an open stream (position of its end), 0 on any failure. The
// position is put back where it stood.
uint32_t GetStreamSize(const PropSource &source);

// Opens, measures, reads and closes the stream. On success `buffer` holds a
// new buffer from AllocateBlock (also when no byte was delivered) and the
// result is the count of bytes read; on failure `buffer` is null and the
// result 0. The caller releases the buffer with ReleaseBlock.
uint32_t ReadWholeStream(const PropSource &source, unsigned char *&buffer);

} // namespace kvx
