// The image-property display table and the texts its rows show.
#pragma once

#include "frame/display_row.h"

namespace kvx {

inline constexpr int32_t ImagePropRowCount = 52;
extern DisplayRow ImagePropTable[ImagePropRowCount + 1]; // rows and terminator

// Row indices; applications address rows by these numbers.
enum ImagePropRow : int32_t {
    FileNameRow = 0,
    ModelNameRow = 1,
    ShotDateRow = 2,
    ShootingModeRow = 3,
    TvRow = 4,
    AvRow = 5,
    MeteringRow = 6,
    ExposureCompRow = 7,
    BracketRow = 8,
    IsoRow = 9,
    LensRangeRow = 10,
    FocalLengthRow = 11,
    DigitalZoomRow = 12,
    StabilizerRow = 13,
    ImageSizeRow = 14,
    ImageQualityRow = 15,
    MovieRow = 16,
    MovieLengthRow = 17,
    FrameRateRow = 18,
    FlashFiredRow = 19,
    FlashTypeRow = 20,
    FlashCompRow = 21,
    RedEyeRow = 22,
    CurtainSyncRow = 23,
    WhiteBalanceRow = 24,
    AfModeRow = 25,
    AfPointRow = 26,
    ParametersRow = 27,
    ContrastRow = 28,
    SharpnessRow = 29,
    SaturationRow = 30,
    FileSizeRow = 31,
    SerialNumberRow = 32,
    CustomFuncHeadingRow = 33, // function n at row 33 + n
    DriveModeRow = 47,
    MacroRow = 48,
    LandscapeRow = 49,
    OwnerNameRow = 50,
    BodyNumberRow = 51,
};

// Texts of the text rows, written only by KvxSetImageProp.
extern char FileNameText[260];
extern char ModelNameText[64];
extern char ShotDateText[64];
extern char TvText[16];
extern char AvText[16];
extern char ExposureCompText[16];
extern char BracketText[16];
extern char IsoText[16];
extern char ImageLensRangeText[16];
extern char ImageFocalLengthText[16];
extern char DigitalZoomText[16];
extern char ImageSizeText[16];
extern char MovieLengthText[32];
extern char FrameRateText[32];
extern char FlashCompText[16];
extern char FileSizeText[16];
extern char SerialNumberText[16];
extern char ImageOwnerNameText[32];
extern char ImageBodyNumberText[16];

} // namespace kvx
