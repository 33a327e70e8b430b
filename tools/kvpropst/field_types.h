// The kinds of things that record_tables.h, made from common/records.json,
// lists: record fields for the JSON form and the record files, and the
// builder's plain arguments.
#pragma once

#include "kvpropst.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvtool {

enum class FieldType { U8, U16, U32, I32, F32, Text };

// One field of a record that JSON may set, by its name in kvpropst.h.
struct Field {
    std::string_view name;
    size_t offset;
    FieldType type;
    size_t size = 0; // room of a text field, its zero included
};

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
    default:
        return {INT32_MIN, INT32_MAX};
    }
}

// Values narrower than the field's type: min to max, or `none`, which
// means what `noneMeans` says.
struct NarrowRange {
    int64_t min;
    int64_t max;
    int64_t none;
    std::string_view noneMeans;
};

// `count` elements of `width` bytes, `stride` bytes apart from `offset` on,
// in a record file; `integer` ones are swapped on a big-endian host.
struct FileField {
    size_t offset;
    size_t width;
    size_t count;
    size_t stride;
    bool integer;
};

// A typed payload item of a stream entry.
struct PayloadType {
    std::string_view name;
    FieldType type;
};

// The builder's plain arguments, by their parameter names.
template <typename T> struct Argument {
    std::string_view name;
    T kvpropst::BuilderInputs::*member;
};

struct TextArgument {
    std::string_view name;
    std::optional<std::string> kvpropst::BuilderInputs::*member;
    size_t room; // with the zero
};

} // namespace kvtool
