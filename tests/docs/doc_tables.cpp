// Prints the tables of the documentation that the sources define, which
// tests/docs compares with the committed files:
//   doc_tables streams   the tag table of docs/streams.md
//   doc_tables keys      docs/keys.md, from the rows' maps and every
//                        catalogue of the build
#include "imagedisplay/image_prop_table.h"
#include "imageprop/tag_payloads.h"
#include "platform/string_resource.h"
#include "shooting/shooting_table.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "4-5 u16: scene code", "2-27 13 × u16: settings ...", with the lengths
// and sizes that decide whether the builder reads the field.
std::string Bytes(const kvx::PayloadField &field, bool sharedLength) {
    if (field.type == kvx::PayloadType::Presence)
        return "none: its presence, with a length above 0";
    const uint32_t last = field.offset + kvx::WidthOf(field.type) * field.count - 1;
    std::string text = std::to_string(field.offset) + "-" + std::to_string(last) + " " +
                       (field.count > 1 ? std::to_string(field.count) + " × " : "") +
                       std::string(kvx::NameOf(field.type)) + ": " + std::string(field.meaning);
    std::vector<std::string> conditions;
    if (field.minLength != 0 && !sharedLength)
        conditions.push_back("a payload of " + std::to_string(field.minLength) + " bytes or more");
    if (field.minSize != 0)
        conditions.push_back("a size of " + std::to_string(field.minSize) + " or more at 0-1");
    for (size_t i = 0; i < conditions.size(); ++i)
        text += (i == 0 ? ", with " : " and ") + conditions[i];
    return text;
}

// "3, 9, 12, 28-30"
std::string Rows(kvx::ImageRowSet rows) {
    std::string text;
    for (int row = 0; row < KVX_IMAGE_ROW_END; ++row) {
        if ((rows >> row & 1) == 0 || (row > 0 && (rows >> (row - 1) & 1) != 0))
            continue;
        int last = row;
        while (last + 1 < KVX_IMAGE_ROW_END && (rows >> (last + 1) & 1) != 0)
            ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(row);
        if (last > row)
            text += (last == row + 1 ? ", " : "-") + std::to_string(last);
    }
    return text.empty() ? "none" : text;
}

void PrintStreamTable() {
    std::cout << "| Tag | What | Read when | Payload bytes read | `ImageProp` fields | Rows | "
                 "Absent or short |\n"
              << "|---:|---|---|---|---|---|---|\n";
    std::vector<kvx::TagUse> uses(std::begin(kvx::TagUses), std::end(kvx::TagUses));
    std::sort(uses.begin(), uses.end(),
              [](const kvx::TagUse &a, const kvx::TagUse &b) { return a.tag < b.tag; });
    for (const kvx::TagUse &use : uses) {
        std::vector<const kvx::PayloadField *> fields;
        for (const kvx::PayloadField *field : kvx::PayloadFields) {
            if (field->tag == use.tag)
                fields.push_back(field);
        }
        std::stable_sort(fields.begin(), fields.end(),
                         [](const auto *a, const auto *b) { return a->offset < b->offset; });
        // A length that every field of the tag needs is said once.
        const bool sharedLength = fields.size() > 1 && fields.front()->minLength != 0 &&
                                  std::all_of(fields.begin(), fields.end(), [&](const auto *f) {
                                      return f->minLength == fields.front()->minLength;
                                  });
        std::string bytes;
        std::vector<std::string_view> fills;
        kvx::ImageRowSet rows = 0;
        for (const kvx::PayloadField *field : fields) {
            bytes += (bytes.empty() ? "" : "; ") + Bytes(*field, sharedLength);
            for (std::string_view name : field->fills) {
                if (!name.empty() && std::find(fills.begin(), fills.end(), name) == fills.end())
                    fills.push_back(name);
            }
            rows |= field->rows;
        }
        if (sharedLength)
            bytes += " (all only from a payload of " + std::to_string(fields.front()->minLength) +
                     " bytes or more)";
        std::string filled;
        for (std::string_view name : fills)
            filled += (filled.empty() ? "`" : ", `") + std::string(name) + "`";
        std::cout << "| " << use.tag << " | " << use.name << " | "
                  << (use.readWhen.empty() ? "always" : std::string(use.readWhen)) << " | " << bytes
                  << " | " << filled << " | " << Rows(rows) << " | " << use.absent << " |\n";
    }
}

