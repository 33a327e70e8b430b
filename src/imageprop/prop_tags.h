// The tags of the stream entries the builder reads (tag_payloads.h says
// what their payloads hold).
#pragma once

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

} // namespace kvx
