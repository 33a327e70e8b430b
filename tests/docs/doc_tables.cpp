// Prints the tables of the documentation that the sources define, which
// tests/docs compares with the committed files:
//   doc_tables streams   the tag table of docs/streams.md
#include "imageprop/tag_payloads.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Type(const kvx::PayloadField &field) {
    switch (field.type) {
    case kvx::PayloadType::Presence:
        return "";
    case kvx::PayloadType::U16:
        return "u16";
    case kvx::PayloadType::U32:
        return "u32";
    case kvx::PayloadType::F32:
        return "f32";
    }
    return "";
}

// "4-5 u16: scene code", "2-27 13 × u16: settings ...", with the lengths
// and sizes that decide whether the builder reads the field.
std::string Bytes(const kvx::PayloadField &field, bool sharedLength) {
    if (field.type == kvx::PayloadType::Presence)
        return "none: its presence, with a length above 0";
    const uint32_t last = field.offset + kvx::WidthOf(field.type) * field.count - 1;
    std::string text = std::to_string(field.offset) + "-" + std::to_string(last) + " " +
                       (field.count > 1 ? std::to_string(field.count) + " × " : "") + Type(field) +
                       ": " + std::string(field.meaning);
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
        for (const kvx::PayloadField &field : kvx::PayloadFields) {
            if (field.tag == use.tag)
                fields.push_back(&field);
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

} // namespace

int main(int argc, char **argv) {
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "streams") {
        PrintStreamTable();
        return 0;
    }
    std::cerr << "usage: doc_tables streams\n";
    return 2;
}
