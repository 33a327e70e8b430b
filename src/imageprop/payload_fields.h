// Reading a payload value through its description (tag_payloads.h): the
// one way the builder reads a payload, and the way the kvpropst tool
// says what a stream gives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fields/record_bytes.h"
#include "imageprop/tag_payloads.h"
#include "imageprop/tagged_block.h"

namespace kvx {

// Whether an entry gives a field's value, or, the first that applies, why
// not.
enum class Reading : uint8_t {
    NoEntry,   // no stream holds the tag
    Empty,     // the entry has no payload, which counts as absent
    Short,     // the payload is shorter than the field's minLength
    Ends,      // the payload ends before the field does
    SizeBelow, // the record's own size is below the field's minSize
    Read,
};

constexpr Reading ReadingOf(const TaggedEntry &entry, const PayloadField &field) {
    if (entry.payload == nullptr)
        return Reading::NoEntry;
    if (entry.length == 0)
        return Reading::Empty;
    if (entry.length < field.minLength)
        return Reading::Short;
    if (!entry.Holds(field.offset, size_t{WidthOf(field.type)} * field.count))
        return Reading::Ends;
    if (field.minSize != 0 && ReadU16(entry.payload, RecordSizeOffset) < field.minSize)
        return Reading::SizeBelow;
    return Reading::Read;
}

// A field as read from the entry found for its tag.
struct FieldRead {
    const PayloadField *field = nullptr; // null: nothing was read
    TaggedEntry entry{};
    Reading reading = Reading::NoEntry;

    explicit operator bool() const { return reading == Reading::Read; }
    // The value, only where read; `item` counts the values of a field of
    // several.
    uint16_t U16(size_t item = 0) const { return ReadU16(entry.payload, field->offset + 2 * item); }
    uint32_t U32() const { return ReadU32(entry.payload, field->offset); }
    float F32() const { return ReadF32(entry.payload, field->offset); }
};

inline FieldRead Read(const TaggedEntry &entry, const PayloadField &field) {
    return {&field, entry, ReadingOf(entry, field)};
}

// The index answers every tag of a field (tag_payloads.h checks).
inline FieldRead Read(const TagIndex &tags, const PayloadField &field) {
    return Read(tags.first[field.tag], field);
}

} // namespace kvx