// A catalogue text as a table cell shows it: quoted, so that blanks at its
// ends show, with the table's own separator escaped.
std::string Cell(int32_t catalogue, int32_t id) {
    const kvx::platform::WholeText text =
        kvx::platform::FindStringResource(catalogue, kvx::platform::Encoding::Utf8, id);
    std::string cell = "\"";
    for (int32_t i = 0; i < text.length; ++i) {
        if (text.text[i] == '|')
            cell += '\\';
        cell += text.text[i];
    }
    return cell + "\"";
}

// A map already shown, and where.
struct Shown {
    const kvx::ValueMap *map;
    std::string anchor;
    std::string title;
};

template <typename State, size_t N>
void PrintKeyTables(const std::array<kvx::RowDescriptor<State>, N> &rows, std::string_view table,
                    std::string_view anchorPrefix, std::vector<Shown> &shown) {
    const int32_t catalogues = kvx::platform::CatalogueCount();
    for (size_t index = 0; index + 1 < N; ++index) {
        const kvx::RowDescriptor<State> &row = rows[index];
        if (row.kind != kvx::RowKind::Mapped || row.map == nullptr)
            continue;
        const std::string anchor = std::string(anchorPrefix) + std::to_string(index);
        std::string title = std::string(table) + " row " + std::to_string(index);
        std::cout << "\n### <a id=\"" << anchor << "\"></a>" << title;
        if (row.nameId != kvx::NoId) {
            for (int32_t catalogue = 0; catalogue < catalogues; ++catalogue)
                std::cout << (catalogue == 0 ? ": " : " / ") << Cell(catalogue, row.nameId);
        }
        std::cout << "\n\n";
        const auto earlier = std::find_if(shown.begin(), shown.end(),
                                          [&](const Shown &s) { return s.map == row.map; });
        if (earlier != shown.end()) {
            std::cout << "The keys and texts of [" << earlier->title << "](#" << earlier->anchor
                      << ").\n";
            continue;
        }
        shown.push_back({row.map, anchor, title});
        std::cout << "| Key |";
        for (int32_t catalogue = 0; catalogue < catalogues; ++catalogue)
            std::cout << " " << kvx::platform::CatalogueLanguage(catalogue) << " |";
        std::cout << "\n|---:|";
        for (int32_t catalogue = 0; catalogue < catalogues; ++catalogue)
            std::cout << "---|";
        std::cout << "\n";
        std::vector<kvx::ValueMap> entries;
        for (const kvx::ValueMap *entry = row.map; entry->id != 0; ++entry)
            entries.push_back(*entry);
        std::sort(entries.begin(), entries.end(),
                  [](const kvx::ValueMap &a, const kvx::ValueMap &b) { return a.value < b.value; });
        for (const kvx::ValueMap &entry : entries) {
            std::cout << "| " << entry.value << " |";
            for (int32_t catalogue = 0; catalogue < catalogues; ++catalogue)
                std::cout << " " << Cell(catalogue, entry.id) << " |";
            std::cout << "\n";
        }
    }
}

void PrintKeys() {
    std::cout << "# Keys of the mapped rows\n"
                 "\n"
                 "<!-- Printed by tests/docs/doc_tables.cpp from the rows' maps and every "
                 "catalogue; do not edit. -->\n"
                 "\n"
                 "A mapped row shows the catalogue text of its key: the value of the record "
                 "field that\n"
                 "[rows.md](rows.md) names for the row, taken as `kvpropst.h` says field by "
                 "field (some\n"
                 "rows read only some of a field's bits, or a key that the rules of the row "
                 "make from\n"
                 "several fields). A key that its row does not list leaves the row without "
                 "value. The\n"
                 "texts are those of every catalogue the library carries, each in a column of "
                 "its own.\n"
                 "\n"
                 "## Shooting-parameter table\n";
    std::vector<Shown> shown;
    PrintKeyTables(kvx::ShootingRows, "Shooting", "shooting-", shown);
    std::cout << "\n## Image-property table\n";
    PrintKeyTables(kvx::ImageRows, "Image", "image-", shown);
}

} // namespace

int main(int argc, char **argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "streams") {
        PrintStreamTable();
        return 0;
    }
    if (what == "keys") {
        PrintKeys();
        return 0;
    }
    std::cerr << "usage: doc_tables streams|keys\n";
    return 2;
}
