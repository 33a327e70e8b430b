// What the image-property builder reads from the payload of each tag it
// looks up: the bytes (offset, width, signedness), the ImageProp fields
// they fill and the rows of the image-property table those reach, and what
// the fields hold when the tag is absent or its payload too short. The one
// description of the streams' contents: the builder reads every value
// through it (payload_fields.h), docs/streams.md shows it, and the kvpropst
// tool, which reads this header, decodes streams with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "imageprop/prop_tags.h"
#include "imageprop/tagged_block.h"
#include "kvpropst.h"

namespace kvx {

// Tag 13 holds a setting for each custom function of the record.
inline constexpr uint8_t CustomFunctionSettings =
    sizeof ImageProp::CustomFunc / sizeof ImageProp::CustomFunc[0];

// How a payload value is stored: little-endian, at any alignment.
enum class PayloadType : uint8_t {
    Presence, // no bytes: only that the entry is there, with a length above 0
    U16,      // unsigned 16 bits
    U32,      // unsigned 32 bits
    F32,      // a 32-bit IEEE 754 float
};

// The short name of a value's type, "u16"; "" for Presence, which has none.
constexpr std::string_view NameOf(PayloadType type) {
    switch (type) {
    case PayloadType::Presence:
        return "";
    case PayloadType::U16:
        return "u16";
    case PayloadType::U32:
        return "u32";
    case PayloadType::F32:
        return "f32";
    }
    return "";
}

constexpr uint32_t WidthOf(PayloadType type) {
    switch (type) {
    case PayloadType::Presence:
        return 0;
    case PayloadType::U16:
        return 2;
    case PayloadType::U32:
    case PayloadType::F32:
        return 4;
    }
    return 0;
}

// A set of rows of the image-property table, one bit a row.
using ImageRowSet = uint64_t;
static_assert(KVX_IMAGE_ROW_END <= 64);

constexpr ImageRowSet RowSet(std::initializer_list<KvxImageRow> rows) {
    ImageRowSet set = 0;
    for (KvxImageRow row : rows)
        set |= ImageRowSet{1} << row;
    return set;
}
constexpr ImageRowSet RowSpan(KvxImageRow first, KvxImageRow last) {
    ImageRowSet set = 0;
    for (int row = first; row <= last; ++row)
        set |= ImageRowSet{1} << row;
    return set;
}

// The ImageProp fields a payload value fills, or none.
using FieldNames = std::array<std::string_view, 6>;

// One value the builder reads from a tag's payload. The builder reads
// every value through this description (payload_fields.h), so the offsets
// and lengths here are the ones it applies.
struct PayloadField {
    constexpr PayloadField(PropTag t, uint16_t at, PayloadType of, std::string_view what,
                           FieldNames names, ImageRowSet reached, uint32_t length = 0,
                           uint16_t size = 0, uint8_t values = 1)
        : tag(t), offset(at), type(of), meaning(what), fills(names), rows(reached),
          minLength(length), minSize(size), count(values) {}

