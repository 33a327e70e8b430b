/*
 * Tells where each field of a built ImageProp came from. Explain runs the builder's steps again
 * over the same streams with a Notes object, which records the origins and the note that the steps
 * give for each field. It then walks the record's fields and joins those notes with the values of
 * the record passed in. PrintExplanation writes the resulting lines as JSON or as aligned columns.
 * The notes refer to the streams' bytes by address, so the build description must stay in place
 * until Explain returns.
 */
#include "explain.h"

#include "imageprop/image_prop_rules.h"
#include "json_output.h"
#include "record_tables.h"
#include "stream_entries.h"
#include "terminal_text.h"
#include "visible_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>

namespace kvtool {

namespace {

using nlohmann::ordered_json;

std::string SourceName(int source) { return "source" + std::to_string(source); }

// What the builder's steps (image_prop_rules.h) tell of the fields of one
// build: they call Explain as they fill each field.
class Notes {
  public:
    explicit Notes(const kvx::PropBlocks &blocks) : blocks_(blocks) {}

    // Keeps one copy of the same account under each field's name. A later call for a field
    // replaces the earlier one.
    void Explain(kvx::FieldList fields, std::initializer_list<kvx::Origin> from,
                 std::initializer_list<kvx::NotePiece> note = {}) {
        Told told;
        // An origin is either a named input or a value read from a payload. A read that failed
        // adds no origin; it can show only in the note.
        for (const kvx::Origin &origin : from) {
            if (!origin.input.empty())
                told.from.push_back({std::string(origin.input), nullptr, {}});
            else if (origin.read)
                told.from.push_back({{}, origin.read.field, PlaceOf(origin.read.entry)});
        }
        told.note = NoteText(note);
        for (std::string_view field : fields)
            told_[std::string(field)] = told;
    }

    // A field as its steps told it; an element of an array ("CustomFunc[3]")
    // as the array was told, from the element's own bytes.
    FieldExplanation Of(const std::string &field, FieldValue value) const {
        FieldExplanation line{field, std::move(value), {}, {}};
        // For "CustomFunc[3]" the bracket is at 10, so the lookup is for "CustomFunc" and `item`
        // becomes 3. Without a bracket substr takes the whole name and `item` is -1, which stands
        // for the whole field.
        const size_t bracket = field.find('[');
        const auto told = told_.find(field.substr(0, bracket));
        // A field that no step spoke of is still listed, with its value but without origin or
        // note.
        if (told == told_.end())
            return line;
        const int item = bracket == std::string::npos ? -1 : std::stoi(field.substr(bracket + 1));
        for (const From &from : told->second.from) {
            // A null `field` marks a named input, whose `entry` then means nothing.
            if (from.field == nullptr)
                line.from.push_back({std::nullopt, from.input});
            else
                line.from.push_back({BytesOf(from, item), {}});
        }
        line.note = told->second.note;
        return line;
    }

  private:
    // Where an entry stands: its source (1 to 4) and its offset there.
    struct Place {
        // 0 means that no stream holds the entry.
        int source = 0;
        uint32_t offset = 0;
    };
    // An input by its name, or a payload value.
    struct From {
        std::string input;
        // Points at the description that the step handed over and is not a copy, so that
        // description must outlive the notes.
        const kvx::PayloadField *field;
        Place entry;
    };
    struct Told {
        std::vector<From> from;
        std::string note;
    };

    // Finds the stream by address. The addresses are compared as integers because ordering
    // pointers into different buffers has no defined meaning. An entry at offset 40 has its
    // payload at start + 40 + EntryHeaderSize, and the subtraction gives back 40.
    Place PlaceOf(const kvx::TaggedEntry &entry) const {
        const auto at = reinterpret_cast<uintptr_t>(entry.payload);
        for (size_t i = 0; i < blocks_.size(); ++i) {
            const auto start = reinterpret_cast<uintptr_t>(blocks_[i].data);
            // A missing stream has a null start and is passed over. The upper bound is included
            // because an empty payload at the very end of a stream begins where the stream ends.
            if (start != 0 && at >= start + kvx::EntryHeaderSize && at <= start + blocks_[i].length)
                return {static_cast<int>(i) + 1,
                        static_cast<uint32_t>(at - start - kvx::EntryHeaderSize)};
        }
        return {};
    }

    static PayloadBytes BytesOf(const From &from, int item) {
        // The whole field is `count` values long, while an item narrows that to one value. With a
        // width of 2 and an offset of 2, item 3 starts at 2 + 2 * 3 = 8 and is 2 bytes long.
        const uint32_t width = kvx::WidthOf(from.field->type);
        uint32_t start = from.field->offset;
        uint32_t length = width * from.field->count;
        if (item >= 0)
            start += width * static_cast<uint32_t>(item), length = width;
        return {from.entry.source, from.entry.offset, from.field->tag, start, length};
    }

