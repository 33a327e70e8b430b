// JSON documents as the tool writes them: UTF-8, indented by two, with
// what a terminal would act on or hide escaped.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kvtool {

std::string JsonDocument(const nlohmann::ordered_json &document);

} // namespace kvtool
