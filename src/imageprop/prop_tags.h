// The tags of the stream entries the builder reads, and where their
// payloads hold what it reads. Offsets are bytes from the payload's start;
// a value without an offset of its own stands at 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx {

enum PropTag : uint16_t {
    DriveTag = 2,
    StitchTag = 3,
    FocalLength32Tag = 4,
    WhiteBalanceTag = 6,
    FocalLengthTag = 8,
    ImageQualityTag = 9,
    CameraSettingsTag = 10,
    IsoSpeedTag = 12,
    CustomFunctionsTag = 13,
    BodyNumberTag = 14,
    FlashModeTag = 15,
    AfPointTag = 16,
    ShutterTimeTag = 17,
    AfModeTag = 18,
    ExposureModeTag = 19,
    LensTag = 20,
    FlashDetailTag = 21,
    BracketTag = 22,
    FlashCompTag = 23,
    LensInfoTag = 24,
    LandscapeTag = 25,
    ApertureRangeTag = 26,
};

// Every tag above, in rising order.
inline constexpr PropTag PropTags[] = {
    DriveTag,        StitchTag,         FocalLength32Tag, WhiteBalanceTag,    FocalLengthTag,
    ImageQualityTag, CameraSettingsTag, IsoSpeedTag,      CustomFunctionsTag, BodyNumberTag,
    FlashModeTag,    AfPointTag,        ShutterTimeTag,   AfModeTag,          ExposureModeTag,
    LensTag,         FlashDetailTag,    BracketTag,       FlashCompTag,       LensInfoTag,
    LandscapeTag,    ApertureRangeTag,
};

// Tag 4: the focal length in 1/32 mm.
namespace focal_length_32 {
inline constexpr size_t Length = 2;
inline constexpr uint32_t UnitsPerMm = 32;
} // namespace focal_length_32

// Tag 8, 32-bit values: the focal length in focal units and its divisor.
namespace focal_length {
inline constexpr size_t Length = 0;
inline constexpr size_t UnitsPerMm = 4;
} // namespace focal_length

// Tag 10, read only when the payload holds all of it.
namespace camera_settings {
inline constexpr size_t SceneCode = 4;
inline constexpr size_t DigitalZoomMode = 6;
inline constexpr size_t Contrast = 8;
inline constexpr size_t Saturation = 10;
inline constexpr size_t Sharpness = 12;
inline constexpr size_t IsoCode = 14;
inline constexpr size_t MeteringMode = 16;
inline constexpr uint32_t MinLength = 18;
} // namespace camera_settings

// Tag 13: the settings of custom functions 1 to 13 at 2, 4 ... 26, read only
// when the payload holds all of them.
namespace custom_functions {
constexpr size_t SettingOf(size_t function) { return 2 * function; }
inline constexpr uint32_t MinLength = 28;
} // namespace custom_functions

// Tag 20: both ends of the lens's focal range and their divisor.
namespace lens {
inline constexpr size_t ShownSecond = 0;
inline constexpr size_t ShownFirst = 2;
inline constexpr size_t UnitsPerMm = 4;
} // namespace lens

// Tag 22: a 32-bit float, not 4-byte aligned.
namespace bracket {
inline constexpr size_t Step = 2;
}

// Tag 24: a record that says its own size at 0; the zoom ratio is read
// only from a payload of MinZoomLength bytes, and each of its words only
// where the size covers it.
namespace lens_info {
inline constexpr size_t Size = 0;
inline constexpr size_t AfMode = 2;
inline constexpr size_t Stabilizer = 6;
inline constexpr size_t FNumberTenths = 8;
inline constexpr size_t ZoomDivisor = 10;
inline constexpr size_t ZoomDividend = 12;
inline constexpr uint16_t MinSizeWithFNumber = 10;
inline constexpr uint16_t MinSizeWithDivisor = 12;
inline constexpr uint16_t MinSizeWithDividend = 14;
inline constexpr uint32_t MinZoomLength = 14;
} // namespace lens_info

// Tag 26: the scaled aperture values at which the lens's F-number applies.
namespace aperture_range {
inline constexpr size_t Lower = 0;
inline constexpr size_t Upper = 2;
} // namespace aperture_range

} // namespace kvx
