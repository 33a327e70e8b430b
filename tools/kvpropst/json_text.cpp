#include "json_text.h"

#include "errors.h"

#include <algorithm>

namespace kvtool {

nlohmann::json ParseJsonText(std::string_view text, const std::string &source) {
    if (text.size() > JsonTextLimit)
        throw BadInput(source + ": more than " + std::to_string(JsonTextLimit / (1024 * 1024)) +
                       " MiB of JSON, the most a description may hold");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error &error) {
        // error.byte counts the characters read, the offending one included.
        const size_t end = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n')
                ++line, lineStart = i + 1;
        }
        // The library's message after its own "at line L, column C: ".
        std::string what = error.what();
        const size_t column = what.find("column ");
        const size_t detail = column == std::string::npos ? column : what.find(": ", column);
        if (detail != std::string::npos)
            what = what.substr(detail + 2);
        throw BadInput(source + ":" + std::to_string(line) + ":" +
                       std::to_string(end - lineStart + 1) + ": malformed JSON: " + what);
    }
}

} // namespace kvtool
