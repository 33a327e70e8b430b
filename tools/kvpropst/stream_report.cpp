/*
 * Reads the tagged entries of each stream and writes, as text or JSON, what the builder would take
 * from them. MakeReports parses the streams and gives the reports of one build a shared map from
 * each tag to the entry found first in the builder's search order. HiddenBy compares an entry with
 * that map, and Taken and Unused both rest on its answer. Table and JSON list fields only for
 * entries on which Unused is silent. Reports point into the caller's vector of NamedStream, which
 * must outlive them unchanged.
 */
#include "stream_report.h"

#include "json_output.h"
#include "stream_entries.h"
#include "terminal_text.h"
#include "utf8.h"
#include "visible_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace kvtool {

namespace {

using nlohmann::ordered_json;

// The bytes in hexadecimal, `separator` between two bytes.
std::string Hex(std::string_view bytes, std::string_view separator = {}) {
    std::string text;
    for (char c : bytes) {
        if (!text.empty())
            text += separator;
        // The cast matters where char is signed: a byte 0xFF would otherwise be passed on as -1
        // instead of 255.
        AppendHex(text, static_cast<unsigned char>(c), 2);
    }
    return text;
}

// The fields of the entry by their place in the payload.
std::vector<FieldReading> FieldsByOffset(const StreamEntry &entry) {
    std::vector<FieldReading> readings = ReadFields(entry);
    // The stable sort keeps fields that share an offset in the order ReadFields gave them.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const FieldReading &a, const FieldReading &b) {
                         return a.field->offset < b.field->offset;
                     });
    return readings;
}

// Joins the names that are not empty, as in " -> a, b". With no such name the text is empty, arrow
// included, so PrintTable can append it without a test.
std::string Fills(const kvx::PayloadField &field) {
    std::string text;
    for (std::string_view name : field.fills) {
        if (name.empty())
            continue;
        text += text.empty() ? " -> " : ", ";
        text += name;
    }
    return text;
}

// Where an entry stands: its stream and its offset.
struct EntryPlace {
    const NamedStream *stream;
    uint32_t offset;
};

struct Report {
    // Borrowed, not owned. HiddenBy also compares this address to tell one stream from another.
    const NamedStream *stream;
    StreamEntries entries;
    // For each tag, the entry the builder finds first among the streams of
    // the build: an entry of the tag that is not that one is hidden by it.
    std::shared_ptr<const std::map<uint16_t, EntryPlace>> first;
};

// The streams' reports, each build's searched as the builder searches it.
std::vector<Report> MakeReports(const std::vector<NamedStream> &streams) {
    std::vector<Report> reports;
    for (const NamedStream &stream : streams) {
        const std::string_view bytes(reinterpret_cast<const char *>(stream.bytes.data()),
                                     stream.bytes.size());
        // The map stays null here; it can be built only once all the streams of the build have
        // been read.
        reports.push_back({&stream, ReadEntries(bytes), nullptr});
    }
    // A build is a run of neighbouring reports with the same build number, so the caller must keep
    // its streams together: builds 0, 0, 1 make two groups, but 0, 1, 0 would make three. The
    // inner loop always passes at least the report at `start`, so the outer one moves on.
    for (size_t start = 0; start < reports.size();) {
        size_t end = start;
        while (end < reports.size() && reports[end].stream->build == reports[start].stream->build)
            ++end;
        // A stream of its own is searched alone; a build's in the
        // builder's order of sources.
        std::vector<const Report *> searched;
        // The search order holds indexes from 0 while sources count from 1, so index 0 stands for
        // source 1.
        for (size_t index : kvx::SourceSearchOrder) {
            for (size_t i = start; i < end; ++i) {
                if (reports[i].stream->source == static_cast<int>(index) + 1)
                    searched.push_back(&reports[i]);
            }
        }
        // Source 0 never matches above, where the number sought is at least 1, so these streams
        // are added here, after the numbered ones.
        for (size_t i = start; i < end; ++i) {
            if (reports[i].stream->source == 0)
                searched.push_back(&reports[i]);
        }
        auto first = std::make_shared<std::map<uint16_t, EntryPlace>>();
        for (const Report *report : searched) {
            // emplace leaves a tag already in the map alone, so the entry met first wins, both
            // between streams and within one. Assigning instead would keep the last one and
            // reverse what is reported as hidden.
            for (const StreamEntry &entry : report->entries.entries)
                first->emplace(entry.tag, EntryPlace{report->stream, entry.offset});
        }
        for (size_t i = start; i < end; ++i)
            reports[i].first = first;
        start = end;
    }
    return reports;
}

