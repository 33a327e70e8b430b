// The camera body number as both tables show it.
#pragma once

#include <cstdint>

#include "fields/number_text.h"

namespace kvx {

// The high 16 bits in four hexadecimal digits, then the low 16 bits in five
// decimal ones: 0x12340005 is "123400005".
template <size_t N> void WriteBodyNumber(char (&text)[N], uint32_t body) {
    NumberText(text).UpperHex(body >> 16, 4).Decimal(body & 0xFFFF, 5, Pad::Zero);
}

} // namespace kvx
