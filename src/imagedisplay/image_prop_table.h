// The image-property display table.
#pragma once

#include "frame/display_row.h"

namespace kvx {

inline constexpr int32_t ImagePropRowCount = 52;
extern DisplayRow ImagePropTable[ImagePropRowCount + 1]; // rows and terminator

} // namespace kvx
