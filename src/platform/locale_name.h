// A date locale's name as callers give it, read by one rule on every
// platform: language[_territory][.codeset][@modifier], the territory also
// after a '-' ("de-DE"); "C" and "POSIX" name the neutral formats.
#pragma once

#include <cstddef>
#include <string_view>

namespace kvx::platform {

// Names are shorter than this, their zero included; no locale's comes near.
inline constexpr size_t MaxLocaleName = 64;

struct LocaleName {
    std::string_view place;    // language and territory: "de_DE", "de-DE", "C"
    std::string_view codeset;  // after the '.'; empty without one
    std::string_view modifier; // after the '@'; empty without one
};

// The parts of `name`; false where it breaks the rule: empty, too long, a
// part empty after its '.' or '@', or a byte other than an ASCII letter, a
// digit, '_' or '-' in a part, so that no name reaches for a file.
bool ReadLocaleName(const char *name, LocaleName &parts);

// Whether the name asks for the neutral formats ("C.UTF-8" too).
constexpr bool IsNeutral(const LocaleName &parts) {
    return parts.place == "C" || parts.place == "POSIX";
}

} // namespace kvx::platform
