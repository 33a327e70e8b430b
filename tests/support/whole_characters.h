// The tests' own reckoning of where a character ends, to check the
// library's cuts against: not the library's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvx::testing {

// The bytes of the EUC-JP character that `lead` begins (0x8F: the three of
// JIS X 0212).
constexpr size_t EucJpCharacterLength(unsigned char lead) {
    return lead == 0x8F ? 3 : lead == 0x8E || lead >= 0xA1 ? 2 : 1;
}

// The bytes of the Shift_JIS character that `lead` begins.
constexpr size_t ShiftJisCharacterLength(unsigned char lead) {
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

// The longest run of whole characters of `whole` that fits `size` bytes
// with the zero; `lengthOf(whole, at)` gives the bytes of the character at
// `at`.
template <typename LengthOf>
std::string_view WholeCharacters(std::string_view whole, int32_t size, LengthOf lengthOf) {
    size_t kept = 0;
    while (kept < whole.size()) {
        const size_t next = kept + lengthOf(whole, kept);
        if (next > static_cast<size_t>(size) - 1)
            break;
        kept = next;
    }
    return whole.substr(0, kept);
}

} // namespace kvx::testing
