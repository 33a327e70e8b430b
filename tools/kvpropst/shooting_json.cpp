/*
 * Builds a ShootingPrm record from JSON text. ShootingFromJson starts from a record of defaults,
 * lets the field table overwrite the plain fields, then fills the custom function slots from a
 * list, and last checks rules that span several fields. That order matters, because the later
 * steps look at values the table has already stored. Errors go through the Reader, which names the
 * field at fault.
 */
#include "shooting_json.h"

#include "json_reader.h"
#include "json_text.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace kvtool {

namespace {

using nlohmann::json;

// Each row ties a JSON key to a member's offset and type; Text rows also give the size of the
// buffer. CustomFunc is absent because it is an array of pairs, read by ReadFunctionList instead.
constexpr std::array ShootingFields{
    Field{"ModelName", offsetof(ShootingPrm, ModelName), FieldType::Text,
          sizeof(ShootingPrm::ModelName)},
    Field{"ImageQuality", offsetof(ShootingPrm, ImageQuality), FieldType::U8},
    Field{"RecordingFormat", offsetof(ShootingPrm, RecordingFormat), FieldType::U8},
    Field{"ImageSize", offsetof(ShootingPrm, ImageSize), FieldType::U8},
    Field{"FlashMode", offsetof(ShootingPrm, FlashMode), FieldType::U8},
    Field{"Beep", offsetof(ShootingPrm, Beep), FieldType::U8},
    Field{"ExposureMode", offsetof(ShootingPrm, ExposureMode), FieldType::U8},
    Field{"SceneMode", offsetof(ShootingPrm, SceneMode), FieldType::U8},
    Field{"DriveMode", offsetof(ShootingPrm, DriveMode), FieldType::U8},
    Field{"MeteringMode", offsetof(ShootingPrm, MeteringMode), FieldType::U8},
    Field{"FocusPoint", offsetof(ShootingPrm, FocusPoint), FieldType::U16},
    Field{"WhiteBalance", offsetof(ShootingPrm, WhiteBalance), FieldType::U8},
    Field{"AfMode", offsetof(ShootingPrm, AfMode), FieldType::U8},
    Field{"ParameterSelector", offsetof(ShootingPrm, ParameterSelector), FieldType::U16},
    Field{"ApertureCode", offsetof(ShootingPrm, ApertureCode), FieldType::U16},
    Field{"ShutterSpeedCode", offsetof(ShootingPrm, ShutterSpeedCode), FieldType::U16},
    Field{"ExposureComp", offsetof(ShootingPrm, ExposureComp), FieldType::U8},
    Field{"FlashExposureComp", offsetof(ShootingPrm, FlashExposureComp), FieldType::U8},
    Field{"Bracketing", offsetof(ShootingPrm, Bracketing), FieldType::U8},
    Field{"FocalLength", offsetof(ShootingPrm, FocalLength), FieldType::U16},
    Field{"LensFocalEnd1", offsetof(ShootingPrm, LensFocalEnd1), FieldType::U16},
    Field{"LensFocalEnd2", offsetof(ShootingPrm, LensFocalEnd2), FieldType::U16},
    Field{"FocalUnitsPerMm", offsetof(ShootingPrm, FocalUnitsPerMm), FieldType::U16},
    Field{"LastCustomFuncNumber", offsetof(ShootingPrm, LastCustomFuncNumber), FieldType::U16},
    Field{"LastCustomFuncSetting", offsetof(ShootingPrm, LastCustomFuncSetting), FieldType::U16},
    Field{"Contrast", offsetof(ShootingPrm, Contrast), FieldType::I32},
    Field{"Sharpness", offsetof(ShootingPrm, Sharpness), FieldType::I32},
    Field{"Saturation", offsetof(ShootingPrm, Saturation), FieldType::I32},
    Field{"OwnerName", offsetof(ShootingPrm, OwnerName), FieldType::Text,
          sizeof(ShootingPrm::OwnerName)},
    Field{"BodyNumber", offsetof(ShootingPrm, BodyNumber), FieldType::U32},
};

constexpr uint16_t EmptyFunction = KVX_NONE16;
// CustomFunc and the last entry, which stands apart.
constexpr size_t FunctionEntries = std::size(ShootingPrm{}.CustomFunc) + 1;
// Functions 1 to this: one setting each in the image record.
constexpr int64_t LastFunction = std::size(ImageProp{}.CustomFunc);

// Zero is the default except where it would read as a real value. With the focal fields left at 0,
// ShootingFromJson would take them as given and reject a description that names none, since
// FocalUnitsPerMm defaults to 0.
ShootingPrm DefaultShooting() {
    ShootingPrm record{};
    record.SceneMode = 255;
    record.ParameterSelector = KVX_NONE16;
    record.FocalLength = KVX_NONE16;
    record.LensFocalEnd1 = KVX_NONE16;
    record.LensFocalEnd2 = KVX_NONE16;
    // FunctionNumber refuses 0 as a function number, so unused slots need the explicit marker.
    for (KvxCustomFuncEntry &entry : record.CustomFunc)
        entry.Number = EmptyFunction;
    record.LastCustomFuncNumber = EmptyFunction;
    record.BodyNumber = UINT32_MAX;
    return record;
}

uint16_t FunctionNumber(const Reader &reader, const json &value, const std::string &path) {
    // The 16-bit range applies first, so the cast below cannot wrap: 70000 would otherwise become
    // 4464.
    const int64_t number = reader.Integer(value, path, RangeOf(FieldType::U16));
    if (number != EmptyFunction && (number < 1 || number > LastFunction))
        reader.Fail(path, "value " + std::to_string(number) + " is out of range (1 to " +
                              std::to_string(LastFunction) + ", or 65535 for no function)");
    return static_cast<uint16_t>(number);
}

struct FunctionSetting {
    uint16_t number = EmptyFunction;
    uint16_t setting = 0;
};

// A key left out keeps its default, so {} gives an empty slot and {"Number": 4} gives function 4
// with setting 0.
FunctionSetting ReadFunctionEntry(const Reader &reader, const json &entry,
                                  const std::string &path) {
    // Must come before items(), which would also iterate over an array or a single value.
    reader.Object(entry, path);
    FunctionSetting result;
    for (const auto &[key, value] : entry.items()) {
        if (key == "Number")
            result.number = FunctionNumber(reader, value, Join(path, key));
        else if (key == "Setting")
            result.setting = static_cast<uint16_t>(
                reader.Integer(value, Join(path, key), RangeOf(FieldType::U16)));
        else
            reader.UnknownField(path, key);
    }
    return result;
}

void StoreFunction(ShootingPrm &record, size_t entry, FunctionSetting function) {
    // The index one past the array means the separate last entry. Larger indexes would land there
    // too, so callers must cap the list length.
    if (entry < std::size(record.CustomFunc)) {
        record.CustomFunc[entry].Number = function.number;
        record.CustomFunc[entry].Setting = function.setting;
    } else {
        record.LastCustomFuncNumber = function.number;
        record.LastCustomFuncSetting = function.setting;
    }
}

// The length is checked before anything is stored. A shorter list is fine: three entries fill
// slots 0 to 2 and the others stay as DefaultShooting left them.
void ReadFunctionList(const Reader &reader, const json &list, const std::string &path,
                      size_t capacity, ShootingPrm &record) {
    reader.Array(list, path);
    if (list.size() > capacity)
        reader.Fail(path, "list of " + std::to_string(list.size()) +
                              " entries is too long (at most " + std::to_string(capacity) + ")");
    // An entry's position picks its slot, whatever Number it carries.
    for (size_t i = 0; i < list.size(); ++i)
        StoreFunction(record, i, ReadFunctionEntry(reader, list[i], Item(path, i)));
}

} // namespace

