// The values the generated inputs are drawn from: each rule's edges
// (the last key of every value map and one past it, the "not given"
// values, the bits and bounds the rules test) and others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "random.h"

namespace golden {

// 256 values of a 16-bit field: 0 to 159 (every key of the maps and one
// past the largest but the special ones), then the rules' edges, then
// others.
std::span<const uint16_t> Words();
std::span<const uint32_t> Dwords();
std::span<const int32_t> SignedDwords();
// Times around the date rules in the zone the tests set
// (CET-1CEST,M3.5.0,M10.5.0/3): daylight saving's changes, year ends,
// the unknown date, the dates of the test locales' long texts, negative
// times.
std::span<const int32_t> ShotTimes();
// Exposure values and compensations: the "not given" floats, the edges of
// the texts' rules, values past every table and non-finite ones.
std::span<const float> Floats();

// A text for a field of `width` bytes, of a shape drawn at random: empty,
// short, at the 15 characters the display's buffers hold and past them, a
// character short of the width, as wide as the field (no zero), with
// characters beyond ASCII, with bytes that are no UTF-8, with controls.
// The field is zero after the text.
void FillText(char *field, size_t width, Random &random);
// The same shapes, by number (0 to TextShapes - 1).
inline constexpr uint32_t TextShapes = 10;
void FillTextShape(char *field, size_t width, uint32_t shape, Random &random);

} // namespace golden