// The entry that hides this one, if any.
std::optional<EntryPlace> HiddenBy(const Report &report, const StreamEntry &entry) {
    // at() throws for a tag that is not in the map. It relies on MakeReports having searched this
    // report's stream, so the source must be 0 or one that the search order covers.
    const EntryPlace &first = report.first->at(entry.tag);
    // Both parts are compared: entries of two streams can have the same offset, and one stream can
    // repeat a tag at another offset.
    if (first.stream == report.stream && first.offset == entry.offset)
        return std::nullopt;
    return first;
}

// Whether the builder takes the entry, for a value or as an absent tag.
bool Taken(const Report &report, const StreamEntry &entry) {
    // An empty payload is not tested here, so an entry can be marked as taken and still get a text
    // from Unused.
    return UseOf(entry.tag) != nullptr && !HiddenBy(report, entry);
}

// What keeps the builder from reading the entry at all, or nothing.
std::string Unused(const Report &report, const StreamEntry &entry) {
    // The first reason that applies is given, and hiding comes first: a second entry of a tag the
    // builder does not read is called repeated, not unread. With tag 5 at offsets 0 and 12 of one
    // stream, the entry at 12 is reported as repeated, naming offset 0.
    if (const std::optional<EntryPlace> first = HiddenBy(report, entry)) {
        const std::string tag = std::to_string(entry.tag);
        const std::string offset = std::to_string(first->offset);
        if (first->stream == report.stream)
            return "repeated: the builder reads only the entry of tag " + tag + " at " + offset;
        return "hidden: the builder takes the entry of tag " + tag + " in source" +
               std::to_string(first->stream->source) + " at " + offset;
    }
    if (UseOf(entry.tag) == nullptr)
        return "the builder does not read tag " + std::to_string(entry.tag);
    if (entry.payload.empty())
        return "empty: the builder takes it for an absent tag";
    return {};
}

std::string Values(const FieldReading &reading) {
    std::string text;
    for (const PayloadValue &value : reading.values) {
        if (!text.empty())
            text += ' ';
        text += ValueText(value);
    }
    return text;
}

void PrintTable(std::ostream &out, const Report &report) {
    const NamedStream &stream = *report.stream;
    const size_t count = report.entries.entries.size();
    out << ToTerminal(Visible(stream.name, ShownOn::Terminal)) << ": " << count
        << (count == 1 ? " entry" : " entries") << " in " << stream.bytes.size() << " bytes\n";
    for (const StreamEntry &entry : report.entries.entries) {
        const kvx::TagUse *use = UseOf(entry.tag);
        out << "  at " << entry.offset << ": tag " << entry.tag;
        if (use)
            out << " (" << use->name << ")";
        out << ", " << entry.payload.size() << (entry.payload.size() == 1 ? " byte" : " bytes")
            << (Taken(report, entry) ? ", taken" : ", not taken");
        constexpr size_t BytesALine = 16;
        // A payload of 20 bytes gives a line of 16 and one of 4, as substr stops at the end. The
        // colon belongs to the first line, so an empty payload prints neither colon nor bytes.
        for (size_t at = 0; at < entry.payload.size(); at += BytesALine)
            out << (at == 0 ? ":\n      " : "\n      ")
                << Hex(entry.payload.substr(at, BytesALine), " ");
        out << "\n";
        const std::string unused = Unused(report, entry);
        if (!unused.empty()) {
            out << "    " << ToTerminal(Visible(unused, ShownOn::Terminal)) << "\n";
            continue;
        }
        const std::vector<FieldReading> readings = FieldsByOffset(entry);
        // A payload too short for the tag, said once.
        const bool allShort = std::all_of(readings.begin(), readings.end(), [&](const auto &r) {
            return r.field->minLength > entry.payload.size() && r.notRead == readings[0].notRead;
        });
        if (allShort) {
            out << "    not read: " << readings[0].notRead << "\n";
            continue;
        }
        for (const FieldReading &reading : readings) {
            const kvx::PayloadField &field = *reading.field;
            out << "    ";
            // Presence is tested first because such a field has no value to print: only whether it
            // is present or why it was not read.
            if (field.type == kvx::PayloadType::Presence)
                out << (reading.notRead.empty() ? "present" : "not read (" + reading.notRead + ")");
            else if (!reading.notRead.empty())
                out << BytesText(field) << ", " << TypeText(field) << ", not read ("
                    << reading.notRead << ")";
            else
                out << BytesText(field) << ", " << TypeText(field) << " = " << Values(reading);
            out << ": " << field.meaning << Fills(field) << "\n";
        }
    }
    // The entries read before the break have been listed above; this line ends the table.
    if (report.entries.broken)
        out << "  at " << report.entries.broken->offset << ": malformed, "
            << report.entries.broken->what << "; the builder reads nothing from here on\n";
}

