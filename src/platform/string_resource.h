// The platform's store of the library's own catalogues, one per language.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvx::platform {

// The encodings texts are handed out in: UTF-8, or the system's, which the
// nine functions use (on POSIX that of the user's LC_CTYPE codeset, on
// Windows the ANSI code page).
enum class Encoding : uint8_t { Utf8, System };

// The name of the codeset the texts handed out in `encoding` are really
// in: "UTF-8" for Utf8; for System on POSIX the codeset's name as iconv
// knows it ("ISO-8859-1", "EUC-JP", "KOI8-R" ...), "UTF-8" where the texts
// stay UTF-8; on Windows "CP" and the ANSI code page's number ("CP1252"),
// "UTF-8" for code page 65001. Valid while the library is loaded.
const char *TextEncodingName(Encoding encoding);

// The catalogues of the build: catalogue 0 is the build's language, the one
// the nine functions show; the others follow in the build's list.
int32_t CatalogueCount();
// The language tag of a catalogue ("it", "zh-Hans" ...).
const char *CatalogueLanguage(int32_t catalogue);
// Every catalogue's tag in that order, one blank between them.
const char *CatalogueLanguages();
// The catalogue that a language name stands for, by the rule of
// KvxSessionOptions::Language in kvpropst.h; -1 where none does.
int32_t FindCatalogue(const char *name);

// A catalogue text, whole and zero-terminated; the empty text for an id
// without text. It stays valid while the library is loaded.
struct WholeText {
    const char *text;
    int32_t length;
};
WholeText FindStringResource(int32_t catalogue, Encoding encoding, int32_t id);

// Loads text `id` of a catalogue into text (non-null, size > 0), cut to
// size - 1 bytes after the last whole character that fits, and terminated.
// Returns the bytes stored; an id without text stores "" and returns 0.
int32_t LoadStringResource(int32_t catalogue, Encoding encoding, int32_t id, char *text,
                           int32_t size);

// LoadStringResource of catalogue 0 in the system's encoding: the nine
// functions' texts, on their own path because they load one per getter.
int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size);

// The bytes of `text` (`length` bytes, in the system's encoding) that a cut
// to at most `room` bytes keeps: up to its last whole character that fits.
// For the nine functions' getters, which run one thread at a time.
size_t WholeCharactersWithin(const char *text, size_t length, size_t room);

} // namespace kvx::platform
