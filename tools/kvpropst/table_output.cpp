/*
 * Writes display tables in the format the options choose, with PrintTables picking the writer.
 * Aligned text measures all the rows of a table before printing the first, CSV puts all tables
 * under one header, and JSON builds a single document. Its rows are written as compact text by
 * AppendJsonRows and parsed back, so that both layouts share keys and values. Text for the
 * terminal passes Visible first and ToTerminal last, since column widths are measured on the UTF-8
 * text.
 */
#include "table_output.h"

#include "json_output.h"
#include "terminal_text.h"
#include "utf8.h"
#include "visible_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace kvtool {

namespace {

void PrintAligned(std::ostream &out, const TableOutput &table, const Options &options) {
    struct Line {
        std::string index, name, value, unit;
    };
    std::vector<Line> lines;
    size_t nameWidth = 0;
    size_t valueWidth = 0;
    size_t indexWidth = 0;
    for (const kvpropst::Row &row : table.rows) {
        const Line &line = lines.emplace_back(
            Line{std::to_string(row.index), Visible(row.name, ShownOn::Terminal),
                 Visible(row.value, ShownOn::Terminal), Visible(row.unit, ShownOn::Terminal)});
        // Names and values are measured in display columns, as bytes and columns differ outside
        // ASCII. The index is only digits, so its size is its width.
        nameWidth = std::max(nameWidth, DisplayWidth(line.name));
        valueWidth = std::max(valueWidth, DisplayWidth(line.value));
        indexWidth = std::max(indexWidth, line.index.size());
    }
    for (const Line &line : lines) {
        std::string text;
        // The index is aligned to the right: with a width of 2, index 7 gets one blank before it.
        if (options.index)
            text += std::string(indexWidth - line.index.size(), ' ') + line.index + "  ";
        text +=
            Padded(line.name, nameWidth) + "  " + Padded(line.value, valueWidth) + "  " + line.unit;
        // An empty unit would leave padding at the end of the line. If the text is all blanks,
        // find_last_not_of gives npos, and npos + 1 wraps to 0, which clears the line.
        text.erase(text.find_last_not_of(' ') + 1);
        out << ToTerminal(text) << '\n';
    }
}

// Line ends and tabs stay as they are: CSV readers take them inside a
// quoted field.
std::string CsvField(const std::string &raw) {
    const std::string text = Visible(raw, ShownOn::Utf8, "\t\r\n");
    // The empty test must come before front() and back(), which need at least one character.
    // Blanks at either end are quoted because some readers trim them.
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The header is written once, even with no tables; the first column tells the rows of different
// tables apart.
void PrintCsv(std::ostream &out, const std::vector<TableOutput> &tables) {
    out << "table,index,name,value,unit,name_id,value_id,unit_id\n";
    for (const TableOutput &table : tables) {
        for (const kvpropst::Row &row : table.rows) {
            out << CsvField(table.table) << "," << row.index << "," << CsvField(row.name) << ","
                << CsvField(row.value) << "," << CsvField(row.unit) << "," << row.nameId << ","
                << row.valueId << "," << row.unitId << "\n";
        }
    }
}

nlohmann::ordered_json JsonTable(const TableOutput &table, bool withTitle) {
    nlohmann::ordered_json result = {{"table", table.table}};
    if (withTitle)
        result["title"] = table.title;
    // The rows as batch writes them, in the document's layout.
    std::string rows;
    AppendJsonRows(rows, table.rows);
    // parse throws on malformed text, so AppendJsonRows must always write a complete array.
    result["rows"] = nlohmann::ordered_json::parse(rows);
    return result;
}

} // namespace

void AppendJsonRows(std::string &out, const std::vector<kvpropst::Row> &rows) {
    const auto text = [&](std::string_view name, const std::string &utf8) {
        out += name;
        AppendJsonString(out, utf8);
    };
    const auto number = [&](std::string_view name, int32_t value) {
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
        // It writes no final null, hence the append by range.
        char digits[16];
        out += name;
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    out += '[';
    for (const kvpropst::Row &row : rows) {
        // The first row is known by its address, so the loop must go by reference; a copy would
        // never match and every row would start with a comma. No rows give "[]".
        number(&row == rows.data() ? "{\"index\":" : ",{\"index\":", row.index);
        text(",\"name\":", row.name);
        text(",\"value\":", row.value);
        text(",\"unit\":", row.unit);
        number(",\"name_id\":", row.nameId);
        number(",\"value_id\":", row.valueId);
        number(",\"unit_id\":", row.unitId);
        out += '}';
    }
    out += ']';
}

void PrintTables(std::ostream &out, const std::vector<TableOutput> &tables,
                 const Options &options) {
    switch (options.format) {
    case OutputFormat::Table:
        for (size_t i = 0; i < tables.size(); ++i) {
            if (tables.size() > 1)
                out << (i > 0 ? "\n" : "")
                    << ToTerminal(Visible(tables[i].title, ShownOn::Terminal)) << "\n\n";
            PrintAligned(out, tables[i], options);
        }
        break;
    case OutputFormat::Csv:
        PrintCsv(out, tables);
        break;
    case OutputFormat::Json: {
        nlohmann::ordered_json document;
        // A single table is the document itself, without a title. Several become an array of
        // titled tables, and none an empty array.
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
