#include "input_file.h"

#include "errors.h"
#include "terminal_text.h"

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

#include <climits>
#else
#include <unistd.h>
#endif

namespace kvtool {

namespace {

std::string Failure(const std::string &what, const std::string &name, int error) {
    return "cannot " + what + " " + name + ": " + std::strerror(error);
}

// errno if the failing call set it.
int ErrorOr(int fallback) { return errno ? errno : fallback; }

std::string ReadUpTo(std::FILE *file, const std::string &name, size_t limit) {
    std::string bytes;
    char chunk[65536];
    size_t got = 0;
    // fread need not set errno, so a stale value is cleared and ErrorOr can fall back to EIO.
    errno = 0;
    // The last request shrinks to what remains: a limit of 100000 asks for 65536, then 34464 after
    // a full chunk.
    while (bytes.size() < limit &&
           (got = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file)) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file))
        throw BadInput(Failure("read", name, ErrorOr(EIO)));
    return bytes;
}

} // namespace

std::string DisplayName(const std::string &path) {
    return path == "-" ? std::string("standard input") : SystemToUtf8(path);
}

InputFile OpenInputFile(const std::string &path) {
    const std::string name = DisplayName(path);
    if (path == "-") {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        return InputFile(stdin, [](std::FILE *) {});
    }
    std::error_code error;
    // On POSIX systems fopen may accept a directory and only the read fails. A missing path gives
    // false here, leaving fopen to report it.
    if (std::filesystem::is_directory(path, error))
        throw BadInput(Failure("read", name, EISDIR));
    errno = 0;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw BadInput(Failure("open", name, ErrorOr(ENOENT)));
    return InputFile(file, [](std::FILE *opened) { std::fclose(opened); });
}

std::string ReadInputFile(const std::string &path, size_t limit) {
    return ReadUpTo(OpenInputFile(path).get(), DisplayName(path), limit);
}

size_t ReadSome(std::FILE *file, const std::string &path, char *buffer, size_t size) {
    for (;;) {
#ifdef _WIN32
        const int got =
            _read(_fileno(file), buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
#else
        const ssize_t got = read(fileno(file), buffer, size);
#endif
        if (got >= 0)
            return static_cast<size_t>(got);
        // A signal that arrives before any byte is no failure: the read is tried again.
        if (errno != EINTR)
            throw BadInput(Failure("read", DisplayName(path), errno));
    }
}

} // namespace kvtool
