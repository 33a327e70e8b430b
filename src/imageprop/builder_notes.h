// What the builder's steps tell an observer about each field they fill:
// where its value came from (payload values read, inputs by name) and a
// note on how, or on why the field holds its none value. The steps call
//   seen.Explain({fields...}, {origins...}, {note pieces...})
// once for each field they fill. KvxMakeImageProp passes NoNotes, which
// does nothing and compiles to nothing; `kvpropst build --explain` passes
// an observer that prints them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "imageprop/payload_fields.h"

namespace kvx {

// A payload value, or an input of the call ("exposureRecord.Tv"). A read
// that gave no value is no origin.
struct Origin {
    Origin(const FieldRead &value) : read(value) {}
    Origin(const char *name) : input(name) {}

    FieldRead read;
    std::string_view input;
};

// A piece of a note: a text, a number, or a reason why a value is missing,
// which is a read that gave none (one that gave a value says nothing) or a
// text made a reason by Because. Reasons next to each other are joined by
// "; ", each once.
struct NotePiece {
    enum Kind : uint8_t { Text, Number, Reason };

    NotePiece(const char *words) : text(words) {}
    NotePiece(uint32_t value) : kind(Number), number(value) {}
    NotePiece(const FieldRead &value) : kind(Reason), read(value) {}

    Kind kind = Text;
    std::string_view text;
    uint32_t number = 0;
    FieldRead read;
};

// `text` as a reason; an empty text is none.
inline NotePiece Because(const char *words) {
    NotePiece piece(words);
    piece.kind = NotePiece::Reason;
    return piece;
}

using FieldList = std::initializer_list<std::string_view>;

struct NoNotes {
    void Explain(FieldList, std::initializer_list<Origin>, std::initializer_list<NotePiece> = {}) {}
};

} // namespace kvx