    PropTag tag;
    uint16_t offset; // in the payload
    PayloadType type;
    std::string_view meaning;
    FieldNames fills;
    ImageRowSet rows; // rows those fields reach
    // The payload length the builder asks for before it reads this field;
    // 0: it reads the field whenever the payload holds its bytes.
    uint32_t minLength;
    // The least value of the payload's own size (a u16 at RecordSizeOffset)
    // with which the field counts; 0: no such condition.
    uint16_t minSize;
    uint8_t count; // values one after the other, each of the type's width
};

// Where tag 24's record says its size.
inline constexpr uint16_t RecordSizeOffset = 0;

// Every value the builder reads, by tag.
namespace payload {

using enum PayloadType;

// Tags 10 and 13 are read only from a payload that holds all of them, and
// tag 24's zoom ratio only from one of 14 bytes.
inline constexpr uint32_t CameraSettingsLength = 18;
inline constexpr uint32_t CustomFunctionsLength = 28;
inline constexpr uint32_t ZoomRatioLength = 14;

inline constexpr PayloadField
    DriveCode(DriveTag, 0, U16,
              "drive code (0 single, 1 continuous, 2 movie, 3 continuous with shutter priority), "
              "giving DriveMode 0, 1, 3, 4, or 2 with the self-timer; 65535 for another code",
              {"DriveMode"}, RowSet({KVX_IMAGE_ROW_DRIVE_MODE}));
inline constexpr PayloadField Stitch(StitchTag, 0, Presence, "a stitch-mode picture",
                                     {"ShootingMode"}, RowSet({KVX_IMAGE_ROW_SHOOTING_MODE}), 0, 0,
                                     0);
inline constexpr PayloadField FocalUnits(FocalLengthTag, 0, U32, "focal length in focal units",
                                         {"FocalWhole", "FocalTenths"},
                                         RowSet({KVX_IMAGE_ROW_FOCAL_LENGTH}));
inline constexpr PayloadField FocalUnitsPerMm(FocalLengthTag, 4, U32,
                                              "focal units per millimetre, the divisor",
                                              {"FocalWhole", "FocalTenths"},
                                              RowSet({KVX_IMAGE_ROW_FOCAL_LENGTH}));
inline constexpr PayloadField FocalLength32(FocalLength32Tag, 2, U16, "focal length in 1/32 mm",
                                            {"FocalWhole", "FocalTenths"},
                                            RowSet({KVX_IMAGE_ROW_FOCAL_LENGTH}));
inline constexpr PayloadField WhiteBalance(WhiteBalanceTag, 0, U16, "white balance key",
                                           {"WhiteBalance"}, RowSet({KVX_IMAGE_ROW_WHITE_BALANCE}));
inline constexpr PayloadField ImageQuality(ImageQualityTag, 0, U16,
                                           "image quality (low four bits the key)",
                                           {"ImageQuality"}, RowSet({KVX_IMAGE_ROW_IMAGE_QUALITY}));
inline constexpr PayloadField IsoSpeed(IsoSpeedTag, 0, U16, "ISO speed", {"Iso", "IsoKind"},
                                       RowSet({KVX_IMAGE_ROW_ISO}));
inline constexpr PayloadField SceneCode(
    CameraSettingsTag, 4, U16,
    "scene code (shooting mode 100 + code, unless tag 19 says otherwise; 65535: no scene)",
    {"ShootingMode"}, RowSet({KVX_IMAGE_ROW_SHOOTING_MODE}), CameraSettingsLength);
inline constexpr PayloadField DigitalZoomMode(CameraSettingsTag, 6, U16, "digital zoom mode",
                                              {"DigitalZoomMode"},
                                              RowSet({KVX_IMAGE_ROW_DIGITAL_ZOOM}),
                                              CameraSettingsLength);
inline constexpr PayloadField Contrast(CameraSettingsTag, 8, U16, "contrast", {"Contrast"},
                                       RowSet({KVX_IMAGE_ROW_CONTRAST}), CameraSettingsLength);
inline constexpr PayloadField Saturation(CameraSettingsTag, 10, U16, "saturation", {"Saturation"},
                                         RowSet({KVX_IMAGE_ROW_SATURATION}), CameraSettingsLength);
inline constexpr PayloadField Sharpness(CameraSettingsTag, 12, U16, "sharpness", {"Sharpness"},
                                        RowSet({KVX_IMAGE_ROW_SHARPNESS}), CameraSettingsLength);
inline constexpr PayloadField IsoCode(CameraSettingsTag, 14, U16, "ISO speed code",
                                      {"Iso", "IsoKind"}, RowSet({KVX_IMAGE_ROW_ISO}),
                                      CameraSettingsLength);
inline constexpr PayloadField MeteringMode(CameraSettingsTag, 16, U16, "metering mode",
                                           {"MeteringMode"}, RowSet({KVX_IMAGE_ROW_METERING}),
                                           CameraSettingsLength);
// The settings of custom functions 1 to 13 at 2, 4 ... 26.
inline constexpr PayloadField
    CustomFunctions(CustomFunctionsTag, 2, U16,
                    "settings of custom functions 1 to 13 (low 8 bits; 65535: not set)",
                    {"CustomFunc", "CustomFuncHeading"},
                    RowSpan(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS, KVX_IMAGE_ROW_CUSTOM_FUNCTION_13),
                    CustomFunctionsLength, 0, CustomFunctionSettings);
inline constexpr PayloadField BodyNumber(BodyNumberTag, 0, U32, "camera body number",
                                         {"BodyNumber", "HasBodyNumber"},
                                         RowSet({KVX_IMAGE_ROW_BODY_NUMBER}));
inline constexpr PayloadField FlashMode(FlashModeTag, 0, U16,
                                        "flash mode (low four bits the red-eye key)", {"FlashMode"},
                                        RowSet({KVX_IMAGE_ROW_RED_EYE}));
inline constexpr PayloadField AfPoint(AfPointTag, 0, U16, "AF point in use", {"AfPoint"},
                                      RowSet({KVX_IMAGE_ROW_AF_POINT}));
inline constexpr PayloadField ExposureTime(ShutterTimeTag, 0, U16,
                                           "exposure time in tenths of a second", {"TvString"},
                                           RowSet({KVX_IMAGE_ROW_SHUTTER_SPEED}));
inline constexpr PayloadField AfModeSecondKind(LensInfoTag, 2, U16,
                                               "AF mode of the second kind (65535: none)",
                                               {"AfMode", "AfModeKind"},
                                               RowSet({KVX_IMAGE_ROW_AF_MODE}));
inline constexpr PayloadField AfModeFirstKind(AfModeTag, 0, U16, "AF mode of the first kind",
                                              {"AfMode", "AfModeKind"},
                                              RowSet({KVX_IMAGE_ROW_AF_MODE}));
inline constexpr PayloadField ExposureMode(ExposureModeTag, 0, U16, "exposure mode",
                                           {"ShootingMode"}, RowSet({KVX_IMAGE_ROW_SHOOTING_MODE}));
inline constexpr PayloadField LensShownSecond(LensTag, 0, U16,
                                              "focal-length end shown second, in focal units",
                                              {"LensToWhole", "LensToTenths"},
                                              RowSet({KVX_IMAGE_ROW_LENS}));
inline constexpr PayloadField LensShownFirst(LensTag, 2, U16,
                                             "focal-length end shown first, in focal units",
                                             {"LensFromWhole", "LensFromTenths"},
                                             RowSet({KVX_IMAGE_ROW_LENS}));
inline constexpr PayloadField LensUnitsPerMm(
    LensTag, 4, U16,
    "focal units per millimetre, the divisor of both ends; without the lens, no focal length",
    {"LensToWhole", "LensToTenths", "LensFromWhole", "LensFromTenths", "FocalWhole", "FocalTenths"},
    RowSet({KVX_IMAGE_ROW_LENS, KVX_IMAGE_ROW_FOCAL_LENGTH}));
inline constexpr PayloadField FlashDetail(
    FlashDetailTag, 0, U16, "flash detail bits (bit 7 second curtain; 13 built-in, 14 external)",
    {"FlashSync", "FlashType"}, RowSet({KVX_IMAGE_ROW_CURTAIN_SYNC, KVX_IMAGE_ROW_FLASH_TYPE}));
// A float not 4-byte aligned.
inline constexpr PayloadField BracketStep(BracketTag, 2, F32, "bracketing step in exposure steps",
                                          {"BracketString"}, RowSet({KVX_IMAGE_ROW_BRACKETING}));
inline constexpr PayloadField FlashComp(FlashCompTag, 0, F32,
                                        "flash exposure compensation in steps", {"FlashCompString"},
                                        RowSet({KVX_IMAGE_ROW_FLASH_COMP}));
inline constexpr PayloadField
    LensInfoSize(LensInfoTag, RecordSizeOffset, U16,
                 "size of the record, which says whether it holds the F-number and the zoom ratio",
                 {}, 0);
inline constexpr PayloadField Stabilizer(LensInfoTag, 6, U16, "image stabiliser (0 off, 1 on)",
                                         {"ImageStabilizer"}, RowSet({KVX_IMAGE_ROW_STABILIZER}));
inline constexpr PayloadField
    FNumberTenths(LensInfoTag, 8, U16, "F-number in tenths, shown at the ends of tag 26's range",
                  {"AvString"}, RowSet({KVX_IMAGE_ROW_APERTURE}), 0, 10);
inline constexpr PayloadField ZoomDivisor(LensInfoTag, 10, U16, "digital zoom divisor",
                                          {"DigitalZoomDivisor"},
                                          RowSet({KVX_IMAGE_ROW_DIGITAL_ZOOM}), ZoomRatioLength,
                                          12);
inline constexpr PayloadField ZoomDividend(LensInfoTag, 12, U16, "digital zoom dividend",
                                           {"DigitalZoomDividend"},
                                           RowSet({KVX_IMAGE_ROW_DIGITAL_ZOOM}), ZoomRatioLength,
                                           14);
inline constexpr PayloadField Landscape(LandscapeTag, 0, U16,
                                        "landscape setting (7 on, 2 none, others off)",
                                        {"Landscape"}, RowSet({KVX_IMAGE_ROW_LANDSCAPE}));
// The scaled aperture values at which the lens's F-number applies.
inline constexpr PayloadField ApertureLower(ApertureRangeTag, 0, U16,
                                            "lower end of the aperture range (APEX value times 32)",
                                            {"AvString"}, RowSet({KVX_IMAGE_ROW_APERTURE}));
inline constexpr PayloadField ApertureUpper(ApertureRangeTag, 2, U16,
                                            "upper end of the aperture range (APEX value times 32)",
                                            {"AvString"}, RowSet({KVX_IMAGE_ROW_APERTURE}));

} // namespace payload

// Every value above. Where two tags fill one field in turn, the earlier one
// here wins when a stream gives it: tag 12 over tag 10 (Iso), tag 24 over
// tag 18 (AfMode), tag 8 over tag 4 (focal length). ShootingMode follows
// rules of its own (docs/streams.md).
inline constexpr const PayloadField *PayloadFields[] = {
    &payload::DriveCode,       &payload::Stitch,         &payload::FocalUnits,
    &payload::FocalUnitsPerMm, &payload::FocalLength32,  &payload::WhiteBalance,
    &payload::ImageQuality,    &payload::IsoSpeed,       &payload::SceneCode,
    &payload::DigitalZoomMode, &payload::Contrast,       &payload::Saturation,
    &payload::Sharpness,       &payload::IsoCode,        &payload::MeteringMode,
    &payload::CustomFunctions, &payload::BodyNumber,     &payload::FlashMode,
    &payload::AfPoint,         &payload::ExposureTime,   &payload::AfModeSecondKind,
    &payload::AfModeFirstKind, &payload::ExposureMode,   &payload::LensShownSecond,
    &payload::LensShownFirst,  &payload::LensUnitsPerMm, &payload::FlashDetail,
    &payload::BracketStep,     &payload::FlashComp,      &payload::LensInfoSize,
    &payload::Stabilizer,      &payload::FNumberTenths,  &payload::ZoomDivisor,
    &payload::ZoomDividend,    &payload::Landscape,      &payload::ApertureLower,
    &payload::ApertureUpper,
};

// What a tag is, when the builder reads it at all, and what its fields
// hold when no stream gives it or its payload lacks their bytes.
struct TagUse {
    PropTag tag;
    std::string_view name;
    std::string_view readWhen; // empty: always
    std::string_view absent;
};

inline constexpr std::string_view FlashFired =
    "an exposure record says the flash fired (FlashValue neither -1 nor 0)";

inline constexpr TagUse TagUses[] = {
    {DriveTag, "drive mode", "an exposure record is given",
     "DriveMode 65535, also with the self-timer"},
    {StitchTag, "stitch mode", "",
     "the next rule of ShootingMode: a movie record of Kind not 0 (48), tag 10, tag 19"},
    {FocalLength32Tag, "focal length in 1/32 mm", "tag 20 gives the lens and tag 8 no focal length",
     "FocalWhole and FocalTenths 65535"},
    {WhiteBalanceTag, "white balance", "", "WhiteBalance 65535"},
    {FocalLengthTag, "focal length", "tag 20 gives the lens",
     "tag 4 gives the focal length; with the divisor 0, too"},
    {ImageQualityTag, "image quality", "", "ImageQuality 65535"},
    {CameraSettingsTag, "camera settings", "",
     "a payload under 18 bytes counts as absent: DigitalZoomMode, MeteringMode and Iso 65535, "
     "IsoKind 0, Contrast, Sharpness and Saturation 32767, no scene code"},
    {IsoSpeedTag, "ISO speed", "", "Iso is the speed code of tag 10 with IsoKind 1, else 65535"},
    {CustomFunctionsTag, "custom functions", "",
     "a payload under 28 bytes counts as absent: CustomFuncHeading and every CustomFunc 65535"},
    {BodyNumberTag, "body number", "", "HasBodyNumber 0, BodyNumber 0"},
    {FlashModeTag, "flash mode", FlashFired, "FlashMode 65535"},
    {AfPointTag, "AF point", "", "AfPoint 65535"},
    {ShutterTimeTag, "exposure time", "an exposure record gives a Tv (not 100)",
     "TvString is the table text of the record's Tv"},
    {AfModeTag, "AF mode", "tag 24 gives no AF mode", "AfMode 65535, AfModeKind 0"},
    {ExposureModeTag, "exposure mode", "",
     "ShootingMode 100 + the scene code of tag 10, or 65535 without one"},
    {LensTag, "lens", "",
     "without all three values, or with the divisor 0: LensToWhole, LensToTenths, "
     "LensFromWhole, LensFromTenths, FocalWhole and FocalTenths 65535, tags 4 and 8 unread"},
    {FlashDetailTag, "flash detail", FlashFired, "FlashSync and FlashType 65535"},
    {BracketTag, "bracketing step", "", "BracketString empty"},
    {FlashCompTag, "flash compensation", FlashFired, "FlashCompString empty"},
    {LensInfoTag, "lens information", "",
     "ImageStabilizer 65535; AfMode from tag 18; no F-number for AvString; "
     "DigitalZoomDivisor and DigitalZoomDividend are not written"},
    {LandscapeTag, "landscape", "", "Landscape 2"},
    {ApertureRangeTag, "aperture range", "tag 24 gives an F-number for AvString",
     "both ends 0: a reported F-number is always the aperture text"},
};

// Each tag the builder reads has its use and its fields here, and nothing
// else is here; the tag index answers each of them without a walk, and a
// field that the record's size decides lies past that size.
static_assert([] {
    for (PropTag tag : PropTags) {
        int uses = 0;
        int fields = 0;
        for (const TagUse &use : TagUses)
            uses += use.tag == tag;
        for (const PayloadField *field : PayloadFields)
            fields += field->tag == tag;
        if (uses != 1 || fields == 0 || tag >= IndexedTagCount)
            return false;
    }
    for (const PayloadField *field : PayloadFields) {
        if (field->minSize != 0 && field->offset < RecordSizeOffset + 2)
            return false;
    }
    return std::size(TagUses) == std::size(PropTags);
}());

} // namespace kvx
