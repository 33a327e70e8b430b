/*
 * Turns the argument array into Options, or throws UsageError at the first fault. ParseCommandLine
 * reads the arguments once from left to right and checks each value by itself. CheckCombination
 * then judges the finished Options as a whole, since an option may stand before the command it
 * belongs to. Language and locale names are tried out on the library by opening a session, after
 * the other checks have passed. A request for help or the version ends the reading at once and
 * skips the combined checks.
 */
#include "command_line.h"

#include "display_tables.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kvtool {

namespace {

struct CommandName {
    std::string_view name;
    Command command;
};

// Command::Version has no name here, so it is reached only through --version, while help is both a
// command and an option.
constexpr std::array CommandNames{
    CommandName{"demo", Command::Demo},           CommandName{"shooting", Command::Shooting},
    CommandName{"image", Command::Image},         CommandName{"build", Command::Build},
    CommandName{"streams", Command::Streams},     CommandName{"batch", Command::Batch},
    CommandName{"languages", Command::Languages}, CommandName{"help", Command::Help},
};

// More threads than this gain nothing on any machine the tool runs on.
constexpr unsigned MostJobs = 1024;

struct FormatName {
    std::string_view name;
    OutputFormat format;
};

constexpr std::array FormatNames{
    FormatName{"table", OutputFormat::Table},
    FormatName{"json", OutputFormat::Json},
    FormatName{"csv", OutputFormat::Csv},
};

Command ParseCommand(std::string_view name) {
    for (const CommandName &entry : CommandNames) {
        if (entry.name == name)
            return entry.command;
    }
    throw UsageError("unknown command '" + std::string(name) + "'");
}

// The message lists the formats by hand, so a new row in FormatNames needs a change there too.
OutputFormat ParseFormat(std::string_view name) {
    for (const FormatName &entry : FormatNames) {
        if (entry.name == name)
            return entry.format;
    }
    throw UsageError("unknown format '" + std::string(name) + "' (table, json or csv)");
}

// Decides both whether a FILE argument is accepted and, except for batch, whether one must be
// given.
bool TakesFile(Command command) {
    return command == Command::Shooting || command == Command::Image || command == Command::Build ||
           command == Command::Streams || command == Command::Batch;
}

// What the command's output is: display tables, or a report of its own.
bool ShowsTables(const Options &options) {
    // Batch counts as showing tables, so --all, --language and --date-locale apply to it. Build
    // stops counting once --explain is set.
    return options.command != Command::Streams && options.command != Command::Languages &&
           !options.explain;
}

unsigned ParseJobs(std::string_view text) {
    unsigned jobs = 0;
    // from_chars takes no sign and no leading space, and it stops at the first character that is
    // no digit. For "4x" `end` points at the x, not at the end of the text, so the value is
    // refused. A number too large for unsigned comes back as an error code. Zero must be refused
    // as well, because jobs == 0 in Options means that the option was not given.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (text.empty() || end != text.data() + text.size() || error != std::errc() || jobs == 0 ||
        jobs > MostJobs)
        throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(MostJobs) +
                         ", not '" + std::string(text) + "'");
    return jobs;
}

// The library reads the name, by the rule of its header.
void CheckLanguage(const std::string &language) {
    try {
        // The session is opened only to see whether that works, and is dropped at once. The "C"
        // date locale keeps the user's own date settings out of the test of the language.
        kvpropst::Session session({language, KVX_ENCODING_UTF8, "C"});
    } catch (const kvpropst::Error &error) {
        // Other failures say nothing about the language and go on to the caller unchanged.
        if (error.code() != KVX_ERROR_LANGUAGE)
            throw;
        std::string list;
        for (const std::string &code : CarriedLanguages())
            list += (list.empty() ? "" : ", ") + code;
        throw UsageError("no display texts in language '" + language + "' (" + list + ")");
    }
}

