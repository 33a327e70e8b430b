// The shooting-parameter display table and the texts its text rows show.
#pragma once

#include "frame/display_row.h"
#include "kvpropst.h"

namespace kvx {

inline constexpr int32_t ShootingRowCount = KVX_SHOOTING_ROW_END;
extern DisplayRow ShootingTable[ShootingRowCount + 1]; // rows and terminator

// Written only by KvxSetShootingPrm.
extern char LensRangeText[32];
extern char FocalLengthText[32];
extern char OwnerNameText[64];
extern char BodyNumberText[32];

} // namespace kvx
