// Writing a text into a record's fixed-width field.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kvx::testing {

// The field holds `text`, zero-filled after it; a text as wide as the field
// or wider fills it without a terminator.
template <size_t N> void SetText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

} // namespace kvx::testing
