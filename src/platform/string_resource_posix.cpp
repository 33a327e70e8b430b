// String resources compiled into the library from the resource scripts, one
// catalogue per language.
#include "platform/string_resource.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/embedded_catalogues.h"
#include "platform/once.h"
#include "platform/text_encoding.h"

namespace kvx::platform {

namespace {

using embedded::BytesOf;
using embedded::CatalogueView;
using embedded::FindText;
using embedded::Packed;
using embedded::PackedCatalogue;
using embedded::Slots;
using embedded::TextAt;
using embedded::View;

// A catalogue: its UTF-8 texts, and room for them in the system's codeset
// with a mark at the first byte of each character, converted at first use.
struct Catalogue {
    CatalogueView utf8;
    char *narrowBytes;
    uint16_t *narrowOffsets;
    uint8_t *narrowStarts; // bit i % 8 of byte i / 8: a character begins at narrowBytes[i]
};

// A converted text never grows, so the room of catalogue K's UTF-8 texts
// holds it.
template <size_t K> struct NarrowRoom {
    static constinit inline PackedCatalogue<BytesOf(K)> packed{};
    static constinit inline std::array<uint8_t, BytesOf(K) / 8 + 1> starts{};
};

template <size_t... K>
constexpr std::array<Catalogue, sizeof...(K)> MakeCatalogues(std::index_sequence<K...>) {
    return {Catalogue{View(Packed<K>), NarrowRoom<K>::packed.bytes.data(),
                      NarrowRoom<K>::packed.offsets.data(), NarrowRoom<K>::starts.data()}...};
}

constexpr auto Count = static_cast<size_t>(CatalogueTableSize);

// The build's catalogues, its own language first.
constinit const std::array<Catalogue, Count> Catalogues =
    MakeCatalogues(std::make_index_sequence<Count>{});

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

size_t StoreUtf8(std::string_view text, char *out, size_t room) {
    const size_t length = Utf8Prefix(text, room);
    std::memcpy(out, text.data(), length);
    return length;
}

void MarkStart(const Catalogue &catalogue, size_t at) {
    catalogue.narrowStarts[at / 8] |= static_cast<uint8_t>(1u << (at % 8));
}

bool IsStart(const Catalogue &catalogue, size_t at) {
    return (catalogue.narrowStarts[at / 8] >> (at % 8) & 1u) != 0;
}

// A catalogue's texts in the system's codeset, where no text grows (a
// character that would is '?'), each character's first byte marked.
void ConvertCatalogue(const Catalogue &catalogue, iconv_t fromUtf8) {
    const CatalogueView &utf8 = catalogue.utf8;
    size_t at = 0;
    for (size_t slot = 0; slot < Slots.slots; ++slot) {
        catalogue.narrowOffsets[slot] = static_cast<uint16_t>(at);
        if (utf8.offsets[slot] == utf8.offsets[slot + 1])
            continue;
        const std::string_view text = TextAt(utf8, slot);
        for (size_t from = 0; from < text.size();) {
            char bytes[MaxCharacterBytes];
            const size_t length = ConvertCharacter(fromUtf8, text, from, true, bytes);
            MarkStart(catalogue, at);
            std::memcpy(catalogue.narrowBytes + at, bytes, length);
            at += length;
        }
        MarkStart(catalogue, at);
        catalogue.narrowBytes[at++] = 0;
    }
    catalogue.narrowOffsets[Slots.slots] = static_cast<uint16_t>(at);
}

// Every catalogue converted once, at the first text asked for in the
// system's codeset where it is not UTF-8: all at one time, because the
// converter serves one conversion at a time.
OnceFlag gCataloguesConverted;

CatalogueView NarrowView(const Catalogue &catalogue) {
    RunOnce(gCataloguesConverted, [] {
        for (const Catalogue &each : Catalogues)
            ConvertCatalogue(each, SystemFromUtf8());
    });
    return {catalogue.narrowBytes, catalogue.narrowOffsets};
}

// A converted text up to its last whole character within `room`.
size_t StoreNarrow(const Catalogue &catalogue, std::string_view text, char *out, size_t room) {
    size_t length = text.size();
    if (length > room) {
        const auto start = static_cast<size_t>(text.data() - catalogue.narrowBytes);
        length = room;
        while (length > 0 && !IsStart(catalogue, start + length))
            --length;
    }
    std::memcpy(out, text.data(), length);
    return length;
}

// Whether texts of `encoding` come from the converted catalogues.
bool Narrow(Encoding encoding) { return encoding == Encoding::System && !SystemCodeset().utf8; }

// Inlined into every entry: the getters load a text for nearly every call,
// and a call more costs them a tenth of their time. `utf8` is the
// catalogue's UTF-8 texts, which the nine functions' loads give as a view
// the compiler knows.
[[gnu::always_inline]] inline int32_t Load(const Catalogue &catalogue, const CatalogueView &utf8,
                                           Encoding encoding, int32_t id, char *text,
                                           int32_t size) {
    const size_t room = static_cast<size_t>(size) - 1;
    const size_t stored =
        Narrow(encoding) ? StoreNarrow(catalogue, FindText(NarrowView(catalogue), id), text, room)
                         : StoreUtf8(FindText(utf8, id), text, room);
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

const Catalogue &CatalogueAt(int32_t catalogue) {
    return Catalogues[catalogue >= 0 && catalogue < CatalogueTableSize
                          ? static_cast<size_t>(catalogue)
                          : 0];
}

} // namespace

WholeText FindStringResource(int32_t catalogue, Encoding encoding, int32_t id) {
    const Catalogue &chosen = CatalogueAt(catalogue);
    const std::string_view text =
        Narrow(encoding) ? FindText(NarrowView(chosen), id) : FindText(chosen.utf8, id);
    return {text.empty() ? "" : text.data(), static_cast<int32_t>(text.size())};
}

int32_t LoadStringResource(int32_t catalogue, Encoding encoding, int32_t id, char *text,
                           int32_t size) {
    const Catalogue &chosen = CatalogueAt(catalogue);
    return Load(chosen, chosen.utf8, encoding, id, text, size);
}

// The build's own catalogue, known when compiled.
constexpr CatalogueView BuildCatalogue = View(Packed<0>);

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], BuildCatalogue, Encoding::System, id, text, size);
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    if (length <= room)
        return length;
    if (SystemCodeset().utf8)
        return Utf8Prefix({text, length}, room);
    return WholeSystemCharactersWithin(text, room);
}

const char *TextEncodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : SystemCodeset().name;
}

} // namespace kvx::platform
