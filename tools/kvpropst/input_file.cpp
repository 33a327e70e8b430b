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

void WriteFileWhole(const std::string &path, std::string_view bytes) {
    const std::string temporary = path + ".part";
    errno = 0;
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file)
        throw BadInput(Failure("write", path, ErrorOr(EACCES)));
    // A buffered write can succeed and its flush fail in fclose; keep the
    // error of the call that failed.
    int error = 0;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        error = ErrorOr(EIO);
    errno = 0;
    if (std::fclose(file.release()) != 0 && error == 0)
        error = ErrorOr(EIO);
    if (error != 0) {
        std::remove(temporary.c_str());
        throw BadInput(Failure("write", path, error));
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::remove(temporary.c_str());
        throw BadInput("cannot write " + path + ": " + renameError.message());
    }
}

} // namespace kvtool