void CheckDateLocale(const std::string &locale) {
    try {
        // The empty language stands for the build's own, so the name under test here is the
        // locale's.
        kvpropst::Session session({"", KVX_ENCODING_UTF8, locale});
    } catch (const kvpropst::Error &error) {
        if (error.code() != KVX_ERROR_LOCALE)
            throw;
        throw UsageError("no date formats of locale '" + locale + "' on this system");
    }
}

// Runs once all arguments are read. The order of the tests decides which message a command line
// with several faults gets.
void CheckCombination(const Options &options) {
    const Command command = options.command;
    // Batch is let through without a FILE because it then reads standard input.
    if (TakesFile(command) && command != Command::Batch && options.inputs.empty())
        throw UsageError("command needs a FILE");
    // Only streams collects more than one input, so only there can '-' come twice.
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1)
        throw UsageError("standard input ('-') can be read only once");
    if (options.inputIsJson && command != Command::Shooting && command != Command::Image &&
        command != Command::Streams)
        throw UsageError("--json belongs to the shooting, image and streams commands");
    if (options.explain && command != Command::Build)
        throw UsageError("--explain belongs to the build command");
    // Build may write its record with or without --explain. Shooting and image may do so only with
    // --json, where the input is a description and not already the binary record.
    if (options.recordOut && command != Command::Build &&
        !((command == Command::Shooting || command == Command::Image) && options.inputIsJson))
        throw UsageError(
            "--record-out belongs to the build, shooting --json and image --json commands");
    if (!ShowsTables(options) && (options.all || options.index))
        throw UsageError("--all and --index belong to the display tables");
    if (!ShowsTables(options) && options.format == OutputFormat::Csv)
        throw UsageError("this report comes as a table or as JSON, not as CSV");
    if (!ShowsTables(options) && !options.language.empty())
        throw UsageError("--language belongs to the display tables");
    if (!ShowsTables(options) && options.dateLocale)
        throw UsageError("--date-locale belongs to the display tables");
    // Batch passes the ShowsTables tests above, so it needs a test of its own. "--format table"
    // equals the default and cannot be told from no --format, so it is accepted.
    if (command == Command::Batch && (options.index || options.format != OutputFormat::Table))
        throw UsageError("batch writes one JSON object a line: --format and --index do not apply");
    // Nonzero means that --jobs was given, since ParseJobs refuses 0.
    if (options.jobs != 0 && command != Command::Batch)
        throw UsageError("--jobs belongs to the batch command");
    // These two come last because each opens a library session. An empty language means that none
    // was given, as the parser refuses an empty value.
    if (!options.language.empty())
        CheckLanguage(options.language);
    if (options.dateLocale)
        CheckDateLocale(*options.dateLocale);
}

} // namespace

// The view is of a string literal and stays valid for the whole run. The text repeats the commands
// and options by hand, so a change to either must be made here too.
std::string_view UsageText() {
    return "Usage: kvpropst COMMAND [OPTIONS] [--] [FILE...]\n"
           "\n"
           "Commands:\n"
           "  demo                    build and show the built-in samples\n"
           "  shooting FILE           show a binary ShootingPrm record (332 bytes)\n"
           "  shooting --json FILE    show a ShootingPrm record described in JSON\n"
           "  image FILE              show a binary ImageProp record (1196 bytes)\n"
           "  image --json FILE       show an ImageProp record described in JSON\n"
           "  build FILE              build an ImageProp from a JSON description and show it\n"
           "  build --explain FILE    say where each field of the built ImageProp came from\n"
           "  streams FILE...         list the entries of property streams (raw bytes)\n"
           "  streams --json FILE...  the same for streams described in JSON\n"
           "  batch [FILE]            show the tables of many records: one JSON request\n"
           "                          a line in, one JSON result a line out\n"
           "  languages               list the languages of the display texts\n"
           "  help                    show this text\n"
           "\n"
           "FILE '-' reads standard input, as batch does without FILE; '--' ends the\n"
           "options.\n"
           "\n"
           "Options:\n"
           "  --format FORMAT         table (default), json or csv; streams and\n"
           "                          build --explain: table or json\n"
           "  --all                   also list the rows without value\n"
           "  --index                 show row indices in the table format\n"
           "  --record-out FILE       build, shooting --json, image --json: also write\n"
           "                          the binary record\n"
           "  --language LANG         the language of the display texts: a tag that\n"
           "                          kvpropst languages lists, or another name for\n"
           "                          it (default: the build's)\n"
           "  --date-locale NAME      the date and time formats of locale NAME, such\n"
           "                          as de_DE or ja-JP (default: LC_TIME's)\n"
           "  --jobs N                batch: records worked on at once (default: one\n"
           "                          for each core)\n"
           "  -h, --help              show this text\n"
           "  --version               show the version\n"
           "\n"
           "Exit status: 0 success, 1 bad input (batch: on any line) or a failed write,\n"
           "2 usage error.\n";
}

