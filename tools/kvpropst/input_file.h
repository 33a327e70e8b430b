// Reading the tool's input files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace kvtool {

// The file's bytes up to `limit`, "-" being standard input; a caller that
// asks for one byte more than it accepts tells a longer file without reading
// it whole. Throws BadInput.
std::string ReadInputFile(const std::string &path, size_t limit);

// How a file is named in messages.
std::string DisplayName(const std::string &path);

// The file opened for reading, standard input for "-" (not closed when the
// pointer goes). Throws BadInput.
using InputFile = std::shared_ptr<std::FILE>;
InputFile OpenInputFile(const std::string &path);

// Reads what the file has now, up to `size` bytes, without waiting for
// more, past the FILE's own buffer, which must not be used as well: 0 at
// the end. `path` names it in the BadInput thrown on failure.
size_t ReadSome(std::FILE *file, const std::string &path, char *buffer, size_t size);

} // namespace kvtool
