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
    // The streams of one build description share a build and are searched
    // together, as the builder searches them: by source (1 to 4) in its
    // order. A stream of its own has a build of its own and source 0.
    size_t build = 0;
    int source = 0;
};

// Table or JSON, each entry marked with whether the builder takes it or
// which entry hides it.
void PrintStreams(std::ostream &out, const std::vector<NamedStream> &streams, OutputFormat format);

} // namespace kvtool
