// Reading the tool's input files and writing its record file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvtool {

// The file's bytes up to `limit`, "-" being standard input; a caller that
// asks for one byte more than it accepts tells a longer file without reading
// it whole. Throws BadInput.
std::string ReadInputFile(const std::string &path, size_t limit);

// How a file is named in messages.
std::string DisplayName(const std::string &path);

// Writes `bytes` to a temporary file beside `path` and renames it into
// place, so `path` is either left alone or complete. Throws BadInput.
void WriteFileWhole(const std::string &path, std::string_view bytes);

} // namespace kvtool
