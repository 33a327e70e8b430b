#include "platform/catalogue_languages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/string_resource.h"

namespace kvx::platform {

namespace {

// Every tag, one blank between them, and the zero.
constexpr size_t ListBytes = [] {
    size_t bytes = 0;
    for (const CatalogueLanguageEntry &language : CatalogueLanguageTable)
        bytes += std::string_view(language.tag).size() + 1;
    return bytes;
}();

constexpr std::array<char, ListBytes> List = [] {
    std::array<char, ListBytes> list{};
    size_t at = 0;
    for (const CatalogueLanguageEntry &language : CatalogueLanguageTable) {
        if (at > 0)
            list[at++] = ' ';
        for (char c : std::string_view(language.tag))
            list[at++] = c;
    }
    return list;
}();

// The most bytes of a language name: no more of a caller's text is read.
constexpr size_t MaxNameBytes = 63;

constexpr bool IsSeparator(char c) { return c == '-' || c == '_'; }

constexpr bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The length of a well-formed name, subtags of ASCII letters and digits with
// one separator between them; 0 for any other.
size_t NameLength(const char *name) {
    size_t length = 0;
    for (; length <= MaxNameBytes && name[length] != 0; ++length) {
        const char c = name[length];
        const bool subtagEnds = length == 0 || IsSeparator(name[length - 1]);
        if (!IsLetterOrDigit(c) && (subtagEnds || !IsSeparator(c)))
            return 0;
    }
    if (length == 0 || length > MaxNameBytes || IsSeparator(name[length - 1]))
        return 0;
    return length;
}

// The case of ASCII letters aside, and '_' read as '-'.
constexpr char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == '_' ? '-' : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    }
    return true;
}

// Whether `name` is the tag of the language or one of its aliases.
bool Names(const CatalogueLanguageEntry &language, std::string_view name) {
    if (SameName(name, language.tag))
        return true;
    std::string_view aliases = language.aliases;
    while (!aliases.empty()) {
        const size_t blank = std::min(aliases.find(' '), aliases.size());
        if (SameName(name, {aliases.data(), blank}))
            return true;
        aliases.remove_prefix(std::min(blank + 1, aliases.size()));
    }
    return false;
}

// `name` without its last subtag, and without the one of one letter before
// it, which is the key of an extension or of private use: "" for a name of
// one subtag.
std::string_view Shorter(std::string_view name) {
    size_t cut = name.find_last_of("-_");
    if (cut == std::string_view::npos)
        return {};
    name.remove_suffix(name.size() - cut);
    cut = name.find_last_of("-_");
    if (cut != std::string_view::npos && name.size() - cut == 2)
        name.remove_suffix(2);
    return name;
}

} // namespace

int32_t FindCatalogue(const char *name) {
    for (std::string_view wanted(name, NameLength(name)); !wanted.empty();
         wanted = Shorter(wanted)) {
        for (int32_t k = 0; k < CatalogueTableSize; ++k) {
            if (Names(CatalogueLanguageTable[k], wanted))
                return k;
        }
    }
    return -1;
}

int32_t CatalogueCount() { return CatalogueTableSize; }

const char *CatalogueLanguage(int32_t catalogue) {
    return CatalogueLanguageTable[catalogue >= 0 && catalogue < CatalogueTableSize ? catalogue : 0]
        .tag;
}

const char *CatalogueLanguages() { return List.data(); }

} // namespace kvx::platform
