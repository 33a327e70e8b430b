/*
 * Turns JSON descriptions into a ShootingPrm record or into the inputs of the image property
 * builder. Tables pair JSON names with a place and a type in a record; Reader looks keys up in
 * them, checks the values and writes them there, and throws BadInput with the source and the
 * field's path when something does not fit. Fields that the JSON leaves out keep the defaults set
 * beforehand. Stream lists are encoded as little-endian bytes that BuildDescription owns, and
 * Inputs() lends them to the builder as spans.
 */
#include "record_json.h"

#include "errors.h"
#include "json_text.h"
#include "terminal_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace kvtool {

namespace {

using nlohmann::json;

// Selects the accepted range and the number of bytes stored. Text is used for record fields but is
// no payload type.
enum class FieldType { U8, U16, U32, I32, F32, Text };

// One field of a record that JSON may set, by its name in kvpropst.h.
struct Field {
    // Compared with the JSON key exactly, upper and lower case included.
    std::string_view name;
    // Write adds this to an untyped record pointer, so a table may be used just with the structure
    // its offsets were taken from.
    size_t offset;
    // Has to match the member's width: U32 on a two-byte member would overwrite the two bytes
    // after it.
    FieldType type;
    size_t size = 0; // room of a text field, its zero included
};

// Reserved members are not listed, so naming one in the JSON is an unknown field. The custom
// function array is missing too, because ShootingFromJson reads its lists itself.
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

// Offsets into ShotRecord; ReadBuildKey sets the record's defaults before this table is applied.
constexpr std::array ShotFields{
    Field{"ShotTime", offsetof(ShotRecord, ShotTime), FieldType::I32},
    Field{"SerialNumber", offsetof(ShotRecord, SerialNumber), FieldType::I32},
    Field{"OwnerName", offsetof(ShotRecord, OwnerName), FieldType::Text,
          sizeof(ShotRecord::OwnerName)},
};

// The floating-point members go through Reader::Float, which accepts whole numbers as well: 8 and
// 8.0 store the same value.
constexpr std::array ExposureFields{
    Field{"Av", offsetof(ExposureRecord, Av), FieldType::F32},
    Field{"Tv", offsetof(ExposureRecord, Tv), FieldType::F32},
    Field{"ExpComp", offsetof(ExposureRecord, ExpComp), FieldType::F32},
    Field{"FlashValue", offsetof(ExposureRecord, FlashValue), FieldType::F32},
    Field{"SelfTimer", offsetof(ExposureRecord, SelfTimer), FieldType::U16},
    Field{"MacroFlag", offsetof(ExposureRecord, MacroFlag), FieldType::U8},
};

constexpr std::array ImageFields{
    Field{"Kind", offsetof(ImageRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(ImageRecord, Width), FieldType::U16},
    Field{"Height", offsetof(ImageRecord, Height), FieldType::U16},
};

// FrameRate and Kind also depend on each other; ReadBuildKey checks that after the table has been
// applied, since a table entry sees one value at a time.
constexpr std::array MovieFields{
    Field{"Kind", offsetof(MovieRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(MovieRecord, Width), FieldType::U16},
    Field{"Height", offsetof(MovieRecord, Height), FieldType::U16},
    Field{"FrameRate", offsetof(MovieRecord, FrameRate), FieldType::U16},
    Field{"FrameCount", offsetof(MovieRecord, FrameCount), FieldType::U16},
};

// The builder's plain arguments, by their parameter names.
template <typename T> struct Argument {
    std::string_view name;
    // A pointer to member lets one loop in ReadBuildKey set whichever input the name selects.
    T kvpropst::BuilderInputs::*member;
};

// Range-checked as I32, so negative numbers are accepted here.
constexpr std::array SignedArguments{
    Argument<int32_t>{"time1", &kvpropst::BuilderInputs::time1},
    Argument<int32_t>{"time2", &kvpropst::BuilderInputs::time2},
    Argument<int32_t>{"dirNumber", &kvpropst::BuilderInputs::dirNumber},
    Argument<int32_t>{"fileNumber", &kvpropst::BuilderInputs::fileNumber},
};

// Range-checked as U32: up to 4294967295, and no negative numbers.
constexpr std::array UnsignedArguments{
    Argument<uint32_t>{"imageFileSize", &kvpropst::BuilderInputs::imageFileSize},
    Argument<uint32_t>{"movieFileSize", &kvpropst::BuilderInputs::movieFileSize},
};

// Optional texts: null in the JSON leaves the input without a value, which is not the same as an
// empty text.
constexpr std::array TextArguments{
    Argument<std::optional<std::string>>{"altFileName", &kvpropst::BuilderInputs::altFileName},
    Argument<std::optional<std::string>>{"fileName", &kvpropst::BuilderInputs::fileName},
    Argument<std::optional<std::string>>{"fileName2", &kvpropst::BuilderInputs::fileName2},
};

// The builder copies these texts into the record's fields.
constexpr size_t ModelNameRoom = sizeof(ImageProp::ModelName);
// One limit serves altFileName, fileName and fileName2 alike.
constexpr size_t FileNameRoom = sizeof(ImageProp::FileName);

// Typed payload items of a stream entry.
struct PayloadType {
    std::string_view name;
    FieldType type;
};

// Text has no entry here, so characters go into a payload as "Hex" or as U8 numbers. "Hex" itself
// is handled apart in AppendPayloadItem.
constexpr std::array PayloadTypes{
    PayloadType{"U8", FieldType::U8},   PayloadType{"U16", FieldType::U16},
    PayloadType{"U32", FieldType::U32}, PayloadType{"I32", FieldType::I32},
    PayloadType{"F32", FieldType::F32},
};

// Both ends are included. 64-bit bounds can hold the U32 and the I32 range in one type.
struct IntegerRange {
    int64_t min;
    int64_t max;
};

constexpr IntegerRange RangeOf(FieldType type) {
    switch (type) {
    case FieldType::U8:
        return {0, UINT8_MAX};
    case FieldType::U16:
        return {0, UINT16_MAX};
    case FieldType::U32:
        return {0, UINT32_MAX};
    // Meant for I32; callers do not ask for the range of F32 or Text.
    default:
        return {INT32_MIN, INT32_MAX};
    }
}

// Builds the path shown in error messages: an empty path and "Beep" give "Beep", while
// "source1[2]" and "Tag" give "source1[2].Tag".
std::string Join(const std::string &path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Indexes count from 0, so the third entry of source1 is "source1[2]".
std::string Item(const std::string &path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Reads values for one input file and names the file and field at fault.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // An empty path stands for the whole document and is left out: "a.json: expected an object",
    // but "a.json: Beep: expected an integer". As it does not return, callers need no else after
    // it.
    [[noreturn]] void Fail(const std::string &path, const std::string &what) const {
        throw BadInput(source_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    // Hands back the same value, so that a check can stand inside an expression; the reference
    // lives as long as the caller's JSON.
    const json &Object(const json &value, const std::string &path) const {
        if (!value.is_object())
            Fail(path, "expected an object");
        return value;
    }

    const json &Array(const json &value, const std::string &path) const {
        if (!value.is_array())
            Fail(path, "expected a list");
        return value;
    }

    // Accepts a JSON integer or a text such as "0x1F", which gives 31. A number written with a
    // fraction, even 1.0, is refused. The three sources meet in one range check at the end.
    int64_t Integer(const json &value, const std::string &path, IntegerRange range) const {
        int64_t number = 0;
        // Asked first, because is_number_integer is also true for unsigned numbers, and
        // get<int64_t> would turn a very large one negative.
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            // Without this test 18446744073709551615 would become -1 in the cast and pass as a
            // valid I32.
            if (u > static_cast<uint64_t>(INT64_MAX))
                OutOfRange(path, std::to_string(u), range);
            number = static_cast<int64_t>(u);
        } else if (value.is_number_integer()) {
            number = value.get<int64_t>();
        } else if (value.is_string()) {
            // Hexadecimal text is read as a value and not as a bit pattern: "0xFFFFFFFF" is
            // 4294967295, which is out of range for I32 and not -1.
            number = Hexadecimal(value.get<std::string>(), path, range);
        } else {
            Fail(path, "expected an integer");
        }
        if (number < range.min || number > range.max)
            OutOfRange(path, std::to_string(number), range);
        return number;
    }

    float Float(const json &value, const std::string &path) const {
        if (!value.is_number())
            Fail(path, "expected a number");
        const double number = value.get<double>();
        // Tested before the cast, since converting a double beyond the float range is undefined:
        // 1e39 is refused here. Lost precision is accepted, so 0.1 is stored as the nearest float.
        if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
            Fail(path, "value " + value.dump() + " is out of range of a 32-bit float");
        return static_cast<float>(number);
    }

    std::string Text(const json &value, const std::string &path, size_t room) const {
        if (!value.is_string())
            Fail(path, "expected a text");
        // Converted before it is measured, because the record holds the narrow encoding and a
        // character may take another number of bytes there than in UTF-8.
        const std::optional<std::string> narrow = Utf8ToNarrow(value.get<std::string>());
        if (!narrow)
            Fail(path, "text has characters that " + NarrowEncodingName() + " cannot hold");
        if (narrow->find('\0') != std::string::npos)
            Fail(path, "text holds a zero character");
        // `room` includes the terminating zero, so a field of 32 bytes takes at most 31. An empty
        // text is accepted.
        if (narrow->size() >= room)
            Fail(path, "text of " + std::to_string(narrow->size()) +
                           " bytes is too long (at most " + std::to_string(room - 1) + ")");
        return *narrow;
    }

    // Stores one checked value at the field's place. The checks throw before a byte is written, so
    // a refused value leaves the field as it was.
    void Write(const json &value, const std::string &path, const Field &field, void *record) const {
        unsigned char *at = static_cast<unsigned char *>(record) + field.offset;
        // The argument's type decides how many bytes are copied, hence the explicit casts below:
        // an uncast int64_t would write eight bytes over the neighbouring fields. memcpy also
        // needs no alignment of the untyped pointer.
        auto store = [at](auto number) { std::memcpy(at, &number, sizeof number); };
        switch (field.type) {
        case FieldType::U8:
            store(static_cast<uint8_t>(Integer(value, path, RangeOf(field.type))));
            break;
        case FieldType::U16:
            store(static_cast<uint16_t>(Integer(value, path, RangeOf(field.type))));
            break;
        case FieldType::U32:
            store(static_cast<uint32_t>(Integer(value, path, RangeOf(field.type))));
            break;
        case FieldType::I32:
            store(static_cast<int32_t>(Integer(value, path, RangeOf(field.type))));
            break;
        case FieldType::F32:
            store(Float(value, path));
            break;
        case FieldType::Text: {
            const std::string text = Text(value, path, field.size);
            // Clearing the whole field first supplies the terminating zero and removes what the
            // field held before.
            std::memset(at, 0, field.size);
            std::memcpy(at, text.data(), text.size());
            break;
        }
        }
    }

    // Sets the record's fields from an object; `elsewhere` names the keys
    // that the caller reads itself.
    template <size_t N>
    void ApplyFields(const json &object, const std::string &path,
                     const std::array<Field, N> &fields, void *record,
                     std::initializer_list<std::string_view> elsewhere = {}) const {
        // Also protects the callers: after this returns, the value is known to be an object and
        // can be searched by key.
        Object(object, path);
        for (const auto &item : object.items()) {
            const std::string &key = item.key();
            const json &value = item.value();
            if (std::find(elsewhere.begin(), elsewhere.end(), key) != elsewhere.end())
                continue;
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const Field &f) { return f.name == key; });
            // A misspelt name stops the read; if it were ignored, the field would keep its default
            // without notice.
            if (field == fields.end())
                Fail(path, "unknown field \"" + key + "\"");
            Write(value, Join(path, key), *field, record);
        }
    }

  private:
    // Takes the number as text, so that values too large for int64_t can be shown too: "value 300
    // is out of range (0 to 255)".
    [[noreturn]] void OutOfRange(const std::string &path, const std::string &number,
                                 IntegerRange range) const {
        Fail(path, "value " + number + " is out of range (" + std::to_string(range.min) + " to " +
                       std::to_string(range.max) + ")");
    }

    int64_t Hexadecimal(const std::string &text, const std::string &path,
                        IntegerRange range) const {
        // Three characters are the least that can hold the prefix and one digit, so "0x" alone is
        // refused.
        if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
            Fail(path, "expected an integer or a text \"0x...\"");
        uint64_t number = 0;
        const char *end = text.data() + text.size();
        // With base 16, from_chars accepts no "0x" and so starts after it. It takes no sign for an
        // unsigned type either, so "0x-5" is refused below.
        const auto [stop, error] = std::from_chars(text.data() + 2, end, number, 16);
        // Looked at before the overflow: from_chars also runs over the remaining digits of a
        // number too large, so stopping early means a wrong character, such as the G in "0x12G".
        if (stop != end)
            Fail(path, "\"" + text + "\" is not a hexadecimal number");
        if (error == std::errc::result_out_of_range || number > static_cast<uint64_t>(INT64_MAX))
            OutOfRange(path, text, range);
        return static_cast<int64_t>(number);
    }

    // Name of the input as it appears in messages; it opens nothing.
    std::string source_;
};

// --- Shooting record -------------------------------------------------------

constexpr uint16_t EmptyFunction = KVX_NONE16;
constexpr size_t FunctionEntries = 14; // CustomFunc[0..12] and the last one

// Starting point for ShootingFromJson: members not set here are zero, and the rest get a value
// that differs from zero. ShootingFromJson later compares the three focal fields with KVX_NONE16
// to see whether one was given.
ShootingPrm DefaultShooting() {
    ShootingPrm record{};
    record.SceneMode = 255;
    record.ParameterSelector = KVX_NONE16;
    record.FocalLength = KVX_NONE16;
    record.LensFocalEnd1 = KVX_NONE16;
    record.LensFocalEnd2 = KVX_NONE16;
    for (KvxCustomFuncEntry &entry : record.CustomFunc)
        entry.Number = EmptyFunction;
    record.LastCustomFuncNumber = EmptyFunction;
    record.BodyNumber = UINT32_MAX;
    return record;
}

// Two checks in turn: the value has to fit 16 bits, then be 1 to 13 or 65535. So 13 passes, while
// 0, 14 and 65534 are refused by the second one.
uint16_t FunctionNumber(const Reader &reader, const json &value, const std::string &path) {
    const int64_t number = reader.Integer(value, path, RangeOf(FieldType::U16));
    if (number != EmptyFunction && (number < 1 || number > 13))
        reader.Fail(path, "value " + std::to_string(number) +
                              " is out of range (1 to 13, or 65535 for no function)");
    return static_cast<uint16_t>(number);
}

// Starts out as an empty entry, so an object without "Number" is stored as no function, even if it
// has a "Setting".
struct FunctionSetting {
    uint16_t number = EmptyFunction;
    uint16_t setting = 0;
};

FunctionSetting ReadFunctionEntry(const Reader &reader, const json &entry,
                                  const std::string &path) {
    reader.Object(entry, path);
    FunctionSetting result;
    for (const auto &[key, value] : entry.items()) {
        if (key == "Number")
            result.number = FunctionNumber(reader, value, Join(path, key));
        else if (key == "Setting")
            result.setting = static_cast<uint16_t>(
                reader.Integer(value, Join(path, key), RangeOf(FieldType::U16)));
        else
            reader.Fail(path, "unknown field \"" + key + "\"");
    }
    return result;
}

// Treats the array and the separate last pair as one run of 14: indexes 0 to 12 go into
// CustomFunc, and 13 goes into LastCustomFuncNumber and LastCustomFuncSetting. A higher index
// would land in the last pair too, so callers limit the list's length first.
void StoreFunction(ShootingPrm &record, size_t entry, FunctionSetting function) {
    if (entry < std::size(record.CustomFunc)) {
        record.CustomFunc[entry].Number = function.number;
        record.CustomFunc[entry].Setting = function.setting;
    } else {
        record.LastCustomFuncNumber = function.number;
        record.LastCustomFuncSetting = function.setting;
    }
}

// A capacity of 13 keeps a list inside CustomFunc, one of 14 lets it reach the last pair. A
// shorter list leaves the remaining entries at the defaults of DefaultShooting.
void ReadFunctionList(const Reader &reader, const json &list, const std::string &path,
                      size_t capacity, ShootingPrm &record) {
    reader.Array(list, path);
    if (list.size() > capacity)
        reader.Fail(path, "list of " + std::to_string(list.size()) +
                              " entries is too long (at most " + std::to_string(capacity) + ")");
    for (size_t i = 0; i < list.size(); ++i)
        StoreFunction(record, i, ReadFunctionEntry(reader, list[i], Item(path, i)));
}

// --- Streams ---------------------------------------------------------------

void AppendLittleEndian(std::vector<uint8_t> &bytes, uint64_t value, size_t width) {
    // Shifting gives the same bytes on any host: 0x1234 with width 2 appends 34 and then 12. Bits
    // above the width are dropped.
    for (size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads pairs of digits, high digit first. White space is skipped even inside a pair, so "1 234"
// gives the bytes 12 and 34; an empty text adds nothing.
void AppendHex(const Reader &reader, const json &value, const std::string &path,
               std::vector<uint8_t> &bytes) {
    if (!value.is_string())
        reader.Fail(path, "expected a text of hexadecimal bytes");
    const std::string text = value.get<std::string>();
    // The first digit of a pair that waits for its second, or -1 between pairs.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        const int digit = HexDigit(c);
        if (digit < 0)
            reader.Fail(path, std::string("'") + c + "' is not a hexadecimal digit");
        if (high < 0) {
            high = digit;
        } else {
            // "3F" gives 3 * 16 + 15, which is 63.
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A digit left over would otherwise be lost without notice.
    if (high >= 0)
        reader.Fail(path, "odd number of hexadecimal digits");
}

// Accepts one value or a list, and calls itself for lists, so nested ones are flattened in order:
// U16 with [1, [2, 3]] appends 01 00 02 00 03 00. An empty list appends nothing.
void AppendTyped(const Reader &reader, FieldType type, const json &value, const std::string &path,
                 std::vector<uint8_t> &bytes) {
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            AppendTyped(reader, type, value[i], Item(path, i), bytes);
        return;
    }
    switch (type) {
    case FieldType::U8:
    case FieldType::U16:
    case FieldType::U32:
    case FieldType::I32: {
        const int64_t number = reader.Integer(value, path, RangeOf(type));
        const size_t width = type == FieldType::U8 ? 1 : type == FieldType::U16 ? 2 : 4;
        // A negative I32 keeps its two's complement bytes through the cast: -2 appends FE FF FF
        // FF.
        AppendLittleEndian(bytes, static_cast<uint64_t>(number), width);
        break;
    }
    case FieldType::F32: {
        const float number = reader.Float(value, path);
        uint32_t bits = 0;
        // Copies the float's bit pattern rather than its value, then writes it like an integer:
        // 1.0 is 3F800000 and appends 00 00 80 3F.
        std::memcpy(&bits, &number, sizeof bits);
        AppendLittleEndian(bytes, bits, 4);
        break;
    }
    // Not reached through PayloadTypes, which has no Text; listed so that the switch names the
    // whole enumeration.
    case FieldType::Text:
        break;
    }
}

// Appends one payload item ("Hex" or a typed list); false for another key.
bool AppendPayloadItem(const Reader &reader, const std::string &key, const json &value,
                       const std::string &path, std::vector<uint8_t> &bytes) {
    if (key == "Hex") {
        AppendHex(reader, value, path, bytes);
        return true;
    }
    for (const PayloadType &type : PayloadTypes) {
        if (type.name == key) {
            AppendTyped(reader, type.type, value, path, bytes);
            return true;
        }
    }
    // The caller reports the unknown key, since it knows which object the key was found in.
    return false;
}

// Encodes one entry as a two-byte tag, a four-byte payload length and the payload: {"Tag": 1,
// "U8": [5, 6]} becomes 01 00 02 00 00 00 05 06. An entry with nothing but a tag gets length 0.
void AppendEntry(const Reader &reader, const json &entry, const std::string &path,
                 std::vector<uint8_t> &stream) {
    reader.Object(entry, path);
    // Must come before entry["Tag"], because looking up a missing key in a const JSON object with
    // [] is undefined.
    if (!entry.contains("Tag"))
        reader.Fail(path, "entry needs a \"Tag\"");
    const auto tag = static_cast<uint16_t>(
        reader.Integer(entry["Tag"], Join(path, "Tag"), RangeOf(FieldType::U16)));
    std::vector<uint8_t> payload;
    bool havePayload = false;
    for (const auto &[key, value] : entry.items()) {
        if (key == "Tag")
            continue;
        // Two payload keys would leave the order of their bytes open, as the members of a JSON
        // object have no order of their own. "Values" is the way to mix types.
        if (havePayload)
            reader.Fail(path, "entry has more than one payload (\"" + key + "\")");
        havePayload = true;
        // The list fixes the order of mixed items: [{"U16": 1}, {"Hex": "FF"}] gives the payload
        // 01 00 FF.
        if (key == "Values") {
            reader.Array(value, Join(path, key));
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string itemPath = Item(Join(path, key), i);
                const json &item = reader.Object(value[i], itemPath);
                // One key per item keeps that order unambiguous and makes sure that item.begin()
                // below has something to point at.
                if (item.size() != 1)
                    reader.Fail(itemPath, "expected one of Hex, U8, U16, U32, I32, F32");
                const auto only = item.begin();
                const std::string &itemKey = only.key();
                if (!AppendPayloadItem(reader, itemKey, only.value(), Join(itemPath, itemKey),
                                       payload))
                    reader.Fail(itemPath, "unknown field \"" + itemKey + "\"");
            }
        } else if (!AppendPayloadItem(reader, key, value, Join(path, key), payload)) {
            reader.Fail(path, "unknown field \"" + key + "\"");
        }
    }
    // The length field has four bytes; a longer payload would have its length cut off and the
    // entries after it misread.
    if (payload.size() > UINT32_MAX)
        reader.Fail(path, "payload too long");
    // Written after the payload is complete, as its length goes in front of it.
    AppendLittleEndian(stream, tag, 2);
    AppendLittleEndian(stream, payload.size(), 4);
    stream.insert(stream.end(), payload.begin(), payload.end());
}

// An empty list gives a stream that is present but has no bytes.
std::vector<uint8_t> ReadStream(const Reader &reader, const json &list, const std::string &path) {
    reader.Array(list, path);
    std::vector<uint8_t> stream;
    for (size_t i = 0; i < list.size(); ++i)
        AppendEntry(reader, list[i], Item(path, i), stream);
    return stream;
}

// --- Builder inputs --------------------------------------------------------

ExposureRecord DefaultExposure() {
    // Applies when exposureRecord is an object that leaves fields out. SelfTimer is not named here
    // and stays 0.
    ExposureRecord record{};
    record.Av = -1.0f;
    record.Tv = 100.0f;
    record.ExpComp = 100.0f;
    record.FlashValue = -1.0f;
    record.MacroFlag = 255;
    return record;
}

template <typename T, size_t N>
std::optional<T> OptionalRecord(const Reader &reader, const json &value, const std::string &path,
                                T record, const std::array<Field, N> &fields) {
    // Null means no record at all, while an empty object gives a record made of the defaults
    // passed in.
    if (value.is_null())
        return std::nullopt;
    reader.ApplyFields(value, path, fields, &record);
    return record;
}

// The position here is the index into BuildDescription::streams and from there into the builder's
// sources, so the order matters.
constexpr std::array<std::string_view, 4> SourceNames{"source1", "source2", "source3", "source4"};

// Handles one top-level key. A branch that recognizes the key returns, so reaching the end means
// that nothing did.
void ReadBuildKey(const Reader &reader, const std::string &key, const json &value,
                  BuildDescription &build) {
    kvpropst::BuilderInputs &in = build.inputs;
    if (key == "shotRecord") {
        // BuildFromJson just tests that the key is there, which a null would satisfy, so null is
        // refused here.
        if (value.is_null())
            reader.Fail(key, "shotRecord must be given");
        ShotRecord record{};
        // Stands when the JSON gives no SerialNumber; the other members start at zero.
        record.SerialNumber = -1;
        reader.ApplyFields(value, key, ShotFields, &record);
        in.shotRecord = record;
        return;
    }
    if (key == "modelName") {
        in.modelName = reader.Text(value, key, ModelNameRoom);
        return;
    }
    if (key == "exposureRecord") {
        in.exposureRecord = OptionalRecord(reader, value, key, DefaultExposure(), ExposureFields);
        return;
    }
    if (key == "imageRecord") {
        in.imageRecord = OptionalRecord(reader, value, key, ImageRecord{}, ImageFields);
        return;
    }
    if (key == "movieRecord") {
        in.movieRecord = OptionalRecord(reader, value, key, MovieRecord{}, MovieFields);
        // FrameRate starts at 0, so {"Kind": 1} without a FrameRate is refused as well. A Kind of
        // 0 may leave it out.
        if (in.movieRecord && in.movieRecord->Kind != 0 && in.movieRecord->FrameRate == 0)
            reader.Fail("movieRecord.FrameRate", "must not be 0 when Kind is not 0");
        return;
    }
    for (size_t i = 0; i < SourceNames.size(); ++i) {
        if (key == SourceNames[i]) {
            // Null leaves the source absent, like a key that is not given; an empty list makes it
            // present and empty.
            if (!value.is_null())
                build.streams[i] = ReadStream(reader, value, key);
            return;
        }
    }
    for (const auto &argument : SignedArguments) {
        if (key == argument.name) {
            // The member pointer is read from `argument` first and then applied to `in`. The range
            // check makes the cast keep the value.
            in.*argument.member =
                static_cast<int32_t>(reader.Integer(value, key, RangeOf(FieldType::I32)));
            return;
        }
    }
    for (const auto &argument : UnsignedArguments) {
        if (key == argument.name) {
            in.*argument.member =
                static_cast<uint32_t>(reader.Integer(value, key, RangeOf(FieldType::U32)));
            return;
        }
    }
    for (const auto &argument : TextArguments) {
        if (key == argument.name) {
            if (value.is_null())
                in.*argument.member = std::nullopt;
            else
                in.*argument.member = reader.Text(value, key, FileNameRoom);
            return;
        }
    }
    reader.Fail("", "unknown field \"" + key + "\"");
}

} // namespace

// The spans point into this object's streams, so it has to outlive the result, and its streams
// must not change while the result is in use. The sources are set from the streams whatever
// `inputs` held for them.
kvpropst::BuilderInputs BuildDescription::Inputs() const {
    kvpropst::BuilderInputs result = inputs;
    for (size_t i = 0; i < streams.size(); ++i) {
        if (streams[i])
            result.sources[i] = std::span<const uint8_t>(*streams[i]);
        else
            result.sources[i] = std::nullopt;
    }
    return result;
}

ShootingPrm ShootingFromJson(std::string_view text, const std::string &source) {
    const Reader reader(source);
    const json root = ParseJsonText(text, source);
    ShootingPrm record = DefaultShooting();
    // Runs first because it proves that the root is an object, which the lookups below need. The
    // two list keys are passed over here; without that they would count as unknown fields.
    reader.ApplyFields(root, "", ShootingFields, &record, {"CustomFunc", "CustomFunctions"});
    if (root.contains("CustomFunc") && root.contains("CustomFunctions"))
        reader.Fail("", "give either CustomFunc or CustomFunctions, not both");
    if (root.contains("CustomFunctions")) {
        // CustomFunctions fills the last pair through its 14th entry, so giving that pair as well
        // would name two sources for the same fields.
        if (root.contains("LastCustomFuncNumber") || root.contains("LastCustomFuncSetting"))
            reader.Fail("CustomFunctions", "includes the last entry; leave out LastCustomFunc*");
        ReadFunctionList(reader, root["CustomFunctions"], "CustomFunctions", FunctionEntries,
                         record);
    }
    if (root.contains("CustomFunc"))
        ReadFunctionList(reader, root["CustomFunc"], "CustomFunc", FunctionEntries - 1, record);
    // ApplyFields has stored this number already after a plain 16-bit check. The call adds the
    // narrower rule, 1 to 13 or 65535, and its result is not needed.
    if (root.contains("LastCustomFuncNumber"))
        FunctionNumber(reader, root["LastCustomFuncNumber"], "LastCustomFuncNumber");
    // An explicit 65535 counts as not given. FocalUnitsPerMm starts at 0, so a description with a
    // FocalLength of 50 has to give the units too.
    const bool focalGiven = record.FocalLength != KVX_NONE16 ||
                            record.LensFocalEnd1 != KVX_NONE16 ||
                            record.LensFocalEnd2 != KVX_NONE16;
    if (focalGiven && record.FocalUnitsPerMm == 0)
        reader.Fail("FocalUnitsPerMm", "must not be 0 when a focal length is given");
    return record;
}

BuildDescription BuildFromJson(std::string_view text, const std::string &source) {
    const Reader reader(source);
    const json root = ParseJsonText(text, source);
    // The loop below goes by key names, so a list or a bare value at the top is refused first.
    reader.Object(root, "");
    BuildDescription build;
    for (const auto &[key, value] : root.items())
        ReadBuildKey(reader, key, value, build);
    // Presence is tested after the loop, so a wrong value or an unknown key is reported ahead of a
    // missing field.
    if (!root.contains("shotRecord"))
        reader.Fail("", "missing field \"shotRecord\"");
    if (!root.contains("modelName"))
        reader.Fail("", "missing field \"modelName\"");
    return build;
}

} // namespace kvtool
