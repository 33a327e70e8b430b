// The shooting-parameter display table and the texts its text rows show.
#pragma once

#include "frame/display_row.h"
#include "kvpropst.h"

namespace kvx {

// The rows of kvpropst.h and the terminator; a definition with another
// count of rows does not compile.
extern DisplayRow ShootingTable[KVX_SHOOTING_ROW_END + 1];

// Written only by KvxSetShootingPrm.
extern char LensRangeText[32];
extern char FocalLengthText[32];
extern char OwnerNameText[64];
extern char BodyNumberText[32];

} // namespace kvx
