#include "visible_text.h"

#include "terminal_text.h"
#include "utf8.h"

namespace kvtool {

std::string Visible(std::string_view narrow, std::string_view kept) {
    std::string out;
    for (size_t at = 0; at < narrow.size();) {
        const NarrowCharacter character = NextNarrowCharacter(narrow.substr(at));
        if (!character.valid ||
            (IsControl(character.code) && kept.find(narrow[at]) == std::string_view::npos)) {
            out += "\\x";
            AppendHex(out, character.code, 2);
        } else if (IsHiddenLayout(character.code)) {
            out += "\\u";
            AppendHex(out, character.code, 4);
        } else {
            out.append(narrow.substr(at, character.length));
        }
        at += character.length;
    }
    return out;
}

} // namespace kvtool
