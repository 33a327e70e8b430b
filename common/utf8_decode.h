// Decoding UTF-8 one character at a time. Shared: it stands outside src/
// so that the library and the kvpropst tool may both include it (see
// common/README.md); plain C++20, nothing else.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kvx::shared {

// The character at text[at], which must be inside the text, moving `at`
// past it. A stray continuation byte, a character cut short, an overlong
// form, a surrogate or a code past U+10FFFF gives nothing and moves `at`
// past its first byte alone, so that broken bytes never turn into other
// characters (a zero among them) or swallow the letters after them.
constexpr std::optional<char32_t> NextUtf8(std::string_view text, size_t &at) {
    constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000}; // by continuation bytes
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    const size_t extra = lead >= 0xF8   ? 0
                         : lead >= 0xF0 ? 3
                         : lead >= 0xE0 ? 2
                         : lead >= 0xC0 ? 1
                                        : 0;
    if (extra == 0 || text.size() - at < extra)
        return std::nullopt;
    char32_t code = lead & (0x3F >> extra);
    for (size_t i = 0; i < extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < Least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += extra;
    return code;
}

} // namespace kvx::shared
