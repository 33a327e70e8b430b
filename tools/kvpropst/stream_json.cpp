#include "stream_json.h"

#include "json_text.h"
#include "record_tables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kvtool {

namespace {

using nlohmann::json;

using records::PayloadTypes;

// Lowest byte first, whatever the byte order of the host. Bits beyond `width` bytes are dropped,
// so callers check the range first: 0x1234 with width 2 gives 34 12.
void AppendLittleEndian(std::vector<uint8_t> &bytes, uint64_t value, size_t width) {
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

void AppendHex(const Reader &reader, const json &value, const std::string &path,
               std::vector<uint8_t> &bytes) {
    if (!value.is_string())
        reader.Fail(path, "expected a text of hexadecimal bytes");
    const std::string text = value.get<std::string>();
    // The first digit of a pair while it waits for its second, -1 between pairs. Blanks leave it
    // alone, so "1 2" is the single byte 0x12.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        const int digit = HexDigit(c);
        if (digit < 0)
            reader.Fail(path, Quoted(std::string(1, c)) + " is not a hexadecimal digit");
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        reader.Fail(path, "odd number of hexadecimal digits");
}

void AppendTyped(const Reader &reader, FieldType type, const json &value, const std::string &path,
                 std::vector<uint8_t> &bytes) {
    // Lists may nest to any depth and are flattened in order. The path grows by one index a level,
    // so an error names the exact element; an empty list adds no bytes.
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
        // A negative I32 widens to 64 bits in two's complement and keeps its low four bytes: -2
        // becomes FE FF FF FF.
        AppendLittleEndian(bytes, static_cast<uint64_t>(number), width);
        break;
    }
    case FieldType::F32: {
        const float number = reader.Float(value, path);
        uint32_t bits = 0;
        // Takes the bit pattern, where a cast would convert the number: 1.0 is 0x3F800000, written
        // 00 00 80 3F.
        std::memcpy(&bits, &number, sizeof bits);
        AppendLittleEndian(bytes, bits, 4);
        break;
    }
    case FieldType::Text:
        break;
    }
}

// Appends one payload item: "Hex" or a typed list.
void AppendPayloadItem(const Reader &reader, const std::string &key, const json &value,
                       const std::string &path, std::vector<uint8_t> &bytes) {
    if (key == "Hex") {
        AppendHex(reader, value, path, bytes);
        return;
    }
    // "Values" matches no row and would add nothing; AppendEntry sends it to AppendValues instead,
    // which refuses it inside its own items.
    for (const PayloadType &type : PayloadTypes) {
        if (type.name == key)
            AppendTyped(reader, type.type, value, path, bytes);
    }
}

// "Hex, U8, U16, ..."
std::string PayloadNames() {
    std::string names = "Hex";
    for (const PayloadType &type : PayloadTypes)
        names += ", " + std::string(type.name);
    return names;
}

bool IsPayloadKey(std::string_view key) {
    return key == "Hex" || key == "Values" ||
           std::any_of(PayloadTypes.begin(), PayloadTypes.end(),
                       [&](const PayloadType &type) { return type.name == key; });
}

void AppendValues(const Reader &reader, const json &list, const std::string &path,
                  std::vector<uint8_t> &payload) {
    reader.Array(list, path);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string itemPath = Item(path, i);
        const json &item = reader.Object(list[i], itemPath);
        for (const auto &[key, value] : item.items()) {
            if (key == "Values" || !IsPayloadKey(key))
                reader.UnknownField(itemPath, key);
        }
        if (item.size() != 1)
            reader.Fail(itemPath, "expected one of " + PayloadNames());
        const auto only = item.begin();
        AppendPayloadItem(reader, only.key(), only.value(), Join(itemPath, only.key()), payload);
    }
}

void AppendEntry(const Reader &reader, const json &entry, const std::string &path,
                 std::vector<uint8_t> &stream) {
    reader.Object(entry, path);
    // Names first: a misspelt name says more than what it leaves missing.
    std::vector<std::string> payloads;
    for (const auto &[key, value] : entry.items()) {
        if (key != "Tag" && !IsPayloadKey(key))
            reader.UnknownField(path, key);
        if (key != "Tag")
            payloads.push_back(key);
    }
    // Has to precede the lookup of "Tag" below: operator[] on a const json object is undefined for
    // a missing key.
    if (!entry.contains("Tag"))
        reader.Fail(path, "entry needs a \"Tag\"");
    if (payloads.size() > 1)
        reader.Fail(path, "entry has more than one payload (" + Quoted(payloads[0]) + " and " +
                              Quoted(payloads[1]) + ")");
    const auto tag = static_cast<uint16_t>(
        reader.Integer(entry["Tag"], Join(path, "Tag"), RangeOf(FieldType::U16)));
    std::vector<uint8_t> payload;
    if (!payloads.empty()) {
        const std::string &key = payloads.front();
        if (key == "Values")
            AppendValues(reader, entry[key], Join(path, key), payload);
        else
            AppendPayloadItem(reader, key, entry[key], Join(path, key), payload);
    }
    // The length field has 32 bits; a larger size would be cut to its low four bytes and no longer
    // match the payload.
    if (payload.size() > UINT32_MAX)
        reader.Fail(path, "payload too long");
    // Tag 5 with U16 [1, 2] gives 05 00, then 04 00 00 00, then 01 00 02 00. An entry without a
    // payload key ends after a length of 0.
    AppendLittleEndian(stream, tag, 2);
    AppendLittleEndian(stream, payload.size(), 4);
    stream.insert(stream.end(), payload.begin(), payload.end());
}

} // namespace

std::vector<uint8_t> StreamFromJson(std::string_view text, const std::string &source) {
    const Reader reader(source, text);
    return ReadStream(reader, ParseJsonText(text, source), "");
}

std::vector<uint8_t> ReadStream(const Reader &reader, const json &list, const std::string &path) {
    reader.Array(list, path);
    std::vector<uint8_t> stream;
    for (size_t i = 0; i < list.size(); ++i)
        AppendEntry(reader, list[i], Item(path, i), stream);
    return stream;
}

} // namespace kvtool
