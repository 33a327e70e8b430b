// Texts of the string catalogues.
#pragma once

#include <cstdint>

#include "platform/string_resource.h"

namespace kvx {

using platform::Encoding;
using platform::WholeText;

// Where a table's catalogue texts come from: a catalogue (0: the build's
// language) in an encoding.
struct TextSource {
    int32_t catalogue;
    Encoding encoding;
};

// The texts of the nine functions.
inline constexpr TextSource BuildTexts{0, Encoding::System};

// Stores catalogue text `id` in `text`, cut to size - 1 bytes and
// terminated; returns the bytes stored. An id without text stores "".
// Writes nothing when text is null or size <= 0.
int32_t LoadDisplayText(const TextSource &source, int32_t id, char *text, int32_t size);
// The same with BuildTexts.
int32_t LoadDisplayText(int32_t id, char *text, int32_t size);

// Catalogue text `id`, whole; "" for an id without text.
WholeText DisplayText(const TextSource &source, int32_t id);

} // namespace kvx
