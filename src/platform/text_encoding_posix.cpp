#include "platform/text_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <string>

namespace kvx::platform {

namespace {

// Upper case without '-' and '_', so "iso_8859-1" and "ISO8859-1" meet.
std::string NormalisedCodeset(std::string_view codeset) {
    std::string name;
    for (char c : codeset) {
        if (c != '-' && c != '_')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

TextEncoding gEncoding = DetectTextEncoding();

} // namespace

TextEncoding EncodingForCodeset(std::string_view codeset) {
    const std::string name = NormalisedCodeset(codeset);
    if (name == "ISO88591" || name == "CP1252" || name == "WINDOWS1252")
        return TextEncoding::Latin1;
    if (name == "ISO885915")
        return TextEncoding::Latin9;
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

TextEncoding CurrentTextEncoding() { return gEncoding; }

void UseTextEncoding(TextEncoding encoding) { gEncoding = encoding; }

} // namespace kvx::platform
