// kvpropst: shows the library's display tables for records, JSON
// descriptions and the built-in samples.
#include "batch.h"
#include "build_json.h"
#include "command_line.h"
#include "display_tables.h"
#include "errors.h"
#include "explain.h"
#include "image_json.h"
#include "input_file.h"
#include "json_text.h"
#include "output_file.h"
#include "record_file.h"
#include "samples.h"
#include "shooting_json.h"
#include "stream_json.h"
#include "stream_report.h"
#include "table_output.h"
#include "terminal_text.h"
#include "version.h"
#include "visible_text.h"

#include "kvpropst.hpp"

#include <iostream>
#include <span>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kvtool {

namespace {

// A file that holds one binary record and nothing else; `name` with its
// article. A longer file is no record of this kind (a record written by
// --record-out has its exact size), so it is refused rather than cut.
template <typename Record> Record RecordFromFile(const std::string &path, const char *name) {
    // One byte more than the record is enough to tell a longer file from an exact one, so the rest
    // of it need not be read.
    const std::string bytes = ReadInputFile(path, sizeof(Record) + 1);
    const bool tooLong = bytes.size() > sizeof(Record);
    // A short file is reported with its own size, a longer one with "more than" and the record's
    // size, since just one byte past the record was asked for. With a 200-byte record, a 40-byte
    // file gives "40 bytes, expected 200" and a 5000-byte file "more than 200 bytes, expected
    // 200".
    if (bytes.size() != sizeof(Record))
        throw BadInput(DisplayName(path) + ": " + (tooLong ? "more than " : "") +
                       std::to_string(tooLong ? sizeof(Record) : bytes.size()) +
                       " bytes, expected " + std::to_string(sizeof(Record)) + " for " + name +
                       " record");
    Record record{};
    RecordFromFileBytes(bytes, record);
    return record;
}

// Past the limit, so that ParseJsonText tells a text that is too long.
std::string ReadJsonFile(const std::string &path) { return ReadInputFile(path, JsonTextLimit + 1); }

// The overloads of RecordFileBytes pick the field table by the record's type, so this compiles for
// ShootingPrm and ImageProp and for no unrelated type.
template <typename Record> void WriteRecord(const std::string &path, const Record &record) {
    WriteOutputFile(path, RecordFileBytes(record));
}

std::vector<TableOutput> Demo(const Options &options) {
    const ShootingPrm shooting = ShootingFromJson(samples::Shooting, "shooting.json");
    const BuildDescription still = BuildFromJson(samples::Still, "still.json");
    const BuildDescription movie = BuildFromJson(samples::Movie, "movie.json");
    kvpropst::Session session = OpenTextSession(options);
    const kvpropst::RowSelection selection = Selection(options);
    std::vector<TableOutput> tables;
    tables.push_back(
        ShootingTable(session, shooting, selection, "Shooting parameters (shooting.json)"));
    tables.push_back(ImageTable(session, kvpropst::MakeImageProp(still.Inputs()), selection,
                                "Image properties of a still picture (still.json)"));
    tables.push_back(ImageTable(session, kvpropst::MakeImageProp(movie.Inputs()), selection,
                                "Image properties of a movie (movie.json)"));
    return tables;
}

// The record of a binary file, or of a JSON description (--json), which
// --record-out also writes; `name` with its article.
template <typename Record>
Record ReadRecord(const Options &options, Record (*fromJson)(std::string_view, const std::string &),
                  const char *name) {
    // The conditional runs just the branch chosen: with --json the file is parsed as text,
    // otherwise its size must match the record exactly.
    const Record record =
        options.inputIsJson ? fromJson(ReadJsonFile(options.Input()), DisplayName(options.Input()))
                            : RecordFromFile<Record>(options.Input(), name);
    // Written after the input has passed its checks and before a session is opened. Bad input
    // therefore leaves the output file alone, while an error in making the table comes after the
    // record is already saved.
    if (options.recordOut)
        WriteRecord(*options.recordOut, record);
    return record;
}

std::vector<TableOutput> Shooting(const Options &options) {
    const ShootingPrm record = ReadRecord<ShootingPrm>(options, ShootingFromJson, "a ShootingPrm");
    kvpropst::Session session = OpenTextSession(options);
    return {ShootingTable(session, record, Selection(options))};
}

std::vector<TableOutput> Image(const Options &options) {
    const ImageProp record = ReadRecord<ImageProp>(options, ImageFromJson, "an ImageProp");
    kvpropst::Session session = OpenTextSession(options);
    return {ImageTable(session, record, Selection(options))};
}

void Build(const Options &options) {
    const BuildDescription build =
        BuildFromJson(ReadJsonFile(options.Input()), DisplayName(options.Input()));
    const ImageProp record = kvpropst::MakeImageProp(build.Inputs());
    if (options.recordOut)
        WriteRecord(*options.recordOut, record);
    if (options.explain) {
        PrintExplanation(std::cout, Explain(build, record), options.format);
        return;
    }
    kvpropst::Session session = OpenTextSession(options);
    PrintTables(std::cout, {ImageTable(session, record, Selection(options))}, options);
}

// The streams of one file: its bytes, or a stream described in JSON (a
// list of entries) or the streams of a whole build description.
// `file` numbers the file among the inputs.
void AddStreams(const Options &options, const std::string &path, size_t file,
                std::vector<NamedStream> &streams) {
    const std::string name = DisplayName(path);
    if (!options.inputIsJson) {
        // A raw stream holds at most what a JSON description could describe.
        std::string bytes = ReadInputFile(path, JsonTextLimit + 1);
        if (bytes.size() > JsonTextLimit)
            throw BadInput(name + ": " + MoreThanJsonTextLimit() +
                           ", the most a stream may hold here");
        streams.push_back({name, std::vector<uint8_t>(bytes.begin(), bytes.end()), file});
        return;
    }
    const std::string text = ReadJsonFile(path);
    // An object is a build description; anything else is read as a list.
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && text[start] == '{') {
        const BuildDescription build = BuildFromJson(text, name);
        for (size_t i = 0; i < build.streams.size(); ++i) {
            if (build.streams[i])
                streams.push_back({name + " source" + std::to_string(i + 1), *build.streams[i],
                                   file, static_cast<int>(i) + 1});
        }
        return;
    }
    streams.push_back({name, StreamFromJson(text, name), file});
}

