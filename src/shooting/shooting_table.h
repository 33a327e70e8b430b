// The shooting-parameter display table.
#pragma once

#include "frame/display_row.h"

namespace kvx {

inline constexpr int32_t ShootingRowCount = 38;
extern DisplayRow ShootingTable[ShootingRowCount + 1]; // rows and terminator

} // namespace kvx
