// The record file on Windows: a new file beside the target, then
// ReplaceFileW, which keeps the target's attributes and security.
#include "output_file.h"

#include "errors.h"
#include "terminal_text.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace kvtool {

namespace {

// Replaces or creates the target by writing a temporary file beside it and swapping that in, so a
// failed write leaves the old content alone. WriteOutputFile refuses directories and read-only
// files, then tries to open the target: a missing one is created through Replace, a device or pipe
// is written through the open handle, and a disk file is replaced at its resolved path. Failures
// end in Fail, which throws BadInput with the path as the caller gave it.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle Open(const std::wstring &path, DWORD access, DWORD disposition) {
    HANDLE handle =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null. Mapped to null, it makes the
    // Handle test false and is not closed, and callers can still read GetLastError.
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

[[noreturn]] void Fail(const std::string &path, const std::string &reason) {
    throw BadInput("cannot write " + SystemToUtf8(path) + ": " + reason);
}

[[noreturn]] void Fail(const std::string &path, DWORD error) {
    char *text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string reason = text ? text : "error " + std::to_string(error);
    LocalFree(text);
    // System texts end in a full stop and line break: "Access is denied.\r\n" becomes "Access is
    // denied". If nothing else is left, npos + 1 wraps to 0 and the whole text goes.
    reason.erase(reason.find_last_not_of(" .\r\n") + 1);
    Fail(path, reason);
}

// Paths come as the ANSI code page's bytes, like every argument.
std::wstring Wide(const std::string &text) {
    const int size = static_cast<int>(text.size());
    const int count = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(count, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), count);
    return wide;
}

// 0, or the error of the call that failed.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count, so 3 GiB goes out in 1 GiB chunks.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return GetLastError();
        bytes.remove_prefix(written);
    }
    return 0;
}

// The file a handle is open on, symbolic links resolved.
std::wstring FinalPath(HANDLE file, const std::wstring &fallback) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0)
            return fallback;
        // On success the length leaves out the terminator; for a short buffer it is the size
        // needed, terminator included. A 300-character path returns 301 first, then 300 in the
        // grown buffer.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

// A new file of a unique name beside `target`, created exclusively.
std::pair<Handle, std::wstring> CreateTemporary(const std::string &path,
                                                const std::wstring &target) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long tag =
            (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64() ^
            ++counter;
        const std::wstring name = target + L".kvpropst-" + std::to_wstring(tag);
        Handle file = Open(name, GENERIC_WRITE, CREATE_NEW);
        if (file)
            return {std::move(file), name};
        // CREATE_NEW never opens a file that is already there. Only such a name clash is worth
        // another tag; other errors would recur.
        if (GetLastError() != ERROR_FILE_EXISTS)
            Fail(path, GetLastError());
    }
    Fail(path, "no unused temporary name beside it");
}

void Replace(const std::string &path, const std::wstring &target, std::string_view bytes,
             bool exists) {
    auto [file, temporary] = CreateTemporary(path, target);
    DWORD error = WriteAll(file.get(), bytes);
    if (error == 0 && !FlushFileBuffers(file.get()))
        error = GetLastError();
    // The handle must be closed before the file is swapped in or deleted by name.
    file.reset();
    if (error == 0) {
        // ReplaceFileW needs an existing target, so a new name is moved into place instead.
        const BOOL moved = exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                  : MoveFileExW(temporary.c_str(), target.c_str(),
                                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!moved)
            error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        Fail(path, error);
    }
}

} // namespace

void WriteOutputFile(const std::string &path, std::string_view bytes) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass both flag tests, hence the
    // comparison first. The open below then reports why.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        Fail(path, "Is a directory");
    // ReplaceFileW would refuse it too, but with a reason that names none.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        Fail(path, "the file is read-only (its read-only attribute is set)");
    // Opening an existing file does not change it; a device or pipe is
    // written through this very handle.
    Handle existing = Open(wide, GENERIC_WRITE, OPEN_EXISTING);
    if (!existing) {
        const DWORD error = GetLastError();
        // A missing folder gives a different error, so it is reported here rather than taken for a
        // new file.
        if (error != ERROR_FILE_NOT_FOUND)
            Fail(path, error);
        Replace(path, wide, bytes, false);
    } else if (GetFileType(existing.get()) != FILE_TYPE_DISK) {
        if (const DWORD error = WriteAll(existing.get(), bytes))
            Fail(path, error);
    } else {
        const std::wstring target = FinalPath(existing.get(), wide);
        existing.reset();
        Replace(path, target, bytes, true);
    }
}

} // namespace kvtool
