// The tool's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kvtool {

enum class Command { Demo, Shooting, Image, Build, Help, Version };
enum class OutputFormat { Table, Json, Csv };

struct Options {
    Command command = Command::Help;
    std::string input;        // a file name, "-" for standard input
    bool inputIsJson = false; // shooting --json
    std::optional<std::string> recordOut;
    OutputFormat format = OutputFormat::Table;
    bool all = false;
    bool index = false;
};

// Throws UsageError.
Options ParseCommandLine(std::span<const char *const> args);

std::string_view UsageText();

} // namespace kvtool
