// A ShootingPrm record described in JSON (docs/json.md).
#pragma once

#include "json_reader.h"
#include "kvpropst.h"

#include <string>
#include <string_view>

namespace kvtool {

// Throws BadInput naming `source` (the file) and the field at fault.
ShootingPrm ShootingFromJson(std::string_view text, const std::string &source);

// The same for a description already parsed, `reader` naming its place.
ShootingPrm ShootingFromJson(const nlohmann::json &description, const Reader &reader);

} // namespace kvtool
