#include "json_reader.h"

#include "errors.h"
#include "json_text.h"
#include "terminal_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace kvtool {

using nlohmann::json;

// With root_ "r", the path "" becomes "r", "[2]" becomes "r[2]" and "a" becomes "r.a". Locate and
// FailAt each apply this themselves, so callers pass the path without the root; otherwise it would
// appear twice.
std::string Reader::Rooted(const std::string &path) const {
    if (root_.empty() || path.empty())
        return root_.empty() ? path : root_;
    return path.front() == '[' ? root_ + path : Join(root_, path);
}

JsonPlace Reader::Locate(const std::string &path) const { return LocateJson(text_, Rooted(path)); }

void Reader::FailAt(size_t line, const std::string &path, const std::string &what) const {
    throw BadInput(PlacedMessage(source_, line, Rooted(path), what));
}

void Reader::Fail(const std::string &path, const std::string &what) const {
    FailAt(Locate(path).line, path, what);
}

void Reader::UnknownField(const std::string &path, const std::string &key) const {
    // The line is that of the offending key, while the path in the message is that of the object
    // holding it.
    FailAt(Locate(Join(path, key)).line, path, "unknown field " + Quoted(key));
}

const json &Reader::Object(const json &value, const std::string &path) const {
    if (!value.is_object())
        Fail(path, "expected an object");
    return value;
}

const json &Reader::Array(const json &value, const std::string &path) const {
    if (!value.is_array())
        Fail(path, "expected a list");
    return value;
}

int64_t Reader::Integer(const json &value, const std::string &path, IntegerRange range) const {
    int64_t number = 0;
    // Tested first because is_number_integer is also true for unsigned values, and those above
    // INT64_MAX would not survive the conversion to int64_t.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX))
            OutOfRange(path, value.dump(), range);
        number = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        number = value.get<int64_t>();
    } else if (value.is_number_float()) {
        // The parser keeps an integer too long for 64 bits as a float.
        const double whole = value.get<double>();
        // A whole number beyond the range is reported as out of range, so 99999999999999999999
        // gets that message. 1.5 and an in-range 5.0 both fall through to "expected an integer".
        if (std::trunc(whole) == whole &&
            (whole < static_cast<double>(range.min) || whole > static_cast<double>(range.max)))
            OutOfRange(path, value.dump(), range);
        Fail(path, "expected an integer");
    } else if (value.is_string()) {
        number = Hexadecimal(value.get<std::string>(), path, range);
    } else {
        Fail(path, "expected an integer");
    }
    if (number < range.min || number > range.max)
        OutOfRange(path, std::to_string(number), range);
    return number;
}

float Reader::Float(const json &value, const std::string &path) const {
    if (!value.is_number())
        Fail(path, "expected a number");
    const double number = value.get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined:
    // 1e39 is refused, FLT_MAX itself passes. Integers are accepted too.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        const JsonPlace place = Locate(path);
        FailAt(place.line, path,
               "value " + (place.written.empty() ? value.dump() : place.written) +
                   " is out of range of a 32-bit float");
    }
    return static_cast<float>(number);
}

void Reader::Narrow(const std::string &path, int64_t number, const NarrowRange &range) const {
    if (number != range.none && (number < range.min || number > range.max))
        Fail(path, "value " + std::to_string(number) + " is out of range (" +
                       std::to_string(range.min) + " to " + std::to_string(range.max) + ", or " +
                       std::to_string(range.none) + " for " + std::string(range.noneMeans) + ")");
}

std::string Reader::Text(const json &value, const std::string &path, size_t room) const {
    if (!value.is_string())
        Fail(path, "expected a text");
    // The parser has checked that it is UTF-8, which the record keeps.
    const std::string &text = value.get_ref<const std::string &>();
    if (text.find('\0') != std::string::npos)
        Fail(path, "text holds a zero character");
    if (text.size() >= room)
        Fail(path, "text of " + std::to_string(text.size()) + " bytes is too long (at most " +
                       std::to_string(room - 1) + ")");
    return text;
}

void Reader::Write(const json &value, const std::string &path, const Field &field,
                   void *record) const {
    unsigned char *at = static_cast<unsigned char *>(record) + field.offset;
    // Copies as many bytes as the argument's type has, so the casts below set the stored width.
    // memcpy also spares the offset from having to be aligned.
    auto store = [at](auto number) { std::memcpy(at, &number, sizeof number); };
    switch (field.type) {
    case FieldType::U8:
        // RangeOf has already bounded the number, so the narrowing cast loses nothing.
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
        // Clearing the whole field ends the text with a zero and leaves no tail of a longer
        // earlier value. Text has thrown by now if the value is bad, so a failure leaves the field
        // as it was.
        std::memset(at, 0, field.size);
        std::memcpy(at, text.data(), text.size());
        break;
    }
    }
}

void Reader::OutOfRange(const std::string &path, const std::string &fallback,
                        IntegerRange range) const {
    // The number is shown as the input spells it where possible; a text value has no such
    // spelling, so the fallback is used.
    const JsonPlace place = Locate(path);
    FailAt(place.line, path,
           "value " + (place.written.empty() ? fallback : place.written) + " is out of range (" +
               std::to_string(range.min) + " to " + std::to_string(range.max) + ")");
}

int64_t Reader::Hexadecimal(const std::string &text, const std::string &path,
                            IntegerRange range) const {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        Fail(path, "expected an integer or a text \"0x...\"");
    uint64_t number = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, number, 16);
    // Checked before overflow: from_chars consumes all the digits even when the value is too
    // large, so only a stray character, as in "0x1G", stops it short.
    if (stop != end)
        Fail(path, Quoted(text) + " is not a hexadecimal number");
    // The INT64_MAX test must precede the cast. For a signed 32-bit field 0xFFFFFFFF is 4294967295
    // and is refused, not taken as -1. The lower bound is left to Integer.
    if (error == std::errc::result_out_of_range || number > static_cast<uint64_t>(INT64_MAX) ||
        static_cast<int64_t>(number) > range.max)
        OutOfRange(path, text, range);
    return static_cast<int64_t>(number);
}

} // namespace kvtool
