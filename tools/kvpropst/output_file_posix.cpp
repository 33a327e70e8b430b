// The record file on POSIX: mkstemp beside the target, then rename.
#include "output_file.h"

#include "errors.h"
#include "terminal_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kvtool {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string &path, int error) {
    throw BadInput("cannot write " + SystemToUtf8(path) + ": " + std::strerror(error));
}

// 0, or the errno of the call that failed.
int WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return errno;
        if (written > 0)
            bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Where a chain of symbolic links ends; that file need not exist yet. A
// loop is left to the system calls that follow, which report it.
std::string LinkTarget(const std::string &path) {
    fs::path at = path;
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(at, error)); ++hop) {
        const fs::path target = fs::read_symlink(at, error);
        if (error)
            break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at.string();
}

void WriteInPlace(const std::string &path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        Fail(path, errno);
    int error = WriteAll(file, bytes);
    if (::close(file) != 0 && error == 0)
        error = errno;
    if (error != 0)
        Fail(path, error);
}

bool InOwnGroups(gid_t group) {
    if (group == ::getegid())
        return true;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), group) !=
           groups.begin() + std::max(count, 0);
}

// Whether the mode bits let this process write the file. Replacing goes
// through the folder, which would let anyone who may write there replace a
// file they could not write; and root could write it anyway, so the bits
// are read rather than access() asked. Root is refused a file that no one
// may write.
bool ModeLetsWrite(const struct stat &status) {
    const uid_t user = ::geteuid();
    if (user == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (status.st_uid == user)
        return (status.st_mode & S_IWUSR) != 0;
    if (InOwnGroups(status.st_gid))
        return (status.st_mode & S_IWGRP) != 0;
    return (status.st_mode & S_IWOTH) != 0;
}

[[noreturn]] void FailReadOnly(const std::string &path, const struct stat &status) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(status.st_mode & 07777));
    throw BadInput("cannot write " + SystemToUtf8(path) + ": the file is read-only (mode " + mode +
                   ")");
}

// What open(O_CREAT, 0666) would give: mkstemp makes its files 0600.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// `existing` is the target's status, or null for a new file.
void Replace(const std::string &path, const std::string &target, std::string_view bytes,
             const struct stat *existing) {
    const std::string pattern = target + ".kvpropst-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int file = ::mkstemp(name.data());
    if (file < 0)
        Fail(path, errno);
    // The target's owner and mode; only root may give a file away, anyone
    // else keeps it as their own.
    int error = 0;
    if (existing && ::fchown(file, existing->st_uid, existing->st_gid) != 0 && errno != EPERM)
        error = errno;
    if (error == 0 && ::fchmod(file, existing ? existing->st_mode & 07777 : NewFileMode()) != 0)
        error = errno;
    if (error == 0)
        error = WriteAll(file, bytes);
    if (error == 0 && ::fsync(file) != 0)
        error = errno;
    if (::close(file) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(name.data(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(name.data());
        Fail(path, error);
    }
}

} // namespace

void WriteOutputFile(const std::string &path, std::string_view bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT)
            Fail(path, errno);
        Replace(path, LinkTarget(path), bytes, nullptr);
    } else if (S_ISDIR(status.st_mode)) {
        Fail(path, EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        WriteInPlace(path, bytes);
    } else if (!ModeLetsWrite(status)) {
        FailReadOnly(path, status);
    } else {
        Replace(path, LinkTarget(path), bytes, &status);
    }
}

} // namespace kvtool
