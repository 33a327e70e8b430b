// Small UTF-8 helpers shared by both platforms' text conversions.
#pragma once

#include "utf8_decode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvtool {

void AppendUtf8(std::string &out, char32_t code);

// The low `digits` hexadecimal digits of `value`, in lower case.
void AppendHex(std::string &out, uint32_t value, int digits);

// The next code point of `text` from `at`, moving `at` past it; nothing
// (and `at` past one byte) for an invalid sequence.
using kvx::shared::NextUtf8;

// C0 and C1 controls and DEL: what a terminal acts on instead of showing.
constexpr bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Unicode's Bidi_Control characters: the marks (U+061C, U+200E, U+200F),
// embeddings and overrides (U+202A to U+202E) and isolates (U+2066 to
// U+2069), which reorder what a terminal shows after them.
constexpr bool IsBidiControl(char32_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// What a text shows as "\u202e" and the like in every format: the
// bidirectional controls, the line and paragraph separators (U+2028,
// U+2029), which break a line where no line end is seen, and U+FEFF, the
// zero-width no-break space that also marks a byte order.
constexpr bool IsHiddenLayout(char32_t code) {
    return IsBidiControl(code) || code == 0x2028 || code == 0x2029 || code == 0xFEFF;
}

// The length of the text's first run of printable ASCII characters (0x20
// to 0x7E), which every conversion and escape here passes as it is.
size_t PlainAsciiRun(std::string_view text);

// Columns a character takes on a terminal: two for the East Asian wide and
// full-width characters (ideographs, kana, full-width forms, the wide
// emoji), one for every other. Half-width katakana take one.
size_t ColumnsOf(char32_t code);

// The UTF-8 text with what JSON writers leave as it is, and a terminal
// would act on or hide, escaped: DEL, C1 controls and IsHiddenLayout's as
// "\u009b", "\u202e", bytes that are no UTF-8 as "\xff". C0 controls stay:
// JSON escapes them itself, and its layout holds line ends.
std::string EscapeUnseen(std::string_view utf8);

} // namespace kvtool
