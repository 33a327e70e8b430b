// Parsing JSON text with errors that name line and column.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace kvtool {

// The most JSON text a description may hold: far more than any record
// needs, and a bound on what a stray file or an endless stream costs.
inline constexpr size_t JsonTextLimit = 16 * 1024 * 1024;

// Throws BadInput "SOURCE:LINE:COLUMN: malformed JSON: ...", or
// "SOURCE: ..." for a text longer than JsonTextLimit.
nlohmann::json ParseJsonText(std::string_view text, const std::string &source);

} // namespace kvtool
