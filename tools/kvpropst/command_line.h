// The tool's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvtool {

enum class Command { Demo, Shooting, Image, Build, Streams, Batch, Languages, Help, Version };
enum class OutputFormat { Table, Json, Csv };

struct Options {
    Command command = Command::Help;
    std::vector<std::string> inputs; // file names, "-" for standard input
    bool inputIsJson = false;        // shooting, image and streams --json
    bool explain = false;            // build --explain
    std::optional<std::string> recordOut;
    OutputFormat format = OutputFormat::Table;
    bool all = false;
    bool index = false;
    std::string language;                  // of the display texts; "" = the build's
    std::optional<std::string> dateLocale; // of the dates; none = the user's formats
    unsigned jobs = 0;                     // batch: threads; 0 = one for each core

    // The one input of the commands that read one file.
    const std::string &Input() const { return inputs.front(); }
};

// Throws UsageError.
Options ParseCommandLine(std::span<const char *const> args);

std::string_view UsageText();

} // namespace kvtool
