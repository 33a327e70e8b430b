#include "shooting/set_shooting_prm.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/display_row.h"
#include "frame/none16.h"
#include "frame/number_text.h"
#include "frame/text_copy.h"
#include "kvpropst.h"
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
constexpr int32_t CustomFuncEntryCount = 14;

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

// Tenths of a millimetre: cut to hundredths, then rounded half up.
uint16_t FocalTenths(uint16_t value, uint16_t unitsPerMm) {
    return static_cast<uint16_t>((value * 100u / unitsPerMm + 5) / 10);
}

// Tenths as "%d.%d".
NumberText &Millimetres(NumberText &text, uint16_t tenths) {
    return text.Decimal(tenths / 10).Literal(".").Decimal(tenths % 10);
}

// A divisor of 0 leaves the row without value and its text as it was.
void SetLensRange(const ShootingPrm &record) {
    const uint16_t units = record.FocalUnitsPerMm;
    if (record.LensFocalEnd1 == None16 || record.LensFocalEnd2 == None16 || units == 0)
        return;
    uint16_t shorter = FocalTenths(record.LensFocalEnd1, units);
    uint16_t longer = FocalTenths(record.LensFocalEnd2, units);
    if (shorter > longer)
        std::swap(shorter, longer);
    NumberText text(LensRangeText);
    Millimetres(text, shorter);
    if (shorter != longer)
        Millimetres(text.Literal(" - "), longer);
    ShowRow(ShootingTable, KVX_SHOOTING_ROW_LENS);
}

void SetFocalLength(const ShootingPrm &record) {
    const uint16_t units = record.FocalUnitsPerMm;
    if (record.FocalLength == None16 || units == 0)
        return;
    NumberText text(FocalLengthText);
    Millimetres(text, FocalTenths(record.FocalLength, units));
    ShowRow(ShootingTable, KVX_SHOOTING_ROW_FOCAL_LENGTH);
}

void SetImageSize(const ShootingPrm &record) {
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_IMAGE_SIZE, record.ImageSize);
    DisplayRow &row = ShootingTable[KVX_SHOOTING_ROW_IMAGE_SIZE];
    if (ModelIs(record, "Zentrovar T5") && row.valueId == MediumId)
        row.valueId = Medium1Id;
}

// Only the low 16 bits key the maps, so -1 reads as 65535 ("Bassa").
int32_t LowWord(int32_t value) { return static_cast<uint16_t>(value); }

void SetPictureParameters(const ShootingPrm &record) {
    const uint16_t selector = record.ParameterSelector;
    if (selector == None16)
        return;
    if ((selector & 0xF) != 0) {
        SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_CONTRAST, LowWord(record.Contrast));
        SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_SHARPNESS, LowWord(record.Sharpness));
        SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_SATURATION, LowWord(record.Saturation));
    } else {
        SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_CONTRAST, StandardParametersKey);
    }
    ShowRow(ShootingTable, KVX_SHOOTING_ROW_PARAMETERS);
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
void SetCustomFunctions(const ShootingPrm &record) {
    for (int32_t k = 0; k < CustomFuncEntryCount; ++k) {
        const CustomFuncSetting entry = CustomFuncEntry(record, k);
        if (entry.number == None16 || entry.number < 1 || entry.number > CustomFunctionCount)
            continue;
        ShowRow(ShootingTable, KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS);
        SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + entry.number,
                       entry.setting);
    }
}

void SetBodyNumber(const ShootingPrm &record) {
    const uint32_t body = record.BodyNumber;
    if (body == NoBodyNumber) {
        BodyNumberText[0] = 0;
        return;
    }
    NumberText(BodyNumberText).UpperHex(body >> 16, 4).Decimal(body & 0xFFFF, 5, Pad::Zero);
    ShowRow(ShootingTable, KVX_SHOOTING_ROW_BODY_NUMBER);
}

// At most 63 characters, also from a name that fills all 64 bytes.
void SetOwner(const ShootingPrm &record) {
    if (CopyBoundedText(OwnerNameText, record.OwnerName, sizeof record.OwnerName) != 0)
        ShowRow(ShootingTable, KVX_SHOOTING_ROW_OWNER);
}

void SetShootingTable(const ShootingPrm &record) {
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_SHOOTING_MODE, ShootingModeKey(record));
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_SHUTTER_SPEED, record.ShutterSpeedCode);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_APERTURE, record.ApertureCode);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_AF_MODE, AfModeKey(record));
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_FLASH_COMP, record.FlashExposureComp);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_EXPOSURE_COMP, record.ExposureComp);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_METERING, record.MeteringMode);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_BRACKETING, record.Bracketing);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_WHITE_BALANCE, record.WhiteBalance);
    SetLensRange(record);
    SetFocalLength(record);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_FLASH, record.FlashMode);
    SetImageSize(record);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_IMAGE_QUALITY,
                   record.RecordingFormat == RawRecording ? RawQualityKey : record.ImageQuality);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_FOCUS_POINT, FocusKey(record.FocusPoint));
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_RED_EYE, record.FlashMode);
    SetPictureParameters(record);
    SetCustomFunctions(record);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_DRIVE_MODE, record.DriveMode);
    SetBodyNumber(record);
    SetOwner(record);
    SetMappedValue(ShootingTable, KVX_SHOOTING_ROW_BEEP, record.Beep);
}

} // namespace

void SetShootingPrm(const ShootingPrm *record) {
    ResetValueIds(ShootingTable);
    if (record != nullptr)
        SetShootingTable(*record);
}

} // namespace kvx
