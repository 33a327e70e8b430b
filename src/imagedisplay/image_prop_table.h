// The image-property display table: what each row shows, and the state
// that KvxSetImageProp writes for it.
#pragma once

#include "frame/display_row.h"
#include "imagedisplay/image_value_maps.h"
#include "kvpropst.h"
#include "sharedmaps/shared_maps.h"

namespace kvx {

// Everything a Set call of the table writes: the value ids and the texts
// of the text rows. All zero, every row shows its name, as the table does
// before its first Set call.
struct ImageTableState {
    // One value id per row, indexed by the KVX_IMAGE_ROW constants. SetParameters reads its
    // entries back and takes one that differs from NoId to mean that the row has found a value.
    int32_t valueIds[KVX_IMAGE_ROW_END];
    // The Set code deduces the size of each text field from its array type, so a field resized
    // here moves the cut with it.
    char fileName[260];
    char modelName[64];
    char shotDate[64];
    char tv[16];
    char av[16];
    char exposureComp[16];
    char bracket[16];
    // Holds either digits or the catalogue's word for automatic, so its content can depend on the
    // language and encoding of the call.
    char iso[16];
    char lensRange[16];
    char focalLength[16];
    char digitalZoom[16];
    char imageSize[16];
    // Label and value share this buffer because the row has no name of its own. The Italian
    // template takes 22 characters before its numbers, so 12.5 makes 26 of the 31 that fit.
    char movieLength[32];
    // Also a filled template: 26 characters of label and blanks come before the rate.
    char frameRate[32];
    char flashComp[16];
    char fileSize[16];
    // Either the serial number or, without one, directory and file number joined by a hyphen, such
    // as 100-0042.
    char serialNumber[16];
    char ownerName[32];
    char bodyNumber[16];
};

using ImageRow = RowDescriptor<ImageTableState>;

// Built at compile time and constant afterwards: whatever a Set call changes lives in
// ImageTableState, which the text descriptors reach through member pointers. Each descriptor is
// paired with its row constant, so the pairing does not rest on counting lines.
inline constexpr auto ImageRows = [] {
    // Given as the unit of the AF point row, where the lens rows give millimetres.
    constexpr int32_t NoTextUnit = 0; // a unit id without text
    constexpr int32_t NoName = 0;     // a name id without text
    using S = ImageTableState;
    // Text is used for the fields copied from strings of the record, ComposedText for those the
    // Set code builds from numbers, dates or catalogue texts. A row whose source changes from one
    // kind to the other needs its descriptor changed too.
    return PlaceRows<ImageTableState, KVX_IMAGE_ROW_END>({
        {KVX_IMAGE_ROW_FILE_NAME, ImageRow::Text<&S::fileName>(1051)},
        {KVX_IMAGE_ROW_MODEL_NAME, ImageRow::Text<&S::modelName>(1052)},
        {KVX_IMAGE_ROW_SHOT_DATE, ImageRow::ComposedText<&S::shotDate>(1053)},
        {KVX_IMAGE_ROW_SHOOTING_MODE, ImageRow::Mapped(1000, ShootingModeMap)},
        {KVX_IMAGE_ROW_SHUTTER_SPEED, ImageRow::Text<&S::tv>(1001)},
        {KVX_IMAGE_ROW_APERTURE, ImageRow::Text<&S::av>(1002)},
        {KVX_IMAGE_ROW_METERING, ImageRow::Mapped(1007, MeteringMap)},
        {KVX_IMAGE_ROW_EXPOSURE_COMP, ImageRow::Text<&S::exposureComp>(1005)},
        {KVX_IMAGE_ROW_BRACKETING, ImageRow::Text<&S::bracket>(1006)},
        {KVX_IMAGE_ROW_ISO, ImageRow::ComposedText<&S::iso>(1054)},
        {KVX_IMAGE_ROW_LENS, ImageRow::ComposedText<&S::lensRange>(1009, MillimetreUnitId)},
        {KVX_IMAGE_ROW_FOCAL_LENGTH,
         ImageRow::ComposedText<&S::focalLength>(1010, MillimetreUnitId)},
        {KVX_IMAGE_ROW_DIGITAL_ZOOM, ImageRow::ComposedText<&S::digitalZoom>(1055)},
        {KVX_IMAGE_ROW_STABILIZER, ImageRow::Mapped(1056, OffOnMap)},
        {KVX_IMAGE_ROW_IMAGE_SIZE, ImageRow::ComposedText<&S::imageSize>(1012)},
        {KVX_IMAGE_ROW_IMAGE_QUALITY, ImageRow::Mapped(1013, ImageQualityMap)},
        // Heads the two rows after it, which are labelled by their templates.
        {KVX_IMAGE_ROW_MOVIE, ImageRow::TextHeading(1057)},
        {KVX_IMAGE_ROW_MOVIE_LENGTH, ImageRow::ComposedText<&S::movieLength>(NoName)},
        {KVX_IMAGE_ROW_FRAME_RATE, ImageRow::ComposedText<&S::frameRate>(NoName)},
        {KVX_IMAGE_ROW_FLASH, ImageRow::Mapped(1011, FlashFiredMap)},
        {KVX_IMAGE_ROW_FLASH_TYPE, ImageRow::Mapped(1060, FlashTypeMap)},
        {KVX_IMAGE_ROW_FLASH_COMP, ImageRow::Text<&S::flashComp>(1004)},
        {KVX_IMAGE_ROW_RED_EYE, ImageRow::Mapped(1015, RedEyeMap)},
        {KVX_IMAGE_ROW_CURTAIN_SYNC, ImageRow::Mapped(1061, CurtainSyncMap)},
        {KVX_IMAGE_ROW_WHITE_BALANCE, ImageRow::Mapped(1008, WhiteBalanceMap)},
        {KVX_IMAGE_ROW_AF_MODE, ImageRow::Mapped(1003, ImageAfModeMap)},
        {KVX_IMAGE_ROW_AF_POINT, ImageRow::Mapped(1062, AfPointMap, NoTextUnit)},
        // Heads the three self-labelled parameters after it.
        {KVX_IMAGE_ROW_PARAMETERS, ImageRow::TextHeading(1016)},
        {KVX_IMAGE_ROW_CONTRAST, ImageRow::Mapped(NoId, ImageContrastMap)},
        {KVX_IMAGE_ROW_SHARPNESS, ImageRow::Mapped(NoId, SharpnessMap)},
        {KVX_IMAGE_ROW_SATURATION, ImageRow::Mapped(NoId, SaturationMap)},
        {KVX_IMAGE_ROW_FILE_SIZE, ImageRow::ComposedText<&S::fileSize>(1063)},
        {KVX_IMAGE_ROW_SERIAL_NUMBER, ImageRow::ComposedText<&S::serialNumber>(1064)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTIONS, ImageRow::Heading(1021)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, ImageRow::Mapped(1101, CustomFunction1Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_2, ImageRow::Mapped(1102, CustomFunction2Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_3, ImageRow::Mapped(1103, CustomFunction3Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_4, ImageRow::Mapped(1104, CustomFunction4Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_5, ImageRow::Mapped(1105, CustomFunction5Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_6, ImageRow::Mapped(1106, CustomFunction6Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_7, ImageRow::Mapped(1107, CustomFunction7Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_8, ImageRow::Mapped(1108, CustomFunction8Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_9, ImageRow::Mapped(1109, CustomFunction9Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_10, ImageRow::Mapped(1110, CustomFunction10Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_11, ImageRow::Mapped(1111, CustomFunction11Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_12, ImageRow::Mapped(1112, CustomFunction12Map)},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_13, ImageRow::Mapped(1113, CustomFunction13Map)},
        {KVX_IMAGE_ROW_DRIVE_MODE, ImageRow::Mapped(1017, DriveModeMap)},
        {KVX_IMAGE_ROW_MACRO, ImageRow::Mapped(1065, OffOnMap)},
        {KVX_IMAGE_ROW_LANDSCAPE, ImageRow::Mapped(1066, OffOnMap)},
        {KVX_IMAGE_ROW_OWNER, ImageRow::Text<&S::ownerName>(1018)},
        {KVX_IMAGE_ROW_BODY_NUMBER, ImageRow::ComposedText<&S::bodyNumber>(1019)},
    });
}();

// The row of custom function `number`, 1 to CustomFunctionCount.
constexpr KvxImageRow ImageCustomFunctionRow(int32_t number) {
    // Relies on the function rows following their heading in turn: function 1 is the heading plus
    // 1. The number is not checked, and 0 would give the heading itself.
    return static_cast<KvxImageRow>(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS + number);
}
// Stops the build when a row is inserted between the heading and function 13, or when
// CustomFunctionCount changes without the enum. The order of the rows in between rests on the enum
// alone.
static_assert(ImageCustomFunctionRow(CustomFunctionCount) == KVX_IMAGE_ROW_CUSTOM_FUNCTION_13);

} // namespace kvx
