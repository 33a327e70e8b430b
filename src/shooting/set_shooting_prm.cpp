#include "shooting/set_shooting_prm.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "fields/millimetre_tenths.h"
#include "fields/none16.h"
#include "fields/number_text.h"
#include "fields/text_copy.h"
#include "frame/display_row.h"
#include "kvpropst.h"
#include "sharedmaps/body_number_text.h"
#include "sharedmaps/shared_maps.h"
#include "shooting/shooting_table.h"

namespace kvx {

namespace {

constexpr uint8_t NoSceneMode = 255;
constexpr uint8_t RawRecording = 2;
constexpr int32_t RawQualityKey = 4;
constexpr int32_t MediumId = 2901;  // "Medium"
constexpr int32_t Medium1Id = 2904; // "Medium1"
constexpr int32_t StandardParametersKey = 65536;
constexpr uint32_t NoBodyNumber = 0xFFFFFFFF;
// The entries of CustomFunc, and the last one that stands apart.
constexpr int32_t CustomFuncEntryCount = std::size(ShootingPrm{}.CustomFunc) + 1;

// Rows named by this table's enum, so that no other table's row is written.
void Show(ShootingTableState &state, KvxShootingRow row) { ShowRow(state, row); }
void SetMapped(ShootingTableState &state, KvxShootingRow row, int32_t key) {
    SetMappedRow(ShootingRows, state, row, key);
}

// Whole, case-sensitive comparison that reads at most the name and its
// zero, never past the record's 64 bytes: a model name without a
// terminator matches none of the known models.
bool ModelIs(const ShootingPrm &record, const char *name) {
    const size_t length = std::strlen(name);
    return length < sizeof record.ModelName && std::memcmp(record.ModelName, name, length + 1) == 0;
}

uint8_t ShootingModeKey(const ShootingPrm &record) {
    const uint8_t exposureMode = record.ExposureMode;
    const uint8_t sceneMode = record.SceneMode;
    // Scene modes are keyed from 100 on; the sum wraps at 256.
    const uint8_t sceneKey =
        sceneMode == NoSceneMode ? NoSceneMode : static_cast<uint8_t>(sceneMode + 100);
    if (ModelIs(record, "Vyr N18"))
        return exposureMode != 0 ? exposureMode : sceneKey;
    if (ModelIs(record, "Zentrovar T4") || ModelIs(record, "Zentrovar Kx-60"))
        return exposureMode;
    return sceneKey;
}

uint8_t AfModeKey(const ShootingPrm &record) {
    if (record.AfMode != 0)
        return record.AfMode;
    return ModelIs(record, "Vyr N18") ? 0 : 100; // "AF One shot" or "Singola"
}

// Top bits 1: every value is the manual centre point; top bits 3: the value
// itself; anything else gets key 0, which the map lacks.
int32_t FocusKey(uint16_t focusPoint) {
    switch (focusPoint & 0xF000) {
    case 0x1000:
        return 0x1000;
    case 0x3000:
        return focusPoint;
    default:
        return 0;
    }
}

uint16_t FocalTenths(uint16_t value, uint16_t unitsPerMm) {
    return static_cast<uint16_t>(TenthsOfMillimetre(value, unitsPerMm));
}

NumberText &Millimetres(NumberText &text, uint16_t tenths) {
    return text.Tenths(tenths / 10, tenths % 10);
}

// A divisor of 0 leaves the row without value and its text as it was.
void SetLensRange(ShootingTableState &state, const ShootingPrm &record) {
    const uint16_t units = record.FocalUnitsPerMm;
    if (record.LensFocalEnd1 == None16 || record.LensFocalEnd2 == None16 || units == 0)
        return;
    uint16_t shorter = FocalTenths(record.LensFocalEnd1, units);
    uint16_t longer = FocalTenths(record.LensFocalEnd2, units);
    if (shorter > longer)
        std::swap(shorter, longer);
    NumberText text(state.lensRange);
    Millimetres(text, shorter);
    if (shorter != longer)
        Millimetres(text.Literal(" - "), longer);
    Show(state, KVX_SHOOTING_ROW_LENS);
}

void SetFocalLength(ShootingTableState &state, const ShootingPrm &record) {
    const uint16_t units = record.FocalUnitsPerMm;
    if (record.FocalLength == None16 || units == 0)
        return;
    NumberText text(state.focalLength);
    Millimetres(text, FocalTenths(record.FocalLength, units));
    Show(state, KVX_SHOOTING_ROW_FOCAL_LENGTH);
}

void SetImageSize(ShootingTableState &state, const ShootingPrm &record) {
    SetMapped(state, KVX_SHOOTING_ROW_IMAGE_SIZE, record.ImageSize);
    int32_t &valueId = state.valueIds[KVX_SHOOTING_ROW_IMAGE_SIZE];
    if (ModelIs(record, "Zentrovar T5") && valueId == MediumId)
        valueId = Medium1Id;
}

// Only the low 16 bits key the maps, so -1 reads as 65535 ("Bassa").
int32_t LowWord(int32_t value) { return static_cast<uint16_t>(value); }

void SetPictureParameters(ShootingTableState &state, const ShootingPrm &record) {
    const uint16_t selector = record.ParameterSelector;
    if (selector == None16)
        return;
    if ((selector & 0xF) != 0) {
        SetMapped(state, KVX_SHOOTING_ROW_CONTRAST, LowWord(record.Contrast));
        SetMapped(state, KVX_SHOOTING_ROW_SHARPNESS, LowWord(record.Sharpness));
        SetMapped(state, KVX_SHOOTING_ROW_SATURATION, LowWord(record.Saturation));
    } else {
        SetMapped(state, KVX_SHOOTING_ROW_CONTRAST, StandardParametersKey);
    }
    Show(state, KVX_SHOOTING_ROW_PARAMETERS);
}

struct CustomFuncSetting {
    uint16_t number;
    uint16_t setting;
};

// The last entry stands apart in the record.
CustomFuncSetting CustomFuncEntry(const ShootingPrm &record, int32_t k) {
    if (k < CustomFuncEntryCount - 1)
        return {record.CustomFunc[k].Number, record.CustomFunc[k].Setting};
    return {record.LastCustomFuncNumber, record.LastCustomFuncSetting};
}

// Later entries win; a number that names no function has no row to fill and
// leaves the heading alone.
void SetCustomFunctions(ShootingTableState &state, const ShootingPrm &record) {
    for (int32_t k = 0; k < CustomFuncEntryCount; ++k) {
        const CustomFuncSetting entry = CustomFuncEntry(record, k);
        if (entry.number == None16 || entry.number < 1 || entry.number > CustomFunctionCount)
            continue;
        Show(state, KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS);
        SetMapped(state, ShootingCustomFunctionRow(entry.number), entry.setting);
    }
}

void SetBodyNumber(ShootingTableState &state, const ShootingPrm &record) {
    const uint32_t body = record.BodyNumber;
    if (body == NoBodyNumber) {
        state.bodyNumber[0] = 0;
        return;
    }
    WriteBodyNumber(state.bodyNumber, body);
    Show(state, KVX_SHOOTING_ROW_BODY_NUMBER);
}

// At most 63 characters, also from a name that fills all 64 bytes.
void SetOwner(ShootingTableState &state, const ShootingPrm &record) {
    if (CopyBoundedText(state.ownerName, record.OwnerName, sizeof record.OwnerName) != 0)
        Show(state, KVX_SHOOTING_ROW_OWNER);
}

void SetShootingTable(ShootingTableState &state, const ShootingPrm &record) {
    SetMapped(state, KVX_SHOOTING_ROW_SHOOTING_MODE, ShootingModeKey(record));
    SetMapped(state, KVX_SHOOTING_ROW_SHUTTER_SPEED, record.ShutterSpeedCode);
    SetMapped(state, KVX_SHOOTING_ROW_APERTURE, record.ApertureCode);
    SetMapped(state, KVX_SHOOTING_ROW_AF_MODE, AfModeKey(record));
    SetMapped(state, KVX_SHOOTING_ROW_FLASH_COMP, record.FlashExposureComp);
    SetMapped(state, KVX_SHOOTING_ROW_EXPOSURE_COMP, record.ExposureComp);
    SetMapped(state, KVX_SHOOTING_ROW_METERING, record.MeteringMode);
    SetMapped(state, KVX_SHOOTING_ROW_BRACKETING, record.Bracketing);
    SetMapped(state, KVX_SHOOTING_ROW_WHITE_BALANCE, record.WhiteBalance);
    SetLensRange(state, record);
    SetFocalLength(state, record);
    SetMapped(state, KVX_SHOOTING_ROW_FLASH, record.FlashMode);
    SetImageSize(state, record);
    SetMapped(state, KVX_SHOOTING_ROW_IMAGE_QUALITY,
              record.RecordingFormat == RawRecording ? RawQualityKey : record.ImageQuality);
    SetMapped(state, KVX_SHOOTING_ROW_FOCUS_POINT, FocusKey(record.FocusPoint));
    SetMapped(state, KVX_SHOOTING_ROW_RED_EYE, record.FlashMode);
    SetPictureParameters(state, record);
    SetCustomFunctions(state, record);
    SetMapped(state, KVX_SHOOTING_ROW_DRIVE_MODE, record.DriveMode);
    SetBodyNumber(state, record);
    SetOwner(state, record);
    SetMapped(state, KVX_SHOOTING_ROW_BEEP, record.Beep);
}

} // namespace

void SetShootingPrm(ShootingTableState &state, const ShootingPrm *record) {
    ResetValueIds(state);
    if (record != nullptr)
        SetShootingTable(state, *record);
}

} // namespace kvx
