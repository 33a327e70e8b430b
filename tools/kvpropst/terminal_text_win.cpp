// The terminal on Windows: the console's code page, or the ANSI code page
// when the output is no console.
#include "terminal_text.h"

#include "utf8.h"

#include <windows.h>

#include <optional>

namespace kvtool {

namespace {

// Until InitTerminalText sets it, this value makes TerminalShows accept every character and
// ToTerminal copy its text.
UINT gCodePage = CP_UTF8;

std::wstring Widen(std::string_view text, UINT codePage) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // The first call only asks for the length. Empty text has returned before, as the function
    // fails for a size of 0.
    const int count = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (count <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), count);
    return wide;
}

// The text in the code page; nothing where a character has no exact form
// there.
std::optional<std::string> Narrow(const std::wstring &wide, UINT codePage) {
    // Empty text counts as converted; passed on, its size of 0 would make the call fail and look
    // like a character without a form.
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // Windows rejects a usedDefault pointer for UTF-8 and UTF-7, so only other code pages get one.
    // Without the flag, a similar character could be put in silently and taken for an exact form.
    const bool exact = codePage != CP_UTF8 && codePage != CP_UTF7;
    const DWORD flags = exact ? WC_NO_BEST_FIT_CHARS : 0;
    const int count = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr,
                                          exact ? &usedDefault : nullptr);
    if (count <= 0 || usedDefault)
        return std::nullopt;
    std::string out(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), count, nullptr, nullptr);
    return out;
}

} // namespace

void InitTerminalText() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const UINT console = GetConsoleOutputCP();
    const bool isConsole = output != INVALID_HANDLE_VALUE && GetFileType(output) == FILE_TYPE_CHAR;
    gCodePage = isConsole && console != 0 ? console : GetACP();
}

bool TerminalShows(char32_t code) {
    if (gCodePage == CP_UTF8 || code < 0x80)
        return true;
    std::string utf8;
    AppendUtf8(utf8, code);
    return Narrow(Widen(utf8, CP_UTF8), gCodePage).has_value();
}

std::string ToTerminal(std::string_view utf8) {
    if (gCodePage == CP_UTF8)
        return std::string(utf8);
    if (std::optional<std::string> whole = Narrow(Widen(utf8, CP_UTF8), gCodePage))
        return *whole;
    // A character Visible would have escaped: each character on its own.
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const std::optional<char32_t> code = NextUtf8(utf8, at);
        // NextUtf8 must move `at` on even when it finds no character; the bytes it passes are left
        // out.
        if (!code)
            continue;
        const std::optional<std::string> one =
            Narrow(Widen(utf8.substr(start, at - start), CP_UTF8), gCodePage);
        if (one) {
            out += *one;
        } else {
            out += *code > 0xFFFF ? "\\U" : "\\u";
            AppendHex(out, *code, *code > 0xFFFF ? 8 : 4);
        }
    }
    return out;
}

std::string SystemToUtf8(std::string_view text) {
    // Independent of gCodePage, because system texts are in the ANSI code page even when the
    // console uses another.
    return Narrow(Widen(text, CP_ACP), CP_UTF8).value_or(std::string(text));
}

} // namespace kvtool
