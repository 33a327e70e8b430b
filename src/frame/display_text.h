// Loading texts of the string catalogue.
#pragma once

#include <cstdint>

namespace kvx {

// Stores catalogue text `id` in `text`, cut to size - 1 bytes and
// terminated; returns the bytes stored. An id without text stores "".
// Writes nothing when text is null or size <= 0.
int32_t LoadDisplayText(int32_t id, char *text, int32_t size);

} // namespace kvx
