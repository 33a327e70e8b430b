// The streams of a build description: lists of tagged entries, written as
// the bytes of a PropSource stream (docs/json.md).
#pragma once

#include "json_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvtool {

// The stream's bytes: each entry as 16-bit tag, 32-bit length, payload.
std::vector<uint8_t> ReadStream(const Reader &reader, const nlohmann::json &list,
                                const std::string &path);

// A stream described alone, as the list of its entries; throws BadInput
// naming `source` (the file) and the field at fault.
std::vector<uint8_t> StreamFromJson(std::string_view text, const std::string &source);

} // namespace kvtool
