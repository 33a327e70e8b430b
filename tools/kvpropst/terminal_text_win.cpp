// Narrow texts on Windows: the ANSI code page, as LoadStringA gives them.
#include "terminal_text.h"

#include "utf8.h"

#include <windows.h>

namespace kvtool {

namespace {

// The result is empty both for empty input and for a failed conversion, so a caller that must tell
// them apart checks for empty input first, as Utf8ToNarrow does.
std::wstring Widen(std::string_view text, UINT codePage, DWORD flags) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // The call without a buffer only measures. As the length is explicit, no terminator is
    // counted.
    const int count = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (count <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), count);
    return wide;
}

std::optional<std::string> Narrow(const std::wstring &wide, UINT codePage) {
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // For UTF-8 and UTF-7 the API fails if given this flag or a used-default pointer, so only
    // other code pages get the check for lost characters.
    const bool exact = codePage != CP_UTF8 && codePage != CP_UTF7;
    const int count =
        WideCharToMultiByte(codePage, exact ? WC_NO_BEST_FIT_CHARS : 0, wide.data(), size, nullptr,
                            0, nullptr, exact ? &usedDefault : nullptr);
    // A character the code page lacks still gives a positive count, and only usedDefault tells of
    // the substitution.
    if (count <= 0 || usedDefault)
        return std::nullopt;
    std::string out(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(codePage, exact ? WC_NO_BEST_FIT_CHARS : 0, wide.data(), size, out.data(),
                        count, nullptr, nullptr);
    return out;
}

} // namespace

void InitTerminalText() {}

std::string NarrowToUtf8(std::string_view narrow) {
    return Narrow(Widen(narrow, CP_ACP, 0), CP_UTF8).value_or(std::string());
}

std::optional<std::string> Utf8ToNarrow(std::string_view utf8) {
    if (utf8.empty())
        return std::string();
    const std::wstring wide = Widen(utf8, CP_UTF8, MB_ERR_INVALID_CHARS);
    // The input was not empty, so an empty result means the bytes were not valid UTF-8.
    if (wide.empty())
        return std::nullopt;
    return Narrow(wide, CP_ACP);
}

std::string NarrowToTerminal(std::string_view narrow) {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const UINT console = GetConsoleOutputCP();
    // Redirected output keeps its ANSI bytes; only a character device whose code page differs from
    // the ANSI one needs conversion.
    if (output == INVALID_HANDLE_VALUE || GetFileType(output) != FILE_TYPE_CHAR || console == 0 ||
        console == GetACP())
        return std::string(narrow);
    return Narrow(Widen(narrow, CP_ACP, 0), console).value_or(std::string(narrow));
}

size_t DisplayWidth(std::string_view narrow) { return Widen(narrow, CP_ACP, 0).size(); }

// The other ANSI code pages use 0x80 to 0x9F for characters or lead bytes;
// they have no bidirectional controls, and the DLL's texts and a record's
// bytes pass as they are.
NarrowCharacter NextNarrowCharacter(std::string_view narrow) {
    // The text must not be empty, as front() reads its first byte.
    const auto byte = static_cast<unsigned char>(narrow.front());
    if (GetACP() == CP_UTF8) {
        size_t at = 0;
        if (const std::optional<char32_t> code = NextUtf8(narrow, at))
            return {at, *code, true};
        return {1, byte, false};
    }
    // With code page 1252, byte 0x9B gives 0xFFFD, neither a control nor a bidirectional one, so
    // Visible copies it unchanged.
    return {1, byte < 0x80 ? char32_t{byte} : char32_t{0xFFFD}, true};
}

std::string NarrowEncodingName() { return "code page " + std::to_string(GetACP()); }

} // namespace kvtool
