// Printing display tables as aligned text, JSON or CSV.
#pragma once

#include "command_line.h"
#include "kvpropst.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace kvtool {

struct TableOutput {
    std::string table; // "shooting" or "image"
    std::string title; // shown above the table when several are printed
    std::vector<kvpropst::Row> rows;
};

void PrintTables(std::ostream &out, const std::vector<TableOutput> &tables, const Options &options);

// The rows as JSON output writes them, on one line without blanks: index,
// the three texts in UTF-8 and their ids.
void AppendJsonRows(std::string &out, const std::vector<kvpropst::Row> &rows);

} // namespace kvtool
