// The image-property display table and the texts its rows show.
#pragma once

#include "frame/display_row.h"

namespace kvx {

inline constexpr int32_t ImagePropRowCount = 52;
extern DisplayRow ImagePropTable[ImagePropRowCount + 1]; // rows and terminator

// Row indices; applications address rows by these numbers.
namespace image_row {
inline constexpr int32_t FileName = 0;
inline constexpr int32_t ModelName = 1;
inline constexpr int32_t ShotDate = 2;
inline constexpr int32_t ShootingMode = 3;
inline constexpr int32_t Tv = 4;
inline constexpr int32_t Av = 5;
inline constexpr int32_t Metering = 6;
inline constexpr int32_t ExposureComp = 7;
inline constexpr int32_t Bracket = 8;
inline constexpr int32_t Iso = 9;
inline constexpr int32_t LensRange = 10;
inline constexpr int32_t FocalLength = 11;
inline constexpr int32_t DigitalZoom = 12;
inline constexpr int32_t Stabilizer = 13;
inline constexpr int32_t ImageSize = 14;
inline constexpr int32_t ImageQuality = 15;
inline constexpr int32_t Movie = 16;
inline constexpr int32_t MovieLength = 17;
inline constexpr int32_t FrameRate = 18;
inline constexpr int32_t FlashFired = 19;
inline constexpr int32_t FlashType = 20;
inline constexpr int32_t FlashComp = 21;
inline constexpr int32_t RedEye = 22;
inline constexpr int32_t CurtainSync = 23;
inline constexpr int32_t WhiteBalance = 24;
inline constexpr int32_t AfMode = 25;
inline constexpr int32_t AfPoint = 26;
inline constexpr int32_t Parameters = 27;
inline constexpr int32_t Contrast = 28;
inline constexpr int32_t Sharpness = 29;
inline constexpr int32_t Saturation = 30;
inline constexpr int32_t FileSize = 31;
inline constexpr int32_t SerialNumber = 32;
inline constexpr int32_t CustomFuncHeading = 33; // function n at row 33 + n
inline constexpr int32_t DriveMode = 47;
inline constexpr int32_t Macro = 48;
inline constexpr int32_t Landscape = 49;
inline constexpr int32_t OwnerName = 50;
inline constexpr int32_t BodyNumber = 51;
} // namespace image_row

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