    // "no stream holds tag 19", "source1 tag 10 at 0: bytes 4-5 not read, ..."
    std::string Reason(const kvx::FieldRead &read) const {
        const std::string tag = "tag " + std::to_string(read.field->tag);
        // Must come before PlaceOf, since without an entry there is no place to name.
        if (read.reading == kvx::Reading::NoEntry)
            return "no stream holds " + tag;
        const Place place = PlaceOf(read.entry);
        const std::string where =
            SourceName(place.source) + " " + tag + " at " + std::to_string(place.offset);
        if (read.reading == kvx::Reading::Empty)
            return where + " is empty";
        return where + ": " + BytesText(*read.field) + " not read, " + WhyNotRead(read);
    }

    // Joins the pieces in order. Reasons that follow one another gather in `why`, parted by "; ",
    // and are written out before the next number or text, or at the end. Reasons "a" and "b"
    // before the text ", so 0" give "a; b, so 0".
    std::string NoteText(std::initializer_list<kvx::NotePiece> pieces) const {
        std::string note;
        std::string why; // the reasons of a run
        for (const kvx::NotePiece &piece : pieces) {
            if (piece.kind != kvx::NotePiece::Reason) {
                note += why + (piece.kind == kvx::NotePiece::Number ? std::to_string(piece.number)
                                                                    : std::string(piece.text));
                why.clear();
                continue;
            }
            // A reason without a field brings its own text. A read that succeeded gives an empty
            // reason, which is left out, so a step can pass its reads without testing them first.
            const std::string reason = piece.read.field == nullptr ? std::string(piece.text)
                                       : piece.read                ? std::string()
                                                                   : Reason(piece.read);
            if (!reason.empty() && why.find(reason) == std::string::npos)
                why += (why.empty() ? "" : "; ") + reason;
        }
        return note + why;
    }

