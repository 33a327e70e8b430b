/*
 * Turns raw bytes, fixed-width fields and floats into printable text that does not depend on the
 * locale. Quoted and FieldText both go through AppendQuoted, which asks Utf8Length whether a byte
 * outside printable ASCII starts a whole character or must be escaped. No state is kept between
 * calls.
 */
#include "text_form.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace golden {

namespace {

// The length of the well-formed UTF-8 character at `at`, 0 where there is
// none.
size_t Utf8Length(std::string_view bytes, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    // C0 and C1 could only start overlong forms and F5 to FF lie past U+10FFFF, so they get 0, as
    // do ASCII and stray continuation bytes.
    size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                                                   : 0;
    // Must come before any read past the lead: it also guarantees that a second byte exists for
    // the range checks below.
    if (length == 0 || at + length > bytes.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
        return 0; // overlong, a surrogate or past U+10FFFF
    return length;
}

} // namespace

void AppendQuoted(std::string &out, std::string_view bytes) {
    out += '"';
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            size_t j = i + 1; // a run of plain characters at once
            // Bytes from 0x80 up end the run whether char is signed or not: they are either
            // negative or above 0x7F.
            while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] < 0x7F && bytes[j] != '"' &&
                   bytes[j] != '\\')
                ++j;
            out.append(bytes.substr(i, j - i));
            i = j;
        } else if (const size_t length = Utf8Length(bytes, i); length != 0) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            // Room for the backslash, the x, two digits and the zero; c is unsigned, so it never
            // needs more than two digits.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
            ++i;
        }
    }
    out += '"';
}

std::string Quoted(std::string_view bytes) {
    std::string out;
    AppendQuoted(out, bytes);
    return out;
}

std::string FieldText(const char *field, size_t width) {
    // The search stops at width, so a field without a zero is not read past its end.
    const void *zero = std::memchr(field, 0, width);
    if (zero == nullptr)
        return Quoted({field, width}) + " (unterminated)";
    return Quoted({field, static_cast<size_t>(static_cast<const char *>(zero) - field)});
}

std::string Hex(const void *bytes, size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<const unsigned char *>(bytes)[i];
        out += Digits[c >> 4];
        out += Digits[c & 15];
    }
    return out;
}

// The bits tell apart values that print alike, such as NaNs with different payloads. Nine
// significant digits are enough to identify any float.
std::string FloatText(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[48];
    if (std::isnan(value))
        std::snprintf(text, sizeof text, "0x%08x NaN", static_cast<unsigned>(bits));
    else if (std::isinf(value))
        std::snprintf(text, sizeof text, "0x%08x %sinfinity", static_cast<unsigned>(bits),
                      value < 0 ? "-" : "");
    else
        std::snprintf(text, sizeof text, "0x%08x %.9g", static_cast<unsigned>(bits),
                      static_cast<double>(value));
    return text;
}

} // namespace golden