Options ParseCommandLine(std::span<const char *const> args) {
    Options options;
    bool haveCommand = false;
    bool optionsEnded = false;
    // The first argument is the program's name and is skipped.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The value of an option, given as "--name=value" or "--name value".
        auto valueOf = [&](std::string_view name) -> std::optional<std::string> {
            // `i` moves on only when the name matches, so the chain below can try one option after
            // another without losing an argument. The next argument is taken as it stands, even
            // when it begins with '-': "--record-out --all" names a file "--all".
            if (arg == name) {
                if (i + 1 >= args.size())
                    throw UsageError("option " + std::string(name) + " needs a value");
                return std::string(args[++i]);
            }
            // For "--jobs=4" the name is 6 characters long, arg[6] is '=' and the value is "4".
            // "--jobs=" gives an empty value, which is why the callers test for one. "--jobsx" is
            // no match and ends as an unknown option.
            if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
                return std::string(arg.substr(name.size() + 1));
            return std::nullopt;
        };
        // A lone "-" is an input, standard input, and not an option. After "--" every argument is
        // taken as a command or file.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg.starts_with('-');
        if (!isOption) {
            // The first argument that is no option is the command, even after "--": "-- build -x"
            // builds from a file named "-x".
            if (!haveCommand) {
                options.command = ParseCommand(arg);
                haveCommand = true;
            } else if (TakesFile(options.command) &&
                       (options.inputs.empty() || options.command == Command::Streams)) {
                // Only streams gathers several files; for the other commands a second one is an
                // unexpected argument.
                options.inputs.emplace_back(arg);
            } else {
                throw UsageError("unexpected argument '" + std::string(arg) + "'");
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            // Returning here leaves the rest unread and unchecked, so "build --help" works without
            // a FILE. A fault in an earlier argument has already been thrown.
            options.command = Command::Help;
            return options;
        } else if (arg == "--version") {
            options.command = Command::Version;
            return options;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--index") {
            options.index = true;
        } else if (arg == "--json") {
            options.inputIsJson = true;
        } else if (arg == "--explain") {
            options.explain = true;
        } else if (auto language = valueOf("--language")) {
            if (language->empty())
                throw UsageError("option --language needs a language");
            options.language = *language;
        } else if (auto locale = valueOf("--date-locale")) {
            if (locale->empty())
                throw UsageError("option --date-locale needs a locale name");
            options.dateLocale = *locale;
        } else if (auto jobs = valueOf("--jobs")) {
            // As with the other options that take a value, the last one given wins.
            options.jobs = ParseJobs(*jobs);
        } else if (auto format = valueOf("--format")) {
            options.format = ParseFormat(*format);
        } else if (auto file = valueOf("--record-out")) {
            if (file->empty())
                throw UsageError("option --record-out needs a file name");
            // Standard output carries the table.
            if (*file == "-")
                throw UsageError("--record-out needs a file name, not '-'");
            options.recordOut = *file;
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    // The default command is Help, so without this flag an empty command line would pass for a
    // request for help.
    if (!haveCommand)
        throw UsageError("no command given");
    CheckCombination(options);
    return options;
}

} // namespace kvtool
