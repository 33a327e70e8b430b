// JSON as the tool writes it: UTF-8, with what a terminal would act on or
// hide escaped.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kvtool {

// A document indented by two.
std::string JsonDocument(const nlohmann::ordered_json &document);

// `utf8` as a JSON string, quoted, the way JsonDocument writes a string:
// JSON's own escapes, and "\u007f", "\u0085", "\u202e" for DEL, C1 and
// what IsHiddenLayout names; each byte that is no UTF-8 becomes U+FFFD. For
// output written piece by piece, without a document to hold it.
void AppendJsonString(std::string &out, std::string_view utf8);

} // namespace kvtool
