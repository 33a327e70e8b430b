#include "visible_text.h"

#include "terminal_text.h"
#include "utf8.h"

namespace kvtool {

std::string Visible(std::string_view utf8, ShownOn where, std::string_view kept) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        // Most of a text is ASCII that every codeset holds.
        const size_t plain = PlainAsciiRun(utf8.substr(at));
        out.append(utf8.substr(at, plain));
        at += plain;
        if (at == utf8.size())
            break;
        const size_t start = at;
        const std::optional<char32_t> code = NextUtf8(utf8, at);
        if (!code || (IsControl(*code) && kept.find(utf8[start]) == std::string_view::npos)) {
            // A C1 control is escaped by its code, like the others.
            out += "\\x";
            AppendHex(out, code && *code < 0x100 ? *code : static_cast<unsigned char>(utf8[start]),
                      2);
        } else if (IsHiddenLayout(*code) || (where == ShownOn::Terminal && !TerminalShows(*code))) {
            out += *code > 0xFFFF ? "\\U" : "\\u";
            AppendHex(out, *code, *code > 0xFFFF ? 8 : 4);
        } else {
            out.append(utf8.substr(start, at - start));
        }
    }
    return out;
}

size_t DisplayWidth(std::string_view utf8) {
    size_t width = 0;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> code = NextUtf8(utf8, at);
        width += code ? ColumnsOf(*code) : 1;
    }
    return width;
}

} // namespace kvtool
