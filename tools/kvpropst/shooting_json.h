// A ShootingPrm record described in JSON (docs/json.md).
#pragma once

#include "kvpropst.h"

#include <string>
#include <string_view>

namespace kvtool {

// Throws BadInput naming `source` (the file) and the field at fault.
ShootingPrm ShootingFromJson(std::string_view text, const std::string &source);

} // namespace kvtool
