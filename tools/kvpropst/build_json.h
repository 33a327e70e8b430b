// The inputs of the image-property builder described in JSON (docs/json.md).
#pragma once

#include "json_reader.h"
#include "kvpropst.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvtool {

// A parsed build description; it owns the bytes the streams point into.
struct BuildDescription {
    kvpropst::BuilderInputs inputs;
    std::array<std::optional<std::vector<uint8_t>>, 4> streams; // null: no stream

    // The inputs with their streams pointing into this description.
    kvpropst::BuilderInputs Inputs() const;
};

// Throws BadInput naming `source` (the file) and the field at fault.
BuildDescription BuildFromJson(std::string_view text, const std::string &source);

// The same for a description already parsed, `reader` naming its place.
BuildDescription BuildFromJson(const nlohmann::json &description, const Reader &reader);

} // namespace kvtool
