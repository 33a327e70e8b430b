// The terminal on POSIX: the codeset of LC_CTYPE, converted by iconv.
#include "terminal_text.h"

#include "utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace kvtool {

namespace {

// Both null where the terminal takes UTF-8 as it is.
iconv_t gToTerminal = nullptr;
iconv_t gFromSystem = nullptr;

// What iconv_open gives on failure.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// The C library's rule for the locale of LC_CTYPE: the first of these set.
bool IsCLocale() {
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            const std::string_view locale = value;
            return locale == "C" || locale == "POSIX";
        }
    }
    return true;
}

bool IsUtf8(std::string_view codeset) {
    std::string name;
    for (char c : codeset) {
        if (c != '-' && c != '_')
            name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name == "UTF8";
}

// Converts all of `in`, appending to `out`: 0, or iconv's error at a
// character it cannot convert (EILSEQ) or that is cut short (EINVAL), `in`
// then starting with it. An empty `in` ends the shift state.
int Convert(iconv_t converter, std::string_view &in, std::string &out) {
    char buffer[256];
    for (;;) {
        char *from = const_cast<char *>(in.data());
        size_t left = in.size();
        char *to = buffer;
        size_t room = sizeof buffer;
        const bool flush = in.empty();
        const size_t result =
            iconv(converter, flush ? nullptr : &from, flush ? nullptr : &left, &to, &room);
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, static_cast<size_t>(to - buffer));
        in.remove_prefix(in.size() - left);
        if (error != E2BIG)
            return error;
    }
}

} // namespace

void InitTerminalText() {
    if (IsCLocale())
        return;
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return;
    const std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    if (IsUtf8(codeset))
        return;
    const iconv_t to = iconv_open(codeset.c_str(), "UTF-8");
    const iconv_t from = iconv_open("UTF-8", codeset.c_str());
    if (to == NoConverter || from == NoConverter) {
        if (to != NoConverter)
            iconv_close(to);
        if (from != NoConverter)
            iconv_close(from);
        return;
    }
    gToTerminal = to;
    gFromSystem = from;
}

bool TerminalShows(char32_t code) {
    if (gToTerminal == nullptr || code < 0x80)
        return true;
    std::string utf8;
    AppendUtf8(utf8, code);
    std::string_view in = utf8;
    std::string out;
    const bool shown = Convert(gToTerminal, in, out) == 0;
    iconv(gToTerminal, nullptr, nullptr, nullptr, nullptr);
    return shown;
}

std::string ToTerminal(std::string_view utf8) {
    if (gToTerminal == nullptr)
        return std::string(utf8);
    std::string out;
    while (!utf8.empty() && Convert(gToTerminal, utf8, out) != 0) {
        // A character Visible would have escaped: written as it writes it,
        // or a byte that is no UTF-8 skipped.
        size_t next = 0;
        const std::optional<char32_t> code = NextUtf8(utf8, next);
        std::string_view escape = "";
        std::string written;
        if (code) {
            written = *code > 0xFFFF ? "\\U" : "\\u";
            AppendHex(written, *code, *code > 0xFFFF ? 8 : 4);
            escape = written;
        }
        if (!escape.empty())
            Convert(gToTerminal, escape, out);
        utf8.remove_prefix(next);
    }
    std::string_view end;
    Convert(gToTerminal, end, out); // back to the initial shift state
    return out;
}

std::string SystemToUtf8(std::string_view text) {
    if (gFromSystem == nullptr)
        return std::string(text);
    std::string out;
    while (!text.empty()) {
        const int error = Convert(gFromSystem, text, out);
        if (error == 0)
            break;
        // A byte that is no character of the codeset stays as it is, for
        // Visible to show; so does the rest of a character cut short.
        if (error == EINVAL) {
            out.append(text);
            break;
        }
        out += text.front();
        text.remove_prefix(1);
        iconv(gFromSystem, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace kvtool
