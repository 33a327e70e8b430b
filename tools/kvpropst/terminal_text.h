// Between the library's narrow texts, the terminal and UTF-8.
//
// The library hands out texts in the narrow encoding of the user's
// environment (POSIX: LC_CTYPE's codeset, UTF-8 unless it is Latin-1,
// Latin-9 or CP1252; Windows: the ANSI code page). JSON is UTF-8 on both
// sides, so JSON texts are converted on the way in and on the way out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvtool {

// Reads the user's encoding; called once at start.
void InitTerminalText();

// UTF-8 for JSON output; bytes that are no valid text become U+FFFD.
std::string NarrowToUtf8(std::string_view narrow);

// The narrow form of a JSON text; nothing when a character has no narrow
// form or the text is no valid UTF-8.
std::optional<std::string> Utf8ToNarrow(std::string_view utf8);

// The text as the terminal shows it (differs only for a Windows console
// whose code page is not the ANSI one).
std::string NarrowToTerminal(std::string_view narrow);

// Columns a narrow text takes on the terminal, two for each East Asian wide
// character (ColumnsOf).
size_t DisplayWidth(std::string_view narrow);

// The text with spaces after it up to `width` columns.
inline std::string Padded(std::string_view narrow, size_t width) {
    const size_t used = DisplayWidth(narrow);
    return std::string(narrow) + std::string(width > used ? width - used : 0, ' ');
}

// The character a narrow text starts with, as far as output must know it.
struct NarrowCharacter {
    size_t length = 1; // its bytes
    // Its code point; U+FFFD for a character of an encoding the tool does
    // not decode (a Windows code page other than UTF-8), which is neither
    // a control nor a bidirectional control; the byte itself when `valid`
    // is false.
    char32_t code = 0;
    bool valid = true; // false: a byte that is no character of the encoding
};

// `narrow` must not be empty.
NarrowCharacter NextNarrowCharacter(std::string_view narrow);

// Name of the narrow encoding, for messages.
std::string NarrowEncodingName();

} // namespace kvtool
