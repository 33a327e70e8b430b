// The entries of a property stream and the values the image-property
// builder takes from them, read the way the builder reads them
// (src/imageprop/tag_payloads.h says what it reads).
#pragma once

#include "imageprop/payload_fields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvtool {

struct StreamEntry {
    uint32_t offset; // of its header in the stream
    uint16_t tag;
    std::string_view payload;
};

// Where the entries of a stream end before the stream does: the builder
// reads nothing from there on.
struct StreamEnd {
    uint32_t offset;
    std::string what;
};

struct StreamEntries {
    std::vector<StreamEntry> entries;
    std::optional<StreamEnd> broken; // none: the entries fill the stream
};

// `bytes` must outlive the result.
StreamEntries ReadEntries(std::string_view bytes);

// What the builder knows of a tag; null for a tag it does not read.
const kvx::TagUse *UseOf(uint16_t tag);

// One value of a payload field, as the builder reads it.
struct PayloadValue {
    bool isFloat = false;
    uint32_t integer = 0;
    float real = 0;
};

// A payload field of an entry: its values, or why the builder does not
// read them. A Presence field has no values when it is read.
struct FieldReading {
    const kvx::PayloadField *field;
    std::vector<PayloadValue> values;
    std::string notRead; // empty: read
};

// Every field the builder reads from the entry's tag, in table order.
std::vector<FieldReading> ReadFields(const StreamEntry &entry);

// Why the builder takes no value from the entry read ("the payload ends
// before byte 5"); empty where it takes one, or where there is no entry.
std::string WhyNotRead(const kvx::FieldRead &read);

// "12" or "0.3333": a value as messages and tables show it.
std::string ValueText(const PayloadValue &value);

// "bytes 4-5", "bytes 2-27", "no bytes".
std::string BytesText(const kvx::PayloadField &field);

// "u16", "13 x u16", "f32", "presence".
std::string TypeText(const kvx::PayloadField &field);

} // namespace kvtool