ShootingPrm ShootingFromJson(std::string_view text, const std::string &source) {
    const Reader reader(source, text);
    const json root = ParseJsonText(text, source);
    ShootingPrm record = DefaultShooting();
    // The two keys named at the end have no row in the table and are handled below.
    reader.ApplyFields(root, "", ShootingFields, &record, {"CustomFunc", "CustomFunctions"});
    if (root.contains("CustomFunc") && root.contains("CustomFunctions"))
        reader.Fail("", "give either CustomFunc or CustomFunctions, not both");
    if (root.contains("CustomFunctions")) {
        // A full CustomFunctions list writes the last entry as well, and would overwrite what the
        // table stored from these keys. The mix is refused even when the list is too short to
        // reach that entry.
        if (root.contains("LastCustomFuncNumber") || root.contains("LastCustomFuncSetting"))
            reader.Fail("CustomFunctions", "includes the last entry; leave out LastCustomFunc*");
        ReadFunctionList(reader, root["CustomFunctions"], "CustomFunctions", FunctionEntries,
                         record);
    }
    // One entry fewer than above, so this list never touches the last entry, which can be given
    // beside it through its own two keys.
    if (root.contains("CustomFunc"))
        ReadFunctionList(reader, root["CustomFunc"], "CustomFunc", FunctionEntries - 1, record);
    // Called only for its check, as the value is already stored. The table tests just the 16-bit
    // range, so 0 gets past it and is caught here.
    if (root.contains("LastCustomFuncNumber"))
        FunctionNumber(reader, root["LastCustomFuncNumber"], "LastCustomFuncNumber");
    // Judged by value and not by key: a focal field written out as the none marker counts as not
    // given.
    const bool focalGiven = record.FocalLength != KVX_NONE16 ||
                            record.LensFocalEnd1 != KVX_NONE16 ||
                            record.LensFocalEnd2 != KVX_NONE16;
    if (focalGiven && record.FocalUnitsPerMm == 0)
        reader.Fail("FocalUnitsPerMm", "must not be 0 when a focal length is given");
    return record;
}

} // namespace kvtool
