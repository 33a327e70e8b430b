#include "table_output.h"

#include "terminal_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kvtool {

namespace {

std::string Padded(const std::string &text, size_t width) {
    const size_t used = DisplayWidth(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

void PrintAligned(std::ostream &out, const TableOutput &table, const Options &options) {
    size_t nameWidth = 0;
    size_t valueWidth = 0;
    size_t indexWidth = 0;
    for (const kvpropst::Row &row : table.rows) {
        nameWidth = std::max(nameWidth, DisplayWidth(row.name));
        valueWidth = std::max(valueWidth, DisplayWidth(row.value));
        indexWidth = std::max(indexWidth, std::to_string(row.index).size());
    }
    for (const kvpropst::Row &row : table.rows) {
        std::string line;
        if (options.index) {
            const std::string index = std::to_string(row.index);
            line += std::string(indexWidth - index.size(), ' ') + index + "  ";
        }
        line +=
            Padded(row.name, nameWidth) + "  " + Padded(row.value, valueWidth) + "  " + row.unit;
        line.erase(line.find_last_not_of(' ') + 1);
        out << NarrowToTerminal(line) << '\n';
    }
}

std::string CsvField(const std::string &text) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void PrintCsv(std::ostream &out, const std::vector<TableOutput> &tables) {
    out << "table,index,name,value,unit\n";
    for (const TableOutput &table : tables) {
        for (const kvpropst::Row &row : table.rows) {
            out << NarrowToTerminal(CsvField(table.table) + "," + std::to_string(row.index) + "," +
                                    CsvField(row.name) + "," + CsvField(row.value) + "," +
                                    CsvField(row.unit))
                << "\n";
        }
    }
}

nlohmann::ordered_json JsonTable(const TableOutput &table, bool withTitle) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const kvpropst::Row &row : table.rows) {
        rows.push_back({{"index", row.index},
                        {"name", NarrowToUtf8(row.name)},
                        {"value", NarrowToUtf8(row.value)},
                        {"unit", NarrowToUtf8(row.unit)}});
    }
    nlohmann::ordered_json result = {{"table", table.table}};
    if (withTitle)
        result["title"] = table.title;
    result["rows"] = std::move(rows);
    return result;
}

} // namespace

void PrintTables(std::ostream &out, const std::vector<TableOutput> &tables,
                 const Options &options) {
    switch (options.format) {
    case OutputFormat::Table:
        for (size_t i = 0; i < tables.size(); ++i) {
            if (tables.size() > 1)
                out << (i > 0 ? "\n" : "") << NarrowToTerminal(tables[i].title) << "\n\n";
            PrintAligned(out, tables[i], options);
        }
        break;
    case OutputFormat::Csv:
        PrintCsv(out, tables);
        break;
    case OutputFormat::Json: {
        nlohmann::ordered_json document;
        if (tables.size() == 1) {
            document = JsonTable(tables.front(), false);
        } else {
            document = nlohmann::ordered_json::array();
            for (const TableOutput &table : tables)
                document.push_back(JsonTable(table, true));
        }
        out << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << '\n';
        break;
    }
    }
}

} // namespace kvtool
