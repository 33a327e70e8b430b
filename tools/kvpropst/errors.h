// The two ways the tool fails, by exit status.
#pragma once

#include <stdexcept>

namespace kvtool {

// Exit status 2: the command line is wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Exit status 1: a file or its contents are wrong.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace kvtool
