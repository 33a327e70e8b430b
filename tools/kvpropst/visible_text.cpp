#include "visible_text.h"

#include "terminal_text.h"
#include "utf8.h"

#include <cstdint>

namespace kvtool {

namespace {

void AppendEscape(std::string &out, std::string_view prefix, uint32_t value, int digits) {
    constexpr std::string_view HexDigits = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

} // namespace

std::string Visible(std::string_view narrow, std::string_view kept) {
    std::string out;
    for (size_t at = 0; at < narrow.size();) {
        const NarrowCharacter character = NextNarrowCharacter(narrow.substr(at));
        if (!character.valid)
            AppendEscape(out, "\\x", character.code, 2);
        else if (IsControl(character.code) && kept.find(narrow[at]) == std::string_view::npos)
            AppendEscape(out, "\\x", character.code, 2);
        else if (IsBidiControl(character.code))
            AppendEscape(out, "\\u", character.code, 4);
        else
            out.append(narrow.substr(at, character.length));
        at += character.length;
    }
    return out;
}

} // namespace kvtool
