#include "input_file.h"

#include "errors.h"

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

std::string Failure(const std::string &what, const std::string &path, int error) {
    return "cannot " + what + " " + DisplayName(path) + ": " + std::strerror(error);
}

std::string ReadAll(std::FILE *file, const std::string &path) {
    std::string bytes;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file))
        throw BadInput(Failure("read", path, errno ? errno : EIO));
    return bytes;
}

} // namespace

std::string DisplayName(const std::string &path) {
    return path == "-" ? std::string("standard input") : path;
}

std::string ReadInputFile(const std::string &path) {
    if (path == "-") {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return ReadAll(stdin, path);
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw BadInput(Failure("read", path, EISDIR));
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw BadInput(Failure("open", path, errno ? errno : ENOENT));
    return ReadAll(file.get(), path);
}

void WriteFileWhole(const std::string &path, std::string_view bytes) {
    const std::string temporary = path + ".part";
    errno = 0;
    FilePtr file(std::fopen(temporary.c_str(), "wb"));
    if (!file)
        throw BadInput(Failure("write", path, errno ? errno : EACCES));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        throw BadInput(Failure("write", path, writeError ? writeError : EIO));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw BadInput("cannot write " + path + ": " + error.message());
    }
}

} // namespace kvtool
