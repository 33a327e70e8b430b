/*
 * Turns the answers of each case into printed lines or digests. BeginCase opens a case, Input and
 * Add feed it, EndCase closes it, and Finish, called last, prints what was gathered over all
 * cases. Each value goes into two digests: its entry's, which is dropped with the case, and its
 * column's, which lasts for the whole run.
 */
#include "answers.h"

#include <cinttypes>
#include <cstdlib>
#include <map>

namespace golden {

// The id joins the set only after the other two checks have passed, since || stops at the first
// that holds.
void Answers::BeginCase(std::string id) {
    // Ids are words of the kept lines, each of one case.
    if (id.empty() || id.find_first_of(" \t\n") != std::string::npos || !ids_.insert(id).second) {
        std::fprintf(stderr, "golden_answers: case id \"%s\" is empty, has a blank or is taken\n",
                     id.c_str());
        std::exit(3);
    }
    case_ = std::move(id);
    caseDigest_ = DigestOf(case_);
    entries_.clear();
    inputs_.Add(caseDigest_);
}

void Answers::Input(std::string_view field, std::string_view value) {
    inputs_.Add(field);
    inputs_.Add(value);
    if (Printing())
        std::fprintf(out_, "%s\tinput\t%.*s\t%.*s\n", case_.c_str(), static_cast<int>(field.size()),
                     field.data(), static_cast<int>(value.size()), value.data());
}

Digest &Answers::Column(std::string_view entry, std::string_view field) {
    key_.assign(entry);
    key_ += ' ';
    key_ += field;
    auto found = columns_.find(key_);
    if (found == columns_.end())
        found = columns_.emplace(key_, Digest{}).first;
    // The reference stays good while other columns are added, as an unordered_map never moves its
    // elements.
    return found->second;
}

void Answers::Add(std::string_view entry, std::string_view group, std::string_view field,
                  std::string_view value) {
    Entry *found = nullptr;
    // Entries stay in the order of their first answer, and EndCase digests them in that order, so
    // calling entry points in another order changes the case's digest.
    for (Entry &e : entries_) {
        if (e.name == entry)
            found = &e;
    }
    if (found == nullptr)
        found = &entries_.emplace_back(Entry{std::string(entry), {}, {}});
    // Each value is read once: the case's digest and the field's take its
    // digest.
    const uint64_t valueDigest = DigestOf(value);
    Digest line;
    line.Add(group);
    line.Add(field);
    line.Add(valueDigest);
    found->digest.Add(line.Value());
    Digest &column = Column(entry, field);
    // The case's digest goes in before the value, so two cases that swap their values still change
    // the column.
    column.Add(caseDigest_);
    column.Add(valueDigest);
    if (!group.empty()) {
        Digest *groupDigest = nullptr;
        for (auto &[name, digest] : found->groups) {
            if (name == group)
                groupDigest = &digest;
        }
        if (groupDigest == nullptr)
            groupDigest = &found->groups.emplace_back(std::string(group), Digest{}).second;
        groupDigest->Add(line.Value());
    }
    if (Printing())
        std::fprintf(out_, "%s\t%.*s\t%.*s%s%.*s\t%.*s\n", case_.c_str(),
                     static_cast<int>(entry.size()), entry.data(), static_cast<int>(group.size()),
                     group.data(), group.empty() ? "" : ":", static_cast<int>(field.size()),
                     field.data(), static_cast<int>(value.size()), value.data());
}

void Answers::EndCase() {
    ++cases_;
    for (const Entry &entry : entries_) {
        for (const auto &[group, digest] : entry.groups) {
            // A group's column is keyed like "entry group:*" and takes one digest per case.
            Digest &column = Column(entry.name, group + ":*");
            column.Add(caseDigest_);
            column.Add(digest.Value());
        }
    }
    if (full_)
        return;
    Digest all;
    for (const Entry &entry : entries_) {
        all.Add(entry.name);
        all.Add(entry.digest.Value());
    }
    std::fprintf(out_, "%s %016" PRIx64 "\n", case_.c_str(), all.Value());
}

void Answers::Finish() {
    if (full_)
        return;
    std::fprintf(out_, "inputs %zu %016" PRIx64 "\n", cases_, inputs_.Value());
    // The hash map's order differs between libraries, so the lines are sorted by key first.
    const std::map<std::string, Digest> sorted(columns_.begin(), columns_.end());
    for (const auto &[key, digest] : sorted)
        std::fprintf(out_, "field %s %08" PRIx32 "\n", key.c_str(),
                     static_cast<uint32_t>(digest.Value() >> 32));
}

} // namespace golden
