// The shooting-parameter display table and the texts its text rows show.
#pragma once

#include "frame/display_row.h"

namespace kvx {

inline constexpr int32_t ShootingRowCount = 38;
extern DisplayRow ShootingTable[ShootingRowCount + 1]; // rows and terminator

// Row indices; callers read the rows by these numbers.
enum ShootingRow : int32_t {
    ShootingModeRow = 0,
    ShutterSpeedRow = 1,
    ApertureRow = 2,
    AfModeRow = 3,
    FlashCompRow = 4,
    ExposureCompRow = 5,
    BracketRow = 6,
    MeteringRow = 7,
    WhiteBalanceRow = 8,
    LensRangeRow = 9,
    FocalLengthRow = 10,
    FlashModeRow = 11,
    ImageSizeRow = 12,
    ImageQualityRow = 13,
    FocusPointRow = 14,
    RedEyeRow = 15,
    ParametersRow = 16,
    ContrastRow = 17,
    SharpnessRow = 18,
    SaturationRow = 19,
    CustomFunctionsRow = 20, // heading; function n at 20 + n
    DriveModeRow = 34,
    OwnerRow = 35,
    BodyNumberRow = 36,
    BeepRow = 37,
};

// Written only by KvxSetShootingPrm.
extern char LensRangeText[32];
extern char FocalLengthText[32];
extern char OwnerNameText[64];
extern char BodyNumberText[32];

} // namespace kvx
