#include "input_file.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kvtool {

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Failure(const std::string &what, const std::string &name, int error) {
    return "cannot " + what + " " + name + ": " + std::strerror(error);
}

// errno if the failing call set it.
int ErrorOr(int fallback) { return errno ? errno : fallback; }

std::string ReadUpTo(std::FILE *file, const std::string &name, size_t limit) {
    std::string bytes;
    char chunk[65536];
    size_t got = 0;
    errno = 0;
    while (bytes.size() < limit &&
           (got = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file)) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file))
        throw BadInput(Failure("read", name, ErrorOr(EIO)));
    return bytes;
}

} // namespace

std::string DisplayName(const std::string &path) {
    return path == "-" ? std::string("standard input") : path;
}

std::string ReadInputFile(const std::string &path, size_t limit) {
    const std::string name = DisplayName(path);
    if (path == "-") {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return ReadUpTo(stdin, name, limit);
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw BadInput(Failure("read", name, EISDIR));
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw BadInput(Failure("open", name, ErrorOr(ENOENT)));
    return ReadUpTo(file.get(), name, limit);
}

} // namespace kvtool
