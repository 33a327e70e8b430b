// Parsing JSON text with errors that name line and column.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kvtool {

// Throws BadInput "SOURCE:LINE:COLUMN: malformed JSON: ...".
nlohmann::json ParseJsonText(std::string_view text, const std::string &source);

} // namespace kvtool
