#include "stream_entries.h"

#include "fields/record_bytes.h"

#include <cstdio>

namespace kvtool {

namespace {

std::string Decimal(uint64_t value) { return std::to_string(value); }

} // namespace

// Stops at the first entry that does not fit and keeps those before it. An empty stream gives no
// entries and no broken end.
StreamEntries ReadEntries(std::string_view bytes) {
    StreamEntries result;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t left = bytes.size() - at;
        if (left < kvx::EntryHeaderSize) {
            result.broken = StreamEnd{static_cast<uint32_t>(at),
                                      Decimal(left) + " bytes left, too few for an entry header"};
            break;
        }
        const uint32_t length = kvx::ReadU32(bytes.data(), at + kvx::EntryLengthOffset);
        // The header test above keeps this subtraction from going below zero. Comparing with the
        // room left also avoids a sum that a huge length could overflow.
        if (length > left - kvx::EntryHeaderSize) {
            result.broken =
                StreamEnd{static_cast<uint32_t>(at),
                          "tag " + Decimal(kvx::ReadU16(bytes.data(), at)) + " with a payload of " +
                              Decimal(length) + " bytes runs past the end of the stream (" +
                              Decimal(left - kvx::EntryHeaderSize) + " bytes left)"};
            break;
        }
        // The payload is a view into the caller's buffer, which must outlive it.
        result.entries.push_back({static_cast<uint32_t>(at), kvx::ReadU16(bytes.data(), at),
                                  bytes.substr(at + kvx::EntryHeaderSize, length)});
        at += kvx::EntryHeaderSize + length;
    }
    return result;
}

// Gives null for a tag the table does not list.
const kvx::TagUse *UseOf(uint16_t tag) {
    for (const kvx::TagUse &use : kvx::TagUses) {
        if (use.tag == tag)
            return &use;
    }
    return nullptr;
}

namespace {

FieldReading Read(const StreamEntry &entry, const kvx::PayloadField &field) {
    const kvx::FieldRead read =
        kvx::Read(kvx::TaggedEntry{reinterpret_cast<const unsigned char *>(entry.payload.data()),
                                   static_cast<uint32_t>(entry.payload.size())},
                  field);
    FieldReading reading{&field, {}, WhyNotRead(read)};
    if (!read || field.type == kvx::PayloadType::Presence)
        return reading;
    const uint32_t width = kvx::WidthOf(field.type);
    for (size_t i = 0; i < field.count; ++i) {
        const size_t at = field.offset + i * width;
        PayloadValue value;
        value.integer = width == 2 ? kvx::ReadU16(entry.payload.data(), at)
                                   : kvx::ReadU32(entry.payload.data(), at);
        if (field.type == kvx::PayloadType::F32) {
            value.isFloat = true;
            value.real = kvx::ReadF32(entry.payload.data(), at);
        }
        reading.values.push_back(value);
    }
    return reading;
}

} // namespace

std::vector<FieldReading> ReadFields(const StreamEntry &entry) {
    std::vector<FieldReading> readings;
    for (const kvx::PayloadField *field : kvx::PayloadFields) {
        if (field->tag == entry.tag)
            readings.push_back(Read(entry, *field));
    }
    return readings;
}

std::string WhyNotRead(const kvx::FieldRead &read) {
    const kvx::PayloadField &field = *read.field;
    switch (read.reading) {
    case kvx::Reading::Empty:
        return "an empty payload counts as absent";
    case kvx::Reading::Short:
        return "the payload has " + Decimal(read.entry.length) + " bytes; this needs " +
               Decimal(field.minLength) + " or more";
    case kvx::Reading::Ends:
        return "the payload ends before byte " +
               Decimal(field.offset + size_t{kvx::WidthOf(field.type)} * field.count - 1);
    case kvx::Reading::SizeBelow:
        return "the record's size at bytes 0-1 is below " + Decimal(field.minSize);
    case kvx::Reading::NoEntry:
    case kvx::Reading::Read:
        break;
    }
    return {};
}

std::string ValueText(const PayloadValue &value) {
    if (!value.isFloat)
        return Decimal(value.integer);
    char text[32];
    // Nine significant digits are enough to restore the same float; 0.1 prints as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value.real));
    return text;
}

// The range is inclusive: offset 4 with two 4-byte values gives "bytes 4-11".
std::string BytesText(const kvx::PayloadField &field) {
    const uint32_t bytes = kvx::WidthOf(field.type) * field.count;
    if (bytes == 0)
        return "no bytes";
    return "bytes " + Decimal(field.offset) + "-" + Decimal(field.offset + bytes - 1);
}

std::string TypeText(const kvx::PayloadField &field) {
    if (field.type == kvx::PayloadType::Presence)
        return "presence";
    const std::string type(kvx::NameOf(field.type));
    return field.count == 1 ? type : Decimal(field.count) + " x " + type;
}

} // namespace kvtool
