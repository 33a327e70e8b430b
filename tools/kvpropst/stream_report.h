// The streams command: every entry of each stream, with what the
// image-property builder reads from it and what it cannot use.
#pragma once

#include "command_line.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kvtool {

struct NamedStream {
    std::string name; // "FILE", or "FILE source2" for a stream of a build description
    std::vector<uint8_t> bytes;
};

// Table or JSON.
void PrintStreams(std::ostream &out, const std::vector<NamedStream> &streams, OutputFormat format);

} // namespace kvtool
