// String resources compiled into the WebAssembly module from the resource
// scripts, one catalogue per language, packed as on POSIX. Every text is
// handed out in UTF-8: a JavaScript host has no other narrow encoding, so
// the system's encoding is UTF-8 too, and no converter (nor wasi-libc's
// iconv tables) is linked.
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/embedded_catalogues.h"
#include "platform/string_resource.h"

namespace kvx::platform {

namespace {

using embedded::CatalogueView;
using embedded::FindText;
using embedded::Packed;
using embedded::View;

constexpr auto Count = static_cast<size_t>(CatalogueTableSize);

template <size_t... K>
constexpr std::array<CatalogueView, sizeof...(K)> MakeCatalogues(std::index_sequence<K...>) {
    return {View(Packed<K>)...};
}

// The build's catalogues, its own language first.
constexpr std::array<CatalogueView, Count> Catalogues =
    MakeCatalogues(std::make_index_sequence<Count>{});

const CatalogueView &CatalogueAt(int32_t catalogue) {
    return Catalogues[catalogue >= 0 && catalogue < CatalogueTableSize
                          ? static_cast<size_t>(catalogue)
                          : 0];
}

// The bytes of UTF-8 `text` up to its last character boundary within `room`.
size_t Utf8Prefix(std::string_view text, size_t room) {
    size_t length = text.size();
    if (length > room) {
        length = room;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    return length;
}

int32_t Load(const CatalogueView &catalogue, int32_t id, char *text, int32_t size) {
    const std::string_view source = FindText(catalogue, id);
    const size_t stored = Utf8Prefix(source, static_cast<size_t>(size) - 1);
    std::memcpy(text, source.data(), stored);
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

} // namespace

WholeText FindStringResource(int32_t catalogue, Encoding, int32_t id) {
    const std::string_view text = FindText(CatalogueAt(catalogue), id);
    return {text.empty() ? "" : text.data(), static_cast<int32_t>(text.size())};
}

int32_t LoadStringResource(int32_t catalogue, Encoding, int32_t id, char *text, int32_t size) {
    return Load(CatalogueAt(catalogue), id, text, size);
}

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], id, text, size);
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    return Utf8Prefix({text, length}, room);
}

const char *TextEncodingName(Encoding) { return "UTF-8"; }

} // namespace kvx::platform
