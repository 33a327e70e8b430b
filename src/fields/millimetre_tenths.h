// Lengths in tenths of a millimetre, from lengths in the units of a lens or
// focal-length value.
#pragma once

#include <cstdint>

namespace kvx {

// `length` in units of which `unitsPerMm` make a millimetre, in tenths: cut
// to hundredths, then rounded half up. The sum before the last division is
// taken as a `Sum`. `unitsPerMm` must not be 0.
template <typename Sum = uint32_t>
constexpr uint32_t TenthsOfMillimetre(uint32_t length, uint32_t unitsPerMm) {
    return static_cast<Sum>(length * 100 / unitsPerMm + 5) / 10u;
}

} // namespace kvx
