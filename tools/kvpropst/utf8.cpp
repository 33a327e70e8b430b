#include "utf8.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace kvtool {

namespace {

struct CodeRange {
    char32_t first, last;
};

// The blocks of East Asian width W or F, in order; unassigned points
// inside them count as wide too, as terminals take them.
constexpr std::array WideRanges{
    CodeRange{0x1100, 0x115F},   // Hangul Jamo, leading consonants
    CodeRange{0x2E80, 0x303E},   // CJK radicals, CJK symbols and punctuation
    CodeRange{0x3041, 0x33FF},   // kana, Bopomofo, Hangul Jamo, CJK compatibility
    CodeRange{0x3400, 0x4DBF},   // CJK ideographs, extension A
    CodeRange{0x4E00, 0x9FFF},   // CJK ideographs
    CodeRange{0xA000, 0xA4CF},   // Yi
    CodeRange{0xA960, 0xA97F},   // Hangul Jamo, extended A
    CodeRange{0xAC00, 0xD7A3},   // Hangul syllables
    CodeRange{0xF900, 0xFAFF},   // CJK compatibility ideographs
    CodeRange{0xFE10, 0xFE19},   // vertical forms
    CodeRange{0xFE30, 0xFE6F},   // CJK compatibility forms, small forms
    CodeRange{0xFF00, 0xFF60},   // full-width forms
    CodeRange{0xFFE0, 0xFFE6},   // full-width signs
    CodeRange{0x1F300, 0x1F64F}, // pictographs, emoticons
    CodeRange{0x1F900, 0x1F9FF}, // supplemental pictographs
    CodeRange{0x20000, 0x2FFFD}, // CJK ideographs, extensions B to F
    CodeRange{0x30000, 0x3FFFD}, // CJK ideographs, extension G and on
};

} // namespace

size_t PlainAsciiRun(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && static_cast<unsigned char>(text[n]) >= 0x20 &&
           static_cast<unsigned char>(text[n]) < 0x7F)
        ++n;
    return n;
}

size_t ColumnsOf(char32_t code) {
    const auto range = std::upper_bound(WideRanges.begin(), WideRanges.end(), code,
                                        [](char32_t c, const CodeRange &r) { return c < r.first; });
    return range != WideRanges.begin() && code <= std::prev(range)->last ? 2 : 1;
}

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendHex(std::string &out, uint32_t value, int digits) {
    constexpr std::string_view HexDigits = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

std::string EscapeUnseen(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        // Most of a text is ASCII that passes.
        const size_t plain = PlainAsciiRun(utf8.substr(at));
        out.append(utf8.substr(at, plain));
        at += plain;
        if (at == utf8.size())
            break;
        const size_t start = at;
        const std::optional<char32_t> code = NextUtf8(utf8, at);
        if (!code) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(utf8[start]), 2);
        } else if ((*code >= 0x7F && *code <= 0x9F) || IsHiddenLayout(*code)) {
            out += "\\u";
            AppendHex(out, *code, 4);
        } else {
            out.append(utf8.substr(start, at - start));
        }
    }
    return out;
}

} // namespace kvtool