void Streams(const Options &options) {
    std::vector<NamedStream> streams;
    for (size_t file = 0; file < options.inputs.size(); ++file)
        AddStreams(options, options.inputs[file], file, streams);
    PrintStreams(std::cout, streams, options.format);
}

void Print(const Options &options) {
    switch (options.command) {
    case Command::Help:
        std::cout << UsageText();
        return;
    case Command::Version:
        std::cout << "kvpropst " << Version << " (display texts: " << TextsLanguage << ")\n";
        return;
    case Command::Demo:
        PrintTables(std::cout, Demo(options), options);
        return;
    case Command::Shooting:
        PrintTables(std::cout, Shooting(options), options);
        return;
    case Command::Image:
        PrintTables(std::cout, Image(options), options);
        return;
    case Command::Build:
        Build(options);
        return;
    case Command::Streams:
        Streams(options);
        return;
    case Command::Languages:
        for (const std::string &language : CarriedLanguages())
            std::cout << language << '\n';
        return;
    // Run hands Batch to RunBatch and does not call Print for it; the case is here to keep the
    // switch complete without a default.
    case Command::Batch:
        return;
    }
}

// A message as standard error shows it.
std::string ShownMessage(std::string_view what) {
    return ToTerminal(Visible(what, ShownOn::Terminal));
}

// Returns the exit status for work that ran to its end: 0, or 1 when a batch had failed lines.
// Other failures leave as exceptions, which main turns into a status.
int Run(std::span<const char *const> args) {
    const Options options = ParseCommandLine(args);
    if (options.command == Command::Batch) {
        const BatchOutcome outcome = RunBatch(options);
        if (outcome.failed > 0) {
            std::cerr << "kvpropst: " << outcome.failed << " of " << outcome.lines
                      << " lines failed; their output objects say why\n";
            return 1;
        }
        return 0;
    }
    Print(options);
    // Output is buffered, so a full disk or a similar error may show no earlier than at the flush.
    // Without the flush and the test after it, lost output would still end with status 0.
    std::cout.flush();
    if (!std::cout)
        throw BadInput("cannot write to standard output");
    return 0;
}

} // namespace

} // namespace kvtool

int main(int argc, char **argv) {
    kvtool::InitTerminalText();
#ifdef _WIN32
    // Line ends stay as written, like on POSIX.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        return kvtool::Run(std::span<const char *const>(argv, static_cast<size_t>(argc)));
    } catch (const kvtool::UsageError &error) {
        std::cerr << "kvpropst: " << kvtool::ShownMessage(error.what())
                  << " (see kvpropst --help)\n";
        return 2;
    } catch (const std::exception &error) {
        std::cerr << "kvpropst: " << kvtool::ShownMessage(error.what()) << '\n';
        return 1;
    }
}
