// build --explain against the builder itself: every payload byte that
// changes a field of the built record when it changes is among the bytes
// the explanation names for that field, and every byte range it names does
// change the field. So what the builder's steps tell of each field, and the
// offsets of src/imageprop/tag_payloads.h, are what the builder does.
#include "build_json.h"
#include "explain.h"
#include "input_file.h"
#include "json_text.h"
#include "stream_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvtool {
namespace {

// The fixtures: the demo's samples, and descriptions that reach every tag,
// precedence, shadowed and empty entries and payloads too short to read.
const char *const Descriptions[] = {
    KVX_SAMPLES "/still.json",
    KVX_SAMPLES "/movie.json",
    KVX_DATA "/every_tag.json",
    KVX_DATA "/short_payloads.json",
};

std::vector<FieldExplanation> Built(const BuildDescription &build) {
    return Explain(build, kvpropst::MakeImageProp(build.Inputs()));
}

// The fields whose values differ between two builds.
std::vector<std::string> Changed(const std::vector<FieldExplanation> &before,
                                 const std::vector<FieldExplanation> &after) {
    std::vector<std::string> fields;
    for (size_t i = 0; i < before.size(); ++i) {
        if (!(before[i].value == after[i].value))
            fields.push_back(before[i].field);
    }
    return fields;
}

const FieldExplanation &Of(const std::vector<FieldExplanation> &lines, const std::string &field) {
    for (const FieldExplanation &line : lines) {
        if (line.field == field)
            return line;
    }
    ADD_FAILURE() << "no field " << field;
    return lines.front();
}

// Whether the explanation names payload byte `at` of the entry.
bool Names(const FieldExplanation &line, int source, uint32_t entry, uint32_t at) {
    for (const FieldOrigin &origin : line.from) {
        if (origin.bytes && origin.bytes->source == source && origin.bytes->entryOffset == entry &&
            at >= origin.bytes->start && at < origin.bytes->start + origin.bytes->length)
            return true;
    }
    return false;
}

struct Fixture {
    std::string name;
    BuildDescription build;
    std::vector<FieldExplanation> lines;
};

Fixture Load(const char *path) {
    const std::string text = ReadInputFile(path, JsonTextLimit);
    BuildDescription build = BuildFromJson(text, path);
    std::vector<FieldExplanation> lines = Built(build);
    return {path, std::move(build), std::move(lines)};
}

// Flips bits of one stream byte and builds again.
std::vector<FieldExplanation> Flipped(const Fixture &fixture, size_t source, size_t at,
                                      uint8_t bits) {
    BuildDescription build = fixture.build;
    (*build.streams[source])[at] ^= bits;
    return Built(build);
}

// Every single bit of a byte.
constexpr uint8_t Flips[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

// Fields that say which input gave another field its value: they share
// that field's explanation, whose bytes the value field's check covers.
bool TellsWhichInput(const std::string &field) {
    return field == "IsoKind" || field == "AfModeKind" || field == "HasBodyNumber" ||
           field == "CustomFuncHeading";
}

TEST(Explain, NamesEveryPayloadByteThatChangesAField) {
    for (const char *path : Descriptions) {
        const Fixture fixture = Load(path);
        for (size_t source = 0; source < 4; ++source) {
            if (!fixture.build.streams[source])
                continue;
            const std::vector<uint8_t> &bytes = *fixture.build.streams[source];
            const StreamEntries entries = ReadEntries(
                std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
            for (const StreamEntry &entry : entries.entries) {
                for (uint32_t at = 0; at < entry.payload.size(); ++at) {
                    for (uint8_t bits : Flips) {
                        const size_t byte = entry.offset + kvx::EntryHeaderSize + at;
                        for (const std::string &field :
                             Changed(fixture.lines, Flipped(fixture, source, byte, bits))) {
                            EXPECT_TRUE(Names(Of(fixture.lines, field),
                                              static_cast<int>(source) + 1, entry.offset, at))
                                << fixture.name << ": " << field << " changes with byte " << at
                                << " of the tag-" << entry.tag << " entry at " << entry.offset
                                << " of source" << source + 1 << " (bits " << int(bits)
                                << "), which its explanation does not name";
                        }
                    }
                }
            }
        }
    }
}

// A step that fills a field and tells nothing of it leaves the field
// without origin and note.
TEST(Explain, EveryFieldIsTold) {
    for (const char *path : Descriptions) {
        const Fixture fixture = Load(path);
        for (const FieldExplanation &line : fixture.lines)
            EXPECT_FALSE(line.from.empty() && line.note.empty())
                << fixture.name << ": " << line.field;
    }
}

TEST(Explain, EveryNamedPayloadChangesItsField) {
    for (const char *path : Descriptions) {
        const Fixture fixture = Load(path);
        for (const FieldExplanation &line : fixture.lines) {
            if (TellsWhichInput(line.field))
                continue;
            for (const FieldOrigin &origin : line.from) {
                if (!origin.bytes)
                    continue;
                const PayloadBytes &named = *origin.bytes;
                const size_t source = static_cast<size_t>(named.source - 1);
                // An entry that counts by its presence changes with its tag.
                const bool presence = named.length == 0;
                const size_t first =
                    named.entryOffset + (presence ? 0 : kvx::EntryHeaderSize + named.start);
                const size_t end = presence ? first + 1 : first + named.length;
                bool changes = false;
                for (size_t byte = first; byte < end && !changes; ++byte) {
                    for (uint8_t bits : Flips) {
                        const auto fields =
                            Changed(fixture.lines, Flipped(fixture, source, byte, bits));
                        changes = std::ranges::find(fields, line.field) != fields.end();
                        if (changes)
                            break;
                    }
                }
                EXPECT_TRUE(changes)
                    << fixture.name << ": " << line.field << " names bytes " << named.start
                    << " to " << named.start + named.length - 1 << " of the tag-" << named.tag
                    << " entry at " << named.entryOffset << " of source" << named.source
                    << ", but does not change with them";
            }
        }
    }
}

// ShootingMode's explanation for each way tag 10's scene code and tag 19's
// exposure mode meet, and past an empty stitch entry, which counts as
// none: its value is the builder's, and it names the tags the value came
// from.
TEST(Explain, ShootingModeFromSceneAndExposureMode) {
    struct Case {
        const char *name;
        const char *entries; // source1's
        int64_t mode;
        std::vector<uint16_t> tags; // those the explanation names, in order
        const char *note;
    };
    const Case cases[] = {
        {"SceneAlone",
         R"({"Tag": 10, "U16": [0, 0, 5, 0, 0, 0, 0, 0, 0]})",
         105,
         {10},
         "100 + the scene code"},
        {"SceneWithMode0",
         R"({"Tag": 10, "U16": [0, 0, 5, 0, 0, 0, 0, 0, 0]}, {"Tag": 19, "U16": [0]})",
         105,
         {10, 19},
         "100 + the scene code"},
        {"SceneWithModeNone",
         R"({"Tag": 10, "U16": [0, 0, 5, 0, 0, 0, 0, 0, 0]}, {"Tag": 19, "U16": [65535]})",
         105,
         {10, 19},
         "100 + the scene code"},
        {"ModeOverScene",
         R"({"Tag": 10, "U16": [0, 0, 5, 0, 0, 0, 0, 0, 0]}, {"Tag": 19, "U16": [2]})",
         2,
         {19},
         "tag 19's exposure mode, neither 0 nor 65535, wins over tag 10's scene code"},
        {"NoSceneWithMode0",
         R"({"Tag": 10, "U16": [0, 0, 65535, 0, 0, 0, 0, 0, 0]}, {"Tag": 19, "U16": [0]})",
         0,
         {19},
         ""},
        {"NoSceneWithMode2",
         R"({"Tag": 10, "U16": [0, 0, 65535, 0, 0, 0, 0, 0, 0]}, {"Tag": 19, "U16": [2]})",
         2,
         {19},
         ""},
        {"EmptyStitchWithMode2", R"({"Tag": 3}, {"Tag": 19, "U16": [2]})", 2, {19}, ""},
        {"NoSceneAlone",
         R"({"Tag": 10, "U16": [0, 0, 65535, 0, 0, 0, 0, 0, 0]})",
         0xFFFF,
         {},
         "none: no stream gives tag 3, 19 or a scene code of tag 10: no stream holds tag 19; "
         "tag 10's scene code 65535 says no scene"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"shotRecord": {}, "modelName": "Camera", )") +
                                 R"("source1": [)" + c.entries + "]}";
        const BuildDescription build = BuildFromJson(text, c.name);
        const std::vector<FieldExplanation> lines = Built(build);
        const FieldExplanation &line = Of(lines, "ShootingMode");
        EXPECT_EQ(line.value.number, c.mode);
        std::vector<uint16_t> tags;
        for (const FieldOrigin &origin : line.from) {
            if (origin.bytes)
                tags.push_back(origin.bytes->tag);
        }
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(line.note, c.note);
    }
}

// OwnerName follows the model name, also where the shot record's owner is
// empty and the record alone cannot tell the rules apart.
TEST(Explain, OwnerNameByTheModel) {
    struct Case {
        const char *model;
        const char *owner;
        const char *input; // the one the explanation names
    };
    const Case cases[] = {
        {"Zentrovar 620  ", "Owner", "modelName"},
        {"Zentrovar 620  ", "", "modelName"},
        {"Zentrovar 620", "", "shotRecord.OwnerName"},
        {"Zentrovar 620", "Owner", "shotRecord.OwnerName"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + c.owner);
        const std::string text = std::string(R"({"shotRecord": {"OwnerName": ")") + c.owner +
                                 R"("}, "modelName": ")" + c.model + R"("})";
        const std::vector<FieldExplanation> lines = Built(BuildFromJson(text, "owner"));
        const FieldExplanation &line = Of(lines, "OwnerName");
        ASSERT_EQ(line.from.size(), 1u);
        EXPECT_EQ(line.from[0].input, c.input);
    }
}

} // namespace
} // namespace kvtool
