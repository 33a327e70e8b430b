// Texts of aperture, shutter-speed and exposure-compensation values.
#pragma once

#include <array>
#include <cstdint>

#include "imageprop/exposure_tables.h"
#include "imageprop/tagged_block.h"
#include "kvpropst.h"

namespace kvx {

// Room for every text made here and its zero; empty = no text.
using ExposureText = std::array<char, 16>;

struct ApertureLimits {
    uint16_t fNumberTenths = 0; // 0 = none
    uint16_t lowerScaled = 0;
    uint16_t upperScaled = 0;
};

ExposureText FormatAperture(float av, const char *modelName, const ApertureLimits &limits);
ExposureText MakeApertureText(const ExposureRecord &exposure, const char *modelName,
                              const ImageRecord *imageRecord, const TagIndex &tags);
// No text for a Tv that is not finite.
ExposureText FormatShutterSpeed(float tv);
// The exposure time of tag 17 where a stream holds it, whatever Tv is; else
// FormatShutterSpeed of Tv.
ExposureText MakeShutterText(const ExposureRecord &exposure, const TagIndex &tags);

// Writes the signed compensation text ("+1 1/3", "-1/2", "0") into a
// record's text field; an empty text where the value has no whole part
// that fits 32 bits (NaN and infinities included).
void FormatExposureComp(float x, char (&destination)[32]);

} // namespace kvx
