// Reading the tool's input files.
#pragma once

#include <cstddef>
#include <string>

namespace kvtool {

// The file's bytes up to `limit`, "-" being standard input; a caller that
// asks for one byte more than it accepts tells a longer file without reading
// it whole. Throws BadInput.
std::string ReadInputFile(const std::string &path, size_t limit);

// How a file is named in messages.
std::string DisplayName(const std::string &path);

} // namespace kvtool
