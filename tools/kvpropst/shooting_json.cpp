#include "shooting_json.h"

#include "json_reader.h"
#include "json_text.h"
#include "record_tables.h"

#include <cstddef>
#include <iterator>

namespace kvtool {

namespace {

using nlohmann::json;

// CustomFunc and the last entry, which stands apart.
constexpr size_t FunctionEntries = std::size(ShootingPrm{}.CustomFunc) + 1;

struct FunctionSetting {
    uint16_t number = KVX_NONE16;
    uint16_t setting = 0;
};

FunctionSetting ReadFunctionEntry(const Reader &reader, const json &entry,
                                  const std::string &path) {
    reader.Object(entry, path);
    FunctionSetting result;
    for (const auto &[key, value] : entry.items()) {
        const std::string at = Join(path, key);
        if (key == "Number") {
            result.number =
                static_cast<uint16_t>(reader.Integer(value, at, RangeOf(FieldType::U16)));
            reader.Narrow(at, result.number, records::FunctionNumbers);
        } else if (key == "Setting") {
            result.setting =
                static_cast<uint16_t>(reader.Integer(value, at, RangeOf(FieldType::U16)));
        } else {
            reader.UnknownField(path, key);
        }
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
    return ShootingFromJson(ParseJsonText(text, source), Reader(source, text));
}

ShootingPrm ShootingFromJson(const json &root, const Reader &reader) {
    ShootingPrm record;
    KvxInitShootingPrm(&record);
    reader.ApplyFields(root, "", records::ShootingPrmJson, &record,
                       {"CustomFunc", "CustomFunctions"});
    if (root.contains("CustomFunc") && root.contains("CustomFunctions"))
        reader.Fail("", "give either CustomFunc or CustomFunctions, not both");
    if (root.contains("CustomFunctions")) {
        if (root.contains("LastCustomFuncNumber") || root.contains("LastCustomFuncSetting"))
            reader.Fail("CustomFunctions", "includes the last entry; leave out LastCustomFunc*");
        ReadFunctionList(reader, root["CustomFunctions"], "CustomFunctions", FunctionEntries,
                         record);
    }
    if (root.contains("CustomFunc"))
        ReadFunctionList(reader, root["CustomFunc"], "CustomFunc", FunctionEntries - 1, record);
    records::CheckFields(reader, "", record);
    return record;
}

} // namespace kvtool
