#include "json_output.h"

#include "utf8.h"

#include <cstdint>
#include <optional>

namespace kvtool {

std::string JsonDocument(const nlohmann::ordered_json &document) {
    return EscapeUnseen(
        document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AppendJsonString(std::string &out, std::string_view utf8) {
    out += '"';
    for (size_t at = 0; at < utf8.size();) {
        // Printable ASCII but JSON's quote and backslash passes.
        size_t plain = at;
        while (plain < utf8.size() && utf8[plain] >= 0x20 && utf8[plain] < 0x7F &&
               utf8[plain] != '"' && utf8[plain] != '\\')
            ++plain;
        plain -= at;
        out.append(utf8.substr(at, plain));
        at += plain;
        if (at == utf8.size())
            break;
        const std::optional<char32_t> next = NextUtf8(utf8, at);
        const char32_t code = next.value_or(0xFFFD);
        switch (code) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (IsControl(code) || IsHiddenLayout(code)) {
                out += "\\u";
                AppendHex(out, code, 4);
            } else {
                AppendUtf8(out, code);
            }
        }
    }
    out += '"';
}

} // namespace kvtool
