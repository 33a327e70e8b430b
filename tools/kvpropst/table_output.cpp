#include "table_output.h"

#include "json_output.h"
#include "terminal_text.h"
#include "visible_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kvtool {

namespace {

std::string Padded(const std::string &text, size_t width) {
    const size_t used = DisplayWidth(text);
    return text + std::string(width > used ? width - used : 0, ' ');
}

void PrintAligned(std::ostream &out, const TableOutput &table, const Options &options) {
    struct Line {
        std::string index, name, value, unit;
    };
    std::vector<Line> lines;
    size_t nameWidth = 0;
    size_t valueWidth = 0;
    size_t indexWidth = 0;
    for (const kvpropst::Row &row : table.rows) {
        const Line &line = lines.emplace_back(Line{std::to_string(row.index), Visible(row.name),
                                                   Visible(row.value), Visible(row.unit)});
        nameWidth = std::max(nameWidth, DisplayWidth(line.name));
        valueWidth = std::max(valueWidth, DisplayWidth(line.value));
        indexWidth = std::max(indexWidth, line.index.size());
    }
    for (const Line &line : lines) {
        std::string text;
        if (options.index)
            text += std::string(indexWidth - line.index.size(), ' ') + line.index + "  ";
        text +=
            Padded(line.name, nameWidth) + "  " + Padded(line.value, valueWidth) + "  " + line.unit;
        text.erase(text.find_last_not_of(' ') + 1);
        out << NarrowToTerminal(text) << '\n';
    }
}

// Line ends and tabs stay as they are: CSV readers take them inside a
// quoted field.
std::string CsvField(const std::string &raw) {
    const std::string text = Visible(raw, "\t\r\n");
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
                out << (i > 0 ? "\n" : "") << NarrowToTerminal(Visible(tables[i].title)) << "\n\n";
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
        out << JsonDocument(document) << '\n';
        break;
    }
    }
}

} // namespace kvtool