    // A reference, so the blocks must outlive the notes.
    const kvx::PropBlocks &blocks_;
    std::map<std::string, Told, std::less<>> told_;
};

// The inputs as the builder's steps take them.
kvx::BuilderInputs StepInputs(const kvpropst::BuilderInputs &in) {
    const auto text = [](const std::optional<std::string> &t) { return t ? t->c_str() : nullptr; };
    const auto record = [](const auto &r) { return r ? &*r : nullptr; };
    return {.shotRecord = &in.shotRecord,
            .exposureRecord = record(in.exposureRecord),
            .modelName = in.modelName.c_str(),
            .imageRecord = record(in.imageRecord),
            .movieRecord = record(in.movieRecord),
            .sources = {},
            .altFileName = text(in.altFileName),
            .fileName = text(in.fileName),
            .fileName2 = text(in.fileName2),
            .time1 = in.time1,
            .time2 = in.time2,
            .imageFileSize = in.imageFileSize,
            .movieFileSize = in.movieFileSize,
            .dirNumber = in.dirNumber,
            .fileNumber = in.fileNumber};
}

// A field's value in the record, which is packed: copied out, never read
// where it lies. ImageProp holds texts and 16- and 32-bit numbers.
FieldValue ValueOf(const ImageProp &record, const Field &field) {
    const char *at = reinterpret_cast<const char *>(&record) + field.offset;
    // The length is bounded by the field's size because a text that fills its field has no
    // terminating zero.
    if (field.type == FieldType::Text)
        return {std::nullopt, std::string(at, strnlen(at, field.size))};
    if (field.type == FieldType::I32) {
        int32_t value;
        std::memcpy(&value, at, sizeof value);
        return {value, {}};
    }
    if (field.type == FieldType::U32) {
        uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return {value, {}};
    }
    // Every type not handled above is read as 16 bits, so a field of another width needs a branch
    // of its own.
    uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return {value, {}};
}

// Both ends are included: start 4 and length 2 give "4-5".
std::string ByteRange(const PayloadBytes &bytes) {
    return std::to_string(bytes.start) + "-" + std::to_string(bytes.start + bytes.length - 1);
}

// "source3 tag 20 at 40: bytes 0-1, 4-5", the bytes of one entry together,
// and the inputs' names.
std::string OriginsText(const std::vector<FieldOrigin> &origins) {
    std::string text;
    // The entry named last in the text. Only neighbours in the list are joined, so the order of
    // the origins is kept.
    const PayloadBytes *previous = nullptr;
    for (const FieldOrigin &origin : origins) {
        if (!origin.bytes) {
            text += (text.empty() ? "" : "; ") + origin.input;
            // Forgotten after an input, or the next byte range would be hung onto the input's
            // name.
            previous = nullptr;
            continue;
        }
        const PayloadBytes &bytes = *origin.bytes;
        if (previous != nullptr && previous->source == bytes.source &&
            previous->entryOffset == bytes.entryOffset) {
            text += ", " + ByteRange(bytes);
            continue;
        }
        // A length of 0 has no range to print, so the entry is only said to be present.
        text += (text.empty() ? "" : "; ") + SourceName(bytes.source) + " tag " +
                std::to_string(bytes.tag) + " at " + std::to_string(bytes.entryOffset) +
                (bytes.length == 0 ? ": present" : ": bytes " + ByteRange(bytes));
        previous = &bytes;
    }
    return text;
}

// "entry" is the entry's offset in its stream, while "offset" counts from the start of the field's
// payload.
ordered_json OriginJson(const FieldOrigin &origin) {
    if (!origin.bytes)
        return {{"input", origin.input}};
    const PayloadBytes &bytes = *origin.bytes;
    return {{"source", bytes.source},
            {"entry", bytes.entryOffset},
            {"tag", bytes.tag},
            {"offset", bytes.start},
            {"length", bytes.length}};
}

// ValueOf fills either the number or the text, so an unset number means a text.
std::string ShownValue(const FieldValue &value) {
    return value.number ? std::to_string(*value.number) : Visible(value.text, ShownOn::Terminal);
}

std::string ShownFrom(const FieldExplanation &line) {
    const std::string text = OriginsText(line.from);
    if (line.note.empty())
        return text;
    // The note goes in brackets after the origins and stands alone when there are none.
    return text.empty() ? line.note : text + " (" + line.note + ")";
}

} // namespace

std::vector<FieldExplanation> Explain(const BuildDescription &build, const ImageProp &record) {
    // Blocks of missing streams stay zeroed, which PlaceOf relies on to pass over them.
    kvx::PropBlocks blocks{};
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (build.streams[i])
            blocks[i] = {build.streams[i]->data(), static_cast<uint32_t>(build.streams[i]->size())};
    }
    // The steps fill a record of their own; the values shown are the
    // library's.
    ImageProp steps{};
    // The notes are empty until FillImageProp has run, so Of may be called only after it.
    Notes notes(blocks);
    kvx::builder::FillImageProp(
        steps, StepInputs(build.inputs), kvx::IndexTags(blocks), []() -> int32_t { return 0; },
        notes);
    // The record's fields in its order, CustomFunc by element after
    // CustomFuncHeading.
    std::vector<FieldExplanation> lines;
    for (const Field &field : records::ImagePropJson) {
        lines.push_back(notes.Of(std::string(field.name), ValueOf(record, field)));
        if (field.name != "CustomFuncHeading")
            continue;
        for (size_t k = 0; k < std::size(record.CustomFunc); ++k) {
            // Describes one element: element k lies k element sizes past the start of the array.
            // The name stays empty because Of gets it separately.
            const Field element{{},
                                offsetof(ImageProp, CustomFunc) + sizeof record.CustomFunc[0] * k,
                                FieldType::U16};
            // Appended, not "CustomFunc[" + ...: GCC 12 sees overlapping
            // copies in that at -O3 (-Wrestrict) for the Windows build.
            std::string name = "CustomFunc[";
            name += std::to_string(k) + "]";
            lines.push_back(notes.Of(name, ValueOf(record, element)));
        }
    }
    return lines;
}

void PrintExplanation(std::ostream &out, const std::vector<FieldExplanation> &lines,
                      OutputFormat format) {
    if (format == OutputFormat::Json) {
        ordered_json fields = ordered_json::array();
        for (const FieldExplanation &line : lines) {
            ordered_json from = ordered_json::array();
            for (const FieldOrigin &origin : line.from)
                from.push_back(OriginJson(origin));
            ordered_json item = {{"field", line.field}};
            if (line.value.number)
                item["value"] = *line.value.number;
            else
                item["value"] = line.value.text;
            // "from" is written even when empty, while "note" is left out when there is nothing to
            // say.
            item["from"] = from;
            if (!line.note.empty())
                item["note"] = line.note;
            fields.push_back(item);
        }
        out << JsonDocument(ordered_json{{"fields", fields}}) << '\n';
        return;
    }
    // The widths must be known before the first line is printed, so the shown values are made in a
    // first pass and kept for the second.
    std::vector<std::string> values;
    size_t fieldWidth = 0;
    size_t valueWidth = 0;
    for (const FieldExplanation &line : lines) {
        values.push_back(ShownValue(line.value));
        fieldWidth = std::max(fieldWidth, DisplayWidth(line.field));
        valueWidth = std::max(valueWidth, DisplayWidth(values.back()));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        out << ToTerminal(Padded(lines[i].field, fieldWidth) + "  " +
                          Padded(values[i], valueWidth) + "  " + ShownFrom(lines[i]))
            << '\n';
    }
}

} // namespace kvtool
