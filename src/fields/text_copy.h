// Bounded copies of texts from outside records into library buffers.
#pragma once

#include <cstddef>
#include <cstring>

namespace kvx {

// Copies a text of at most `width` bytes (a zero inside it ends the text)
// into dst of `capacity` bytes: at most capacity - 1 characters and a zero.
// Returns the length stored.
inline size_t CopyBoundedText(char *dst, size_t capacity, const char *src, size_t width) {
    if (capacity == 0)
        return 0;
    size_t length = strnlen(src, width); // never reads past a caller's zero
    if (length > capacity - 1)
        length = capacity - 1;
    std::memcpy(dst, src, length);
    dst[length] = 0;
    return length;
}

// A copy of a whole zero-terminated buffer of N bytes.
template <size_t N> size_t CopyBoundedText(char (&dst)[N], const char *src, size_t width) {
    return CopyBoundedText(dst, N, src, width);
}

} // namespace kvx
