/*
 * Splits a locale name by pointer into views of the caller's string, which must outlive them, then
 * checks each part's bytes.
 */
#include "platform/locale_name.h"

#include <algorithm>
#include <cstring>

namespace kvx::platform {

namespace {

constexpr bool IsNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool IsPart(std::string_view part) {
    if (part.empty())
        return false;
    for (char c : part) {
        if (!IsNameByte(c))
            return false;
    }
    return true;
}

} // namespace

bool ReadLocaleName(const char *name, LocaleName &parts) {
    // Reads at most 64 bytes, so 63 characters still pass.
    const size_t length = strnlen(name, MaxLocaleName);
    if (length == MaxLocaleName)
        return false;
    // Split with pointers: substr would bring in the exceptions it throws.
    const char *const end = name + length;
    const char *const at = std::find(name, end, '@');
    // Stopping at the '@' keeps a '.' in the modifier from ending the place: "de_DE.UTF-8@euro"
    // has dot 5, at 11, codeset 5 bytes.
    const char *const dot = std::find(name, at, '.');
    parts.place = {name, static_cast<size_t>(dot - name)};
    parts.codeset = dot != at ? std::string_view(dot + 1, static_cast<size_t>(at - dot - 1))
                              : std::string_view{};
    parts.modifier = at != end ? std::string_view(at + 1, static_cast<size_t>(end - at - 1))
                               : std::string_view{};
    // The pointers tell an absent part from an empty one: "de" has dot == at and passes, "de."
    // fails.
    return IsPart(parts.place) && (dot == at || IsPart(parts.codeset)) &&
           (at == end || IsPart(parts.modifier));
}

} // namespace kvx::platform
