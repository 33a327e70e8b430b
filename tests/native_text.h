// Expected texts are written in UTF-8; Windows hands them out in its ANSI
// code page (1252), where the catalogue's one non-ASCII letter is one byte.
#pragma once

#include <string>
#include <string_view>

inline std::string Native(std::string_view utf8) {
#ifdef _WIN32
    std::string text;
    for (size_t at = 0; at < utf8.size(); ++at) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead == 0xC3 && at + 1 < utf8.size())
            text += static_cast<char>(0xC0 | (static_cast<unsigned char>(utf8[++at]) & 0x3F));
        else
            text += utf8[at];
    }
    return text;
#else
    return std::string(utf8);
#endif
}
