// What the catalogue's UTF-8 texts look like once the platform hands them out.
#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/text_encoding.h"
#endif

// UTF-8 as the system's code page would give it: one byte per character
// below U+0100 on Windows (the catalogue has nothing above), UTF-8 elsewhere.
inline std::string ToNarrow(std::string_view utf8) {
#ifdef _WIN32
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size())
            out += static_cast<char>(0xC0 | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        else
            out += static_cast<char>(c);
    }
    return out;
#else
    return std::string(utf8);
#endif
}

// Selects UTF-8 output for the life of the object where the platform allows.
class UtfEightTexts {
  public:
#ifdef _WIN32
    UtfEightTexts() = default;
#else
    UtfEightTexts() : saved_(kvx::platform::CurrentTextEncoding()) {
        kvx::platform::UseTextEncoding(kvx::platform::TextEncoding::Utf8);
    }
    ~UtfEightTexts() { kvx::platform::UseTextEncoding(saved_); }

  private:
    kvx::platform::TextEncoding saved_;
#endif
};
