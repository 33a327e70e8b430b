// How the answers write bytes, numbers and floats: the same text on every
// platform, and every byte visible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace golden {

// Quoted: printable ASCII and whole UTF-8 characters as they are, quote and
// backslash escaped, every other byte as \xHH.
std::string Quoted(std::string_view bytes);
void AppendQuoted(std::string &out, std::string_view bytes);

// The zero-terminated text of a field of `width` bytes, quoted; a field
// without a zero is quoted whole and marked "(unterminated)".
std::string FieldText(const char *field, size_t width);

std::string Hex(const void *bytes, size_t size);

// A float by its bits, with its value where it has one ("0x40400000 3").
std::string FloatText(float value);

// Byte ranges, "0-259 780-843", of the bytes for which `marked` holds.
template <typename Marked> std::string Ranges(size_t size, Marked marked) {
    std::string out;
    for (size_t i = 0; i < size;) {
        if (!marked(i)) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < size && marked(j + 1))
            ++j;
        if (!out.empty())
            out += ' ';
        out += std::to_string(i) + "-" + std::to_string(j);
        i = j + 1;
    }
    return out.empty() ? "none" : out;
}

} // namespace golden
