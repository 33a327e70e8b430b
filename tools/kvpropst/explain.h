// build --explain: for each field of a built ImageProp, its value and where
// the builder took it from, or why it holds its "none" value, as the
// builder's own steps tell it (src/imageprop/image_prop_rules.h).
#pragma once

#include "build_json.h"
#include "command_line.h"

#include "kvpropst.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kvtool {

// Bytes of a payload that a field came from.
struct PayloadBytes {
    int source;           // 1 to 4
    uint32_t entryOffset; // of the entry's header in its stream
    uint16_t tag;
    uint32_t start;  // in the payload
    uint32_t length; // 0: the entry's presence alone
};

// A payload's bytes, or an input of the description by its name
// ("exposureRecord.Tv", "fileName").
struct FieldOrigin {
    std::optional<PayloadBytes> bytes;
    std::string input;
};

// A number, or a text.
struct FieldValue {
    std::optional<int64_t> number;
    std::string text;
    bool operator==(const FieldValue &) const = default;
};

struct FieldExplanation {
    std::string field; // "ShotTime", "CustomFunc[3]"
    FieldValue value;
    std::vector<FieldOrigin> from;
    std::string note; // how the value follows from them, or why there is none
};

// Every field of `record`, in the record's order, as the builder made it
// from `build`.
std::vector<FieldExplanation> Explain(const BuildDescription &build, const ImageProp &record);

// Table or JSON.
void PrintExplanation(std::ostream &out, const std::vector<FieldExplanation> &explanation,
                      OutputFormat format);

} // namespace kvtool
