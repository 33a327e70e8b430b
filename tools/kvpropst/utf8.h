// Small UTF-8 helpers shared by both platforms' text conversions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvtool {

void AppendUtf8(std::string &out, char32_t code);

// The next code point of `text` from `at`, moving `at` past it; nothing
// (and `at` past one byte) for an invalid sequence.
std::optional<char32_t> NextUtf8(std::string_view text, size_t &at);

// 2 when `text` starts with a C1 control character (U+0080 to U+009F), else 0.
size_t Utf8C1Length(std::string_view text);

} // namespace kvtool
