// Texts as output may show them: a record's texts, and the names in a
// message, cannot steer or reorder what a terminal shows.
#pragma once

#include <string>
#include <string_view>

namespace kvtool {

enum class ShownOn {
    Terminal, // the table format and messages, in the terminal's codeset
    Utf8,     // CSV, which is UTF-8 wherever it goes
};

// The UTF-8 text with each control character but those in `kept` written
// as "\x1b", each character IsHiddenLayout names as "\u202e", each byte
// that is no UTF-8 as "\xff" and, on the terminal, each character its
// codeset lacks as "\u00e9" ("\U0001f600" past U+FFFF). Still UTF-8.
std::string Visible(std::string_view utf8, ShownOn where, std::string_view kept = {});

// Columns a UTF-8 text takes on the terminal, two for each East Asian wide
// character (ColumnsOf).
size_t DisplayWidth(std::string_view utf8);

// The text with spaces after it up to `width` columns.
inline std::string Padded(std::string_view utf8, size_t width) {
    const size_t used = DisplayWidth(utf8);
    return std::string(utf8) + std::string(width > used ? width - used : 0, ' ');
}

} // namespace kvtool
