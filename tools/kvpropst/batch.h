// kvpropst batch: many requests, one a line, answered by several threads
// each with a session of its own, the answers written in input order.
#pragma once

#include "command_line.h"

#include <cstdint>

namespace kvtool {

struct BatchOutcome {
    uint64_t lines = 0;
    uint64_t failed = 0; // lines answered with an error
};

// Reads the requests of options.inputs (standard input when none) and
// writes the answers to standard output. Throws BadInput when the input
// cannot be opened or read (after the answers to the lines before) or the
// output cannot be written.
BatchOutcome RunBatch(const Options &options);

} // namespace kvtool
