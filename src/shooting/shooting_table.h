// The shooting-parameter display table: what each row shows, and the state
// that KvxSetShootingPrm writes for it.
#pragma once

#include "frame/display_row.h"
#include "kvpropst.h"
#include "sharedmaps/shared_maps.h"
#include "shooting/shooting_maps.h"

namespace kvx {

// Everything a Set call of the table writes. All zero, every row shows its
// name, as the table does before its first Set call.
struct ShootingTableState {
    // Indexed by KvxShootingRow. SetShootingPrm resets the whole column before it looks at the
    // record, so a row that the new record does not fill cannot keep the previous picture's id.
    // SetImageSize also reads its entry back after the mapping, to turn 2901 into 2904 for one
    // model.
    int32_t valueIds[KVX_SHOOTING_ROW_END];
    // Written with the shorter end first, whichever order the record has; equal ends give a single
    // number. The unit is not part of the text but comes from the row's unit id. Old text can
    // remain here when an end is absent, so the row's value id, not this buffer, tells whether
    // there is a value.
    char lensRange[32];
    // Built from tenths of a millimetre: 183 is split into 18 and 3. Like the lens text, it stays
    // as it was when the record has no usable value.
    char focalLength[32];
    // The row gets its value only if the copy returns non-zero.
    char ownerName[64];
    // Emptied, unlike the two lens texts, when the record has no body number.
    char bodyNumber[32];
};

using ShootingRow = RowDescriptor<ShootingTableState>;

// SetMapped finds each row's map here, so the map must suit the key passed for that row. Flash and
// red-eye both get FlashMode: mode 3 gives 3201 in the red-eye row. ShootingTable repeats these
// name ids and maps, so change both together.
inline constexpr auto ShootingRows = PlaceRows<ShootingTableState, KVX_SHOOTING_ROW_END>({
    {KVX_SHOOTING_ROW_SHOOTING_MODE, ShootingRow::Mapped(1000, ShootingModeMap)},
    {KVX_SHOOTING_ROW_SHUTTER_SPEED, ShootingRow::Mapped(1001, ShutterSpeedMap)},
    {KVX_SHOOTING_ROW_APERTURE, ShootingRow::Mapped(1002, ApertureMap)},
    {KVX_SHOOTING_ROW_AF_MODE, ShootingRow::Mapped(1003, AfModeMap)},
    {KVX_SHOOTING_ROW_FLASH_COMP, ShootingRow::Mapped(1004, ExposureCompMap)},
    {KVX_SHOOTING_ROW_EXPOSURE_COMP, ShootingRow::Mapped(1005, ExposureCompMap)},
    {KVX_SHOOTING_ROW_BRACKETING, ShootingRow::Mapped(1006, BracketMap)},
    {KVX_SHOOTING_ROW_METERING, ShootingRow::Mapped(1007, MeteringMap)},
    {KVX_SHOOTING_ROW_WHITE_BALANCE, ShootingRow::Mapped(1008, WhiteBalanceMap)},
    {KVX_SHOOTING_ROW_LENS,
     ShootingRow::ComposedText<&ShootingTableState::lensRange>(1009, MillimetreUnitId)},
    {KVX_SHOOTING_ROW_FOCAL_LENGTH,
     ShootingRow::ComposedText<&ShootingTableState::focalLength>(1010, MillimetreUnitId)},
    {KVX_SHOOTING_ROW_FLASH, ShootingRow::Mapped(1011, FlashModeMap)},
    {KVX_SHOOTING_ROW_IMAGE_SIZE, ShootingRow::Mapped(1012, ImageSizeMap)},
    {KVX_SHOOTING_ROW_IMAGE_QUALITY, ShootingRow::Mapped(1013, ImageQualityMap)},
    {KVX_SHOOTING_ROW_FOCUS_POINT, ShootingRow::Mapped(1014, FocusPointMap)},
    {KVX_SHOOTING_ROW_RED_EYE, ShootingRow::Mapped(1015, RedEyeMap)},
    {KVX_SHOOTING_ROW_PARAMETERS, ShootingRow::Heading(1016)},
    // The three parameters name themselves in their values.
    {KVX_SHOOTING_ROW_CONTRAST, ShootingRow::Mapped(NoId, ContrastMap)},
    {KVX_SHOOTING_ROW_SHARPNESS, ShootingRow::Mapped(NoId, SharpnessMap)},
    {KVX_SHOOTING_ROW_SATURATION, ShootingRow::Mapped(NoId, SaturationMap)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS, ShootingRow::Heading(1021)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_1, ShootingRow::Mapped(1101, CustomFunction1Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_2, ShootingRow::Mapped(1102, CustomFunction2Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_3, ShootingRow::Mapped(1103, CustomFunction3Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_4, ShootingRow::Mapped(1104, CustomFunction4Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_5, ShootingRow::Mapped(1105, CustomFunction5Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_6, ShootingRow::Mapped(1106, CustomFunction6Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_7, ShootingRow::Mapped(1107, CustomFunction7Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_8, ShootingRow::Mapped(1108, CustomFunction8Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_9, ShootingRow::Mapped(1109, CustomFunction9Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_10, ShootingRow::Mapped(1110, CustomFunction10Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_11, ShootingRow::Mapped(1111, CustomFunction11Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_12, ShootingRow::Mapped(1112, CustomFunction12Map)},
    {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_13, ShootingRow::Mapped(1113, CustomFunction13Map)},
    {KVX_SHOOTING_ROW_DRIVE_MODE, ShootingRow::Mapped(1017, DriveModeMap)},
    {KVX_SHOOTING_ROW_OWNER, ShootingRow::Text<&ShootingTableState::ownerName>(1018)},
    {KVX_SHOOTING_ROW_BODY_NUMBER,
     ShootingRow::ComposedText<&ShootingTableState::bodyNumber>(1019)},
    {KVX_SHOOTING_ROW_BEEP, ShootingRow::Mapped(1020, BeepMap)},
});

// The row of custom function `number`, 1 to CustomFunctionCount.
constexpr KvxShootingRow ShootingCustomFunctionRow(int32_t number) {
    // Relies on the function rows following their heading in number order: 7 gives the heading's
    // row plus 7. Number 0 would give the heading itself, so SetCustomFunctions skips numbers
    // outside the range before calling.
    return static_cast<KvxShootingRow>(KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + number);
}
// Stops the build if a row is inserted among the functions or the count changes alone; two swapped
// rows before the last would still pass.
static_assert(ShootingCustomFunctionRow(CustomFunctionCount) ==
              KVX_SHOOTING_ROW_CUSTOM_FUNCTION_13);

} // namespace kvx
