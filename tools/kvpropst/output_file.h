// Writing the tool's record file (--record-out). The file system is the
// operating system's business: output_file_posix.cpp and output_file_win.cpp.
#pragma once

#include <string>
#include <string_view>

namespace kvtool {

// Writes `bytes` to `path`. A regular file, or a name that does not exist
// yet, is replaced through a new temporary file of a unique name beside it,
// so that it is either left alone or complete, with the permissions it had;
// a symbolic link is followed and its target replaced so. A file that the
// writer may not write (POSIX: by its mode bits, root by no write bit at
// all; Windows: the read-only attribute) is refused. Anything else
// that is not a directory (a device, a FIFO) is written directly. Throws
// BadInput "cannot write PATH: ...".
void WriteOutputFile(const std::string &path, std::string_view bytes);

} // namespace kvtool