// A field gets either "notRead" or "values", never both; a Presence field that was read gets
// neither.
ordered_json FieldJson(const FieldReading &reading) {
    const kvx::PayloadField &field = *reading.field;
    ordered_json fills = ordered_json::array();
    for (std::string_view name : field.fills) {
        if (!name.empty())
            fills.push_back(name);
    }
    ordered_json rows = ordered_json::array();
    for (int row = 0; row < KVX_IMAGE_ROW_END; ++row) {
        // Bit n of the mask stands for row n: a mask of 5 gives rows 0 and 2.
        if (field.rows >> row & 1)
            rows.push_back(row);
    }
    ordered_json result = {{"offset", field.offset},
                           {"type", TypeText(field)},
                           {"meaning", field.meaning},
                           {"fills", fills},
                           {"rows", rows}};
    if (!reading.notRead.empty()) {
        result["notRead"] = reading.notRead;
    } else if (field.type != kvx::PayloadType::Presence) {
        ordered_json values = ordered_json::array();
        for (const PayloadValue &value : reading.values) {
            // The number is parsed back from its printed text, so JSON gives the same value as the
            // table. stod throws if the text does not start with a number.
            if (value.isFloat)
                values.push_back(std::stod(ValueText(value)));
            else
                values.push_back(value.integer);
        }
        result["values"] = values;
    }
    return result;
}

ordered_json ReportJson(const Report &report) {
    ordered_json entries = ordered_json::array();
    for (const StreamEntry &entry : report.entries.entries) {
        ordered_json item = {{"offset", entry.offset},
                             {"tag", entry.tag},
                             {"length", entry.payload.size()},
                             {"payload", Hex(entry.payload)}};
        if (const kvx::TagUse *use = UseOf(entry.tag))
            item["name"] = use->name;
        item["taken"] = Taken(report, entry);
        // "hiddenBy" gives the place for programs to follow, while "unused" below says the same in
        // words; a hidden entry has both.
        if (const std::optional<EntryPlace> first = HiddenBy(report, entry))
            item["hiddenBy"] = {{"stream", first->stream->name}, {"offset", first->offset}};
        const std::string unused = Unused(report, entry);
        // Each entry has either "unused" or "fields", so a reader can tell the two cases apart by
        // the key.
        if (!unused.empty()) {
            item["unused"] = unused;
        } else {
            ordered_json fields = ordered_json::array();
            for (const FieldReading &reading : FieldsByOffset(entry))
                fields.push_back(FieldJson(reading));
            item["fields"] = fields;
        }
        entries.push_back(item);
    }
    ordered_json result = {{"name", report.stream->name},
                           {"length", report.stream->bytes.size()},
                           {"entries", entries}};
    // The key is there only for a broken stream; its absence means no malformed entry was met.
    if (report.entries.broken)
        result["malformed"] = {{"offset", report.entries.broken->offset},
                               {"what", report.entries.broken->what}};
    return result;
}

} // namespace

// JSON is an array even for a single stream. Every other format value, CSV included, falls through
// to the tables, with a blank line between two streams.
void PrintStreams(std::ostream &out, const std::vector<NamedStream> &streams, OutputFormat format) {
    if (format == OutputFormat::Json) {
        ordered_json document = ordered_json::array();
        for (const Report &report : MakeReports(streams))
            document.push_back(ReportJson(report));
        out << JsonDocument(document) << '\n';
        return;
    }
    const std::vector<Report> reports = MakeReports(streams);
    for (size_t i = 0; i < reports.size(); ++i) {
        if (i > 0)
            out << "\n";
        PrintTable(out, reports[i]);
    }
}

} // namespace kvtool
