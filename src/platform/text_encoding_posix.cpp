#include "platform/text_encoding.h"

#include <langinfo.h>
#include <locale.h>

namespace kvx::platform {

// Before the converter below, which is opened for it.
const TextEncoding detail::currentTextEncoding = DetectTextEncoding();

namespace {

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares case-blind in ASCII (codeset names are ASCII; the locale's own
// case rules do not apply) and without '-' and '_', so "iso_8859-1" and
// "ISO8859-1" meet; `name` is written in that form already.
bool IsCodeset(std::string_view codeset, std::string_view name) {
    size_t matched = 0;
    for (char c : codeset) {
        if (c == '-' || c == '_')
            continue;
        if (matched == name.size() || AsciiUpper(c) != name[matched])
            return false;
        ++matched;
    }
    return matched == name.size();
}

// The codesets' names as every iconv knows them.
iconv_t OpenConverter(TextEncoding encoding) {
    const char *name = encoding == TextEncoding::EucJp      ? "EUC-JP"
                       : encoding == TextEncoding::ShiftJis ? "SHIFT_JIS"
                                                            : nullptr;
    if (name == nullptr)
        return nullptr;
    const iconv_t converter = iconv_open(name, "UTF-8");
    return converter != reinterpret_cast<iconv_t>(-1) ? converter : nullptr;
}

const iconv_t gConverter = OpenConverter(CurrentTextEncoding());

} // namespace

TextEncoding EncodingForCodeset(std::string_view codeset) {
    if (IsCodeset(codeset, "ISO88591") || IsCodeset(codeset, "CP1252") ||
        IsCodeset(codeset, "WINDOWS1252"))
        return TextEncoding::Latin1;
    if (IsCodeset(codeset, "ISO885915"))
        return TextEncoding::Latin9;
    if (IsCodeset(codeset, "EUCJP"))
        return TextEncoding::EucJp;
    constexpr std::string_view ShiftJisNames[] = {"SHIFTJIS", "SJIS", "CP932", "WINDOWS31J"};
    for (std::string_view name : ShiftJisNames) {
        if (IsCodeset(codeset, name))
            return TextEncoding::ShiftJis;
    }
    return TextEncoding::Utf8;
}

TextEncoding DetectTextEncoding() {
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return TextEncoding::Utf8;
    const char *codeset = nl_langinfo_l(CODESET, user);
    const TextEncoding encoding = EncodingForCodeset(codeset ? codeset : "");
    freelocale(user);
    return encoding;
}

iconv_t DoubleByteConverter() { return gConverter; }

} // namespace kvx::platform
