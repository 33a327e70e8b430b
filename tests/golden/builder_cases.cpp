// KvxMakeImageProp's inputs: streams whose entries sit on both sides of
// every length the builder asks for, repeat, hide each other across the
// four sources, run past their stream or are cut short, and streams that
// fail at each step; the records' "not given" values, the model rules, the
// image and movie kinds, the times; and random inputs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>

#include "cases.h"
#include "random.h"
#include "support/memory_stream.h"
#include "support/record_text.h"
#include "values.h"

namespace golden {

namespace {

using kvx::testing::AppendEntry;
using kvx::testing::Bytes;
using kvx::testing::SetText;
namespace steps = kvx::testing;

// Each number goes to CaseRandom together with a case's index. The enumerators count up from
// 0x4201, so a new family belongs at the end: put in the middle, it would renumber those after it
// and seed their cases differently.
enum Family : uint64_t {
    Tags = 0x4201,
    LensInfo,
    Modes,
    Order,
    Failures,
    Arguments,
    Apertures,
    Exposures,
    Times,
    Owners,
    Lenses,
    Kinds,
    Flashes,
    Anything
};

// Family 't' and index 7 give "bt0007". Each family needs a letter of its own, because
// Answers::BeginCase ends the program on an id that was already taken.
std::string Id(char family, size_t index) {
    char id[16];
    std::snprintf(id, sizeof id, "b%c%04zu", family, index);
    return id;
}

void PutU16(Bytes &payload, size_t at, uint16_t value) {
    // A value that does not fit whole is left out altogether: at 31 in a payload of 32 bytes
    // nothing is written, not even the low byte.
    if (at + 2 <= payload.size()) {
        payload[at] = static_cast<uint8_t>(value);
        payload[at + 1] = static_cast<uint8_t>(value >> 8);
    }
}
void PutU32(Bytes &payload, size_t at, uint32_t value) {
    // The low half comes first, and each half is checked on its own, so a payload that ends
    // between them would take the low half alone.
    PutU16(payload, at, static_cast<uint16_t>(value));
    PutU16(payload, at + 2, static_cast<uint16_t>(value >> 16));
}
void PutF32(Bytes &payload, size_t at, float value) {
    uint32_t bits;
    // The bits are copied as they are, so a NaN or a negative zero reaches the payload unchanged.
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(payload, at, bits);
}

// A value from the list, or now and then any value.
uint16_t Any16(Random &random, std::initializer_list<uint16_t> values) {
    return random.OneIn(8) ? random.U16() : random.Pick(values);
}
uint32_t Any32(Random &random, std::initializer_list<uint32_t> values) {
    return random.OneIn(8) ? random.U32() : random.Pick(values);
}

// A tag, the payload lengths around what the builder reads of it (every
// length at which a value comes in or goes out), and its values.
struct TagPlan {
    uint16_t tag;
    std::initializer_list<uint32_t> lengths;
    // Called by Payload on at least 32 bytes, before the cut to the wanted length, so a fill need
    // not know that length. It writes only the values it cares for; the other bytes keep their
    // random content.
    void (*fill)(Bytes &payload, Random &random);
};

const TagPlan TagPlans[] = {
    {2,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 2, 3, 4, 5, 0xFFFF}));
     }},
    {3, {0, 1, 2, 5}, [](Bytes &, Random &) {}},
    {4,
     {0, 2, 3, 4, 6},
     [](Bytes &p, Random &r) {
         // The value lies in bytes 2 and 3, so of the lengths listed only 4 and 6 hold it whole,
         // while 3 keeps just its low byte.
         PutU16(p, 2, Any16(r, {0, 1, 31, 32, 173, 5000, 0xFFFF}));
     }},
    {6,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 5, 6, 7, 8, 13, 14, 15, 0xFFFF}));
     }},
    {8,
     {0, 4, 7, 8, 9, 12},
     [](Bytes &p, Random &r) {
         // The second number ends at byte 8: a length of 7 cuts off its highest byte, and a length
         // of 4 leaves only the first number.
         PutU32(p, 0, Any32(r, {0, 1, 2163, 65535, 655360, 0xFFFFFFFF}));
         PutU32(p, 4, Any32(r, {0, 1, 10, 100, 1000, 0xFFFFFFFF}));
     }},
    {9,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 3, 5, 6, 0x12, 0x13, 0xF5, 0xFFFF}));
     }},
    {10,
     {0, 4, 16, 17, 18, 19, 24},
     [](Bytes &p, Random &r) {
         // Bytes 0 to 3 stay random. The last word lies at 16 and 17, so a length of 16 drops it,
         // 17 halves it and 18 is the first to hold every value.
         PutU16(p, 4, Any16(r, {0, 1, 5, 13, 14, 15, 100, 154, 155, 156, 0xFFFE, 0xFFFF}));
         PutU16(p, 6, Any16(r, {0, 1, 2, 3, 4, 0xFFFF}));
         for (size_t at : {8, 10, 12})
             PutU16(p, at, Any16(r, {0, 1, 2, 0x7FFF, 0xFFFE, 0xFFFF}));
         PutU16(p, 14, Any16(r, {0, 14, 15, 16, 17, 18, 19, 20, 0xFFFF}));
         PutU16(p, 16, Any16(r, {0, 1, 2, 3, 4, 5, 6, 0xFFFF}));
     }},
    {12,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 50, 100, 1600, 0xFFFF}));
     }},
    {13,
     {0, 2, 26, 27, 28, 29, 32},
     [](Bytes &p, Random &r) {
         // Thirteen words fill bytes 2 to 27, so 28 is the first length with all of them and 26
         // loses the last. 0xFFFF is listed twice to come up more often than the other values.
         for (size_t n = 1; n <= 13; ++n)
             PutU16(p, 2 * n,
                    Any16(r, {0xFFFF, 0xFFFF, 0, 1, 2, 3, 4, 0x0102, 0x00FF, 0xFF00, 0xFFFE}));
     }},
    {14,
     {0, 2, 3, 4, 5},
     [](Bytes &p, Random &r) {
         PutU32(p, 0, Any32(r, {0, 1, 0x1A2B002A, 0xFFFF0000, 0xFFFFFFFF}));
     }},
    {15,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 2, 3, 5, 6, 7, 0x13, 0xFF, 0xFFFF}));
     }},
    {16,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0,
                Any16(r, {0, 1, 0x1000, 0x1005, 0x2001, 0x3000, 0x3001, 0x3002, 0x3004, 0x3007,
                          0x3008, 0x3FFF, 0xFFFF}));
     }},
    {17,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 3, 9, 10, 25, 150, 155, 0xFFFF}));
     }},
    {18,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 2, 3, 4, 100, 0xFFFF}));
     }},
    {19,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 2, 3, 5, 7, 8, 32, 48, 99, 100, 114, 0xFFFF}));
     }},
    {20,
     {0, 2, 4, 5, 6, 7, 8},
     [](Bytes &p, Random &r) {
         // The three words end at 2, 4 and 6, so a length of 4 keeps the first two without the
         // third, and 5 brings in half of it.
         PutU16(p, 0, Any16(r, {0, 1, 70, 210, 7000, 7349, 7350, 21000, 0xFFFF}));
         PutU16(p, 2, Any16(r, {0, 1, 70, 210, 7000, 7349, 7350, 21000, 0xFFFF}));
         PutU16(p, 4, Any16(r, {0, 1, 10, 32, 100, 1000, 0xFFFF}));
     }},
    {21,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(
             p, 0,
             Any16(r, {0, 0x80, 0x2000, 0x4004, 0x4008, 0x400C, 0x6004, 0xFF7F, 0x2080, 0xFFFF}));
     }},
    {22, {0, 2, 4, 5, 6, 7, 8}, [](Bytes &p, Random &r) { PutF32(p, 2, r.Pick(Floats())); }},
    {23, {0, 2, 3, 4, 5}, [](Bytes &p, Random &r) { PutF32(p, 0, r.Pick(Floats())); }},
    {24,
     {0, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20},
     [](Bytes &p, Random &r) {
         // The first word is a size the payload states about itself, drawn apart from the real
         // length, so the two often disagree. The word at 4 is left random.
         PutU16(p, 0, Any16(r, {0, 2, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0xFFFF}));
         PutU16(p, 2, Any16(r, {0, 1, 2, 8, 16, 0xFFFF}));
         PutU16(p, 6, Any16(r, {0, 1, 2, 0xFFFF}));
         PutU16(p, 8, Any16(r, {0, 10, 28, 40, 65, 10000, 0xFFFF}));
         PutU16(p, 10, Any16(r, {0, 1, 10, 1000, 1024, 0xFFFF}));
         PutU16(p, 12, Any16(r, {0, 10, 1000, 1600, 1949, 1950, 2048, 0xFFFF}));
     }},
    {25,
     {0, 1, 2, 3},
     [](Bytes &p, Random &r) {
         PutU16(p, 0, Any16(r, {0, 1, 2, 3, 7, 8, 0xFFFF}));
     }},
    {26,
     {0, 1, 2, 3, 4, 5},
     [](Bytes &p, Random &r) {
         for (size_t at : {0, 2})
             PutU16(p, at,
                    Any16(r, {0, 1, 50, 83, 96, 99, 100, 101, 150, 199, 200, 201, 0x7FFF, 0x8000,
                              0xFFFF}));
     }},
};

// Tags the builder does not read, among them some past the ones it does.
constexpr uint16_t OtherTags[] = {0, 1, 5, 7, 11, 27, 31, 32, 33, 64, 100, 0x8002, 0xFFFF};

// A tag without a plan borrows the first one. Only the payload is borrowed: AddEntry still writes
// the tag it was asked for, so the entries of OtherTags carry content as well.
const TagPlan &PlanOf(uint16_t tag) {
    for (const TagPlan &plan : TagPlans) {
        if (plan.tag == tag)
            return plan;
    }
    return TagPlans[0];
}

Bytes Payload(const TagPlan &plan, uint32_t length, Random &random) {
    // The payload is built at 32 bytes or more and cut afterwards. The furthest value any plan
    // writes ends at byte 28, so no fill is turned away, and a short payload is the beginning of a
    // full one.
    Bytes payload(std::max<size_t>(length, 32));
    for (uint8_t &b : payload)
        b = random.U8();
    plan.fill(payload, random);
    payload.resize(length);
    return payload;
}

// Mostly a length at which the builder takes every value, now and then
// any length of the plan.
uint32_t LengthFor(const TagPlan &plan, Random &random) {
    // The plan's longest length holds all its values, so most entries stay readable and a random
    // case is not made up mainly of entries that are too short.
    if (random.OneIn(3))
        return plan.lengths.begin()[random.Below(plan.lengths.size())];
    return *std::max_element(plan.lengths.begin(), plan.lengths.end());
}

void AddEntry(StreamPlan &stream, uint16_t tag, const Bytes &payload) {
    // Adding an entry is what makes a stream present; a source that gets none remains missing,
    // which differs from one that is there but empty.
    stream.present = true;
    AppendEntry(stream.bytes, tag, payload);
}

void AddEntry(StreamPlan &stream, uint16_t tag, Random &random) {
    const TagPlan &plan = PlanOf(tag);
    // The length is drawn before Payload starts to draw the bytes, as arguments are complete
    // before the call, so the order of the draws is fixed.
    AddEntry(stream, tag, Payload(plan, LengthFor(plan, random), random));
}

Bytes U16Payload(uint16_t value) { return kvx::testing::Words({value}); }

// The inputs of a picture with every record and plausible values, which
// the targeted families change.
BuilderCase Base(std::string id) {
    // The records start zeroed, so the bytes not set here are 0. There is no movie record and no
    // stream; a family adds those it needs.
    BuilderCase c;
    c.id = std::move(id);
    ShotRecord shot{};
    shot.ShotTime = 978346800;
    shot.SerialNumber = 1234;
    SetText(shot.OwnerName, "Owner");
    c.shot = shot;
    ExposureRecord exposure{};
    exposure.Av = 3.0f;
    exposure.Tv = 8.0f;
    exposure.ExpComp = 1.0f / 3;
    exposure.FlashValue = 1.0f;
    exposure.MacroFlag = 1;
    c.exposure = exposure;
    c.model = "Model";
    ImageRecord image{};
    image.Kind = 3;
    image.Width = 640;
    image.Height = 480;
    c.image = image;
    c.fileName = "IMG_0001.JPG";
    c.imageFileSize = 123456;
    c.movieFileSize = 654321;
    c.dirNumber = 100;
    c.fileNumber = 23;
    return c;
}

// The letters run in order and start again after 26, so a name that was cut shows where:
// Letters(28, 'a') ends in "zab".
std::string Letters(size_t count, char first) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

void TagCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // The index picks the random numbers, the id and the stream, so it is raised only at the end.
    // Neighbouring cases put their entry in different streams, since index % 4 moves on by one
    // each time.
    const auto add = [&](uint16_t tag, const TagPlan &plan, uint32_t length) {
        Random random = CaseRandom(Tags, static_cast<uint32_t>(index));
        BuilderCase c = Base(Id('t', index));
        AddEntry(c.streams[index % 4], tag, Payload(plan, length, random));
        cases.push_back(std::move(c));
        ++index;
    };
    for (const TagPlan &plan : TagPlans) {
        for (const uint32_t length : plan.lengths) {
            // Two cases per length, with different indexes, draw different values at the same
            // length.
            for (int i = 0; i < 2; ++i)
                add(plan.tag, plan, length);
        }
    }
    // These tags get the first plan's payload at 4 bytes, so if the builder did read one of them,
    // it would find a value there.
    for (const uint16_t tag : OtherTags)
        add(tag, TagPlans[0], 4);
}

// Tag 24's size field against its payload's length: the F-number, the zoom
// divisor and the dividend each come in at their own size.
void LensInfoCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    for (uint16_t size = 8; size <= 16; ++size) {
        for (uint32_t length = 8; length <= 16; ++length, ++index) {
            Random random = CaseRandom(LensInfo, static_cast<uint32_t>(index));
            BuilderCase c = Base(Id('l', index));
            // In bytes, the F-number 28 ends at 10, the divisor 1000 at 12 and the dividend 1600
            // at 14. The eight words make 16 bytes, so resize only ever cuts, and the stated size
            // is left as it was.
            Bytes payload = kvx::testing::Words({size, 2, 0, 1, 28, 1000, 1600, 0xAAAA});
            payload.resize(length);
            AddEntry(c.streams[2], 24, payload);
            // Nine lengths to each size is an odd number, so a given length has the range entry at
            // one size and lacks it at the next.
            if (index % 2 == 0)
                AddEntry(c.streams[0], 26, kvx::testing::Words({90, 110}));
            // The scaled apertures run from 80 to 119 and so fall below, inside and above the
            // range of 90 to 110.
            c.exposure->Av = static_cast<float>(80 + random.Below(40)) / 32;
            cases.push_back(std::move(c));
        }
    }
}

// ShootingMode's rules, every combination: stitch entry, movie record,
// tag 10's scene code (absent, short, 0, 5, 155, 65534, 65535) and tag 19's
// exposure mode (absent, short, 0, 2, 65535).
void ModeCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // Here -2 means that the entry is absent and -1 that it is one byte too short; the other
    // numbers are written as they are. All combinations make 3 * 4 * 7 * 5 = 420 cases.
    const int scenes[] = {-2, -1, 0, 5, 155, 0xFFFE, 0xFFFF};
    const int modes[] = {-2, -1, 0, 2, 0xFFFF};
    for (int stitch = 0; stitch < 3; ++stitch) {
        for (int movie = 0; movie < 4; ++movie) {
            for (const int scene : scenes) {
                for (const int mode : modes) {
                    // The index is read here and raised in the next statement, so the random
                    // numbers and the id belong to the same index.
                    Random random = CaseRandom(Modes, static_cast<uint32_t>(index));
                    BuilderCase c = Base(Id('m', index++));
                    StreamPlan &stream = c.streams[random.Below(4)];
                    if (stitch == 1)
                        AddEntry(stream, 3, Bytes{1});
                    else if (stitch == 2)
                        AddEntry(stream, 3, Bytes{}); // empty: not found
                    if (movie > 0) {
                        MovieRecord record{};
                        // Values 1, 2 and 3 of `movie` give the kinds 0, 1 and 10; with 0 there is
                        // no record at all.
                        record.Kind = movie == 1 ? 0 : movie == 2 ? 1 : 10;
                        record.FrameRate = 30;
                        record.FrameCount = 95;
                        c.movie = record;
                    }
                    if (scene != -2) {
                        // Nine words make 18 bytes, and the scene code is the third of them. The
                        // short form keeps 17, so the code itself is complete and only the last
                        // word is cut.
                        Bytes payload = kvx::testing::Words({0, 0, 0, 1, 0, 0, 17, 3, 0});
                        PutU16(payload, 4, static_cast<uint16_t>(scene));
                        payload.resize(scene == -1 ? 17 : 18);
                        AddEntry(c.streams[random.Below(4)], 10, payload);
                    }
                    if (mode != -2)
                        AddEntry(c.streams[random.Below(4)], 19,
                                 mode == -1 ? Bytes{2} : U16Payload(static_cast<uint16_t>(mode)));
                    cases.push_back(std::move(c));
                }
            }
        }
    }
}

// The search order 3, 4, 1, 2: tag 9 in every set of sources, each with its
// own value; an empty or short first entry that hides the later ones; a
// tag twice in one source; entries after one that runs past its stream.
void OrderCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // Each bit of `set` stands for one source, and an entry's value is its source's number, so the
    // answer names the source it came from. For set 5 that is sources 1 and 3, and the search
    // order makes the answer 3.
    for (unsigned set = 1; set < 16; ++set) {
        BuilderCase c = Base(Id('o', index++));
        for (unsigned s = 0; s < 4; ++s) {
            if (set & (1u << s))
                AddEntry(c.streams[s], 9, U16Payload(static_cast<uint16_t>(s + 1)));
        }
        cases.push_back(std::move(c));
    }
    // When source 3 has the empty or one-byte entry, it is met first and hides the rest. In any
    // other place source 3 still answers with its 3.
    for (unsigned first = 0; first < 4; ++first) {
        for (const Bytes &hiding : {Bytes{}, Bytes{7}}) {
            BuilderCase c = Base(Id('o', index++));
            for (unsigned s = 0; s < 4; ++s)
                AddEntry(c.streams[s], 9,
                         s == first ? hiding : U16Payload(static_cast<uint16_t>(s + 1)));
            cases.push_back(std::move(c));
        }
    }
    {
        BuilderCase c = Base(Id('o', index++));
        AddEntry(c.streams[0], 9, Bytes{});
        AddEntry(c.streams[0], 9, U16Payload(2));
        cases.push_back(std::move(c));
    }
    {
        // Both entries are whole but differ in value, so the answer shows which of two in the same
        // source counts.
        BuilderCase c = Base(Id('o', index++));
        AddEntry(c.streams[0], 9, U16Payload(2));
        AddEntry(c.streams[0], 9, U16Payload(3));
        cases.push_back(std::move(c));
    }
    // An entry running past the end hides the entries after it in its own
    // stream only; so does a cut header, and one length so large that an
    // offset past it would wrap.
    for (const uint32_t length : {7u, 100u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        // Tag 6 stands before the bad entry and can still be read from source 3, while tags 9 and
        // 19 have to come from source 1. The length of 7 takes the two bytes that follow it and
        // five of the next entry, so that entry is not met as one.
        BuilderCase c = Base(Id('o', index++));
        AddEntry(c.streams[2], 6, U16Payload(3));
        AppendEntry(c.streams[2].bytes, 19, length, U16Payload(1));
        AddEntry(c.streams[2], 9, U16Payload(3));
        AddEntry(c.streams[0], 9, U16Payload(1));
        AddEntry(c.streams[0], 19, U16Payload(2));
        cases.push_back(std::move(c));
    }
    // Between one and five bytes of a further header follow a good entry. Tag 9 before them still
    // gives 4, and tag 6, whose header was cut, gives the 2 of source 2.
    for (uint32_t cut = 1; cut < 6; ++cut) {
        BuilderCase c = Base(Id('o', index++));
        AddEntry(c.streams[3], 9, U16Payload(4));
        Bytes header;
        AppendEntry(header, 6, U16Payload(1));
        c.streams[3].bytes.insert(c.streams[3].bytes.end(), header.begin(), header.begin() + cut);
        AddEntry(c.streams[1], 6, U16Payload(2));
        cases.push_back(std::move(c));
    }
}

// A stream failing at each step of its reading, in each place; reads that
// deliver less than asked or say they delivered more; a stream that is
// empty, or that stands past its start.
void FailureCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // Count is the end of the steps and not a step itself.
    for (int step = steps::Open; step < steps::Count; ++step) {
        for (unsigned place = 0; place < 4; ++place) {
            BuilderCase c = Base(Id('f', index++));
            // Tag 9 is only in the failing source, while tag 6 is also in the next one with
            // another value. The answers thus show both what is lost with a source and what
            // another can replace.
            AddEntry(c.streams[place], 9, U16Payload(static_cast<uint16_t>(place + 1)));
            AddEntry(c.streams[place], 6, U16Payload(1));
            c.streams[place].failAt = step;
            AddEntry(c.streams[(place + 1) % 4], 6, U16Payload(2));
            cases.push_back(std::move(c));
        }
    }
    // The changed stream is source 3, the first one searched. Tag 6 then gives 3 if that stream
    // could be read and 1 if source 1 had to stand in, and tag 9 has no other source.
    const auto stream = [&](auto change) {
        BuilderCase c = Base(Id('f', index++));
        AddEntry(c.streams[2], 9, U16Payload(3));
        AddEntry(c.streams[2], 6, U16Payload(3));
        AddEntry(c.streams[0], 6, U16Payload(1));
        change(c.streams[2]);
        cases.push_back(std::move(c));
    };
    // The two entries are 8 bytes each, so these limits stop before, at and just after the end of
    // the first, and one byte short of the second's end.
    for (const uint32_t most : {0u, 1u, 7u, 8u, 9u, 15u})
        stream([&](StreamPlan &s) { s.deliverAtMost = most; });
    for (const uint32_t reported : {0u, 3u, 8u, 1000u, 0xFFFFFFFFu})
        stream([&](StreamPlan &s) { s.reportedCount = reported; });
    // Positions 8 and 16 are the start of the second entry and the end of the stream; 1 lies
    // inside the first header.
    for (const uint32_t position : {1u, 8u, 16u})
        stream([&](StreamPlan &s) { s.position = position; });
    stream([](StreamPlan &s) { s.bytes.clear(); });
    stream([](StreamPlan &s) { s.bytes.resize(3); });
    // The bytes remain in the plan, but a plan that is not present is described and passed as
    // null.
    stream([](StreamPlan &s) { s.present = false; });
}

// Required and optional arguments missing, names at and past their fields'
// widths, and the file-name fallbacks.
void ArgumentCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    const auto add = [&](auto change) {
        BuilderCase c = Base(Id('a', index++));
        AddEntry(c.streams[0], 9, U16Payload(3));
        change(c);
        cases.push_back(std::move(c));
    };
    add([](BuilderCase &c) { c.shot.reset(); });
    add([](BuilderCase &c) { c.model.reset(); });
    add([](BuilderCase &c) { c.hasProp = false; });
    // Everything optional goes at once, the streams included, which leaves the shot record, the
    // model name and the plain numbers.
    add([](BuilderCase &c) {
        c.exposure.reset(), c.image.reset(), c.movie.reset(), c.fileName.reset();
        for (StreamPlan &s : c.streams)
            s = {};
    });
    // The three bits switch the three names, so all eight combinations occur: 5, for one, gives
    // altFileName and fileName2 without fileName. Each name has a text of its own that shows which
    // was used.
    for (int names = 0; names < 8; ++names) {
        add([&](BuilderCase &c) {
            c.altFileName =
                names & 1 ? std::optional<std::string>(Letters(259, 'a')) : std::nullopt;
            c.fileName = names & 2 ? std::optional<std::string>("first.jpg") : std::nullopt;
            c.fileName2 = names & 4 ? std::optional<std::string>("second.jpg") : std::nullopt;
        });
    }
    // With its closing zero, a name of 259 letters takes 260 bytes; the other two lengths go past
    // that.
    for (const size_t length : {259, 260, 300}) {
        add([&](BuilderCase &c) { c.fileName = Letters(length, 'A'); });
        // The first name is taken away so that the second is the one left to fall back on.
        add([&](BuilderCase &c) { c.fileName.reset(), c.fileName2 = Letters(length, 'a'); });
        add([&](BuilderCase &c) { c.altFileName = Letters(length, 'A'); });
    }
    for (const size_t length : {0, 15, 63, 64, 100})
        add([&](BuilderCase &c) { c.model = Letters(length, 'A'); });
    // Every byte is filled, so the owner's name has no closing zero and ends only with its field.
    add([](BuilderCase &c) { std::memset(c.shot->OwnerName, 'O', sizeof c.shot->OwnerName); });
    add([](BuilderCase &c) { SetText(c.shot->OwnerName, Letters(63, 'a')); });
    // The bytes are an accented letter in UTF-8, one that can never occur in UTF-8, and a control
    // character.
    add([](BuilderCase &c) { SetText(c.shot->OwnerName, "\xc3\xa9\xff\x1b"); });
}

// The model caps and the reported F-number: each model name (in capitals,
// and names that only begin like one) at scaled apertures around the
// caps, with and without an image record; another model against tag 24's
// F-number and tag 26's range.
void ApertureCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    const char *const names[] = {
        "Mirel Zentrovar Kx-40", "MIREL ZENTROVAR KX-40", "Mirel Zentrovar B7 Wide",
        "Mirel Zentrovar B70",   "Mirel Zentrovar R33",   "Mirel Zentrovar R33x",
        "Mirel Zentrovar Kx-4",  "mirel zentrovar b70",   "Zentrovar Kx-40"};
    // Values such as 82.9 and 83.2 lie between whole steps of 1/32, so they show how a fraction
    // next to a cap is treated.
    const float scaled[] = {82.0f, 82.9f, 83.0f, 83.2f, 84.0f, 91.0f, 92.0f, 102.0f, 103.0f};
    for (const char *name : names) {
        for (const float v : scaled) {
            for (int image = 0; image < 2; ++image) {
                BuilderCase c = Base(Id('v', index++));
                c.model = name;
                c.exposure->Av = v / 32;
                if (image == 0)
                    c.image.reset();
                // Each of these cases also reports an F-number of 28, so a model's cap always
                // meets a competing value.
                AddEntry(c.streams[2], 24, kvx::testing::Words({10, 0, 0, 0, 28}));
                c.display = false;
                cases.push_back(std::move(c));
            }
        }
    }
    for (const uint16_t fNumber : {0, 28, 40, 65535}) {
        // The range is absent, then 100 to 200, then the same two numbers the wrong way round.
        for (int range = 0; range < 3; ++range) {
            // The values lie just below, on and above both ends of the range, with 150 well inside
            // it.
            for (const float v : {98.0f, 99.0f, 100.0f, 101.0f, 150.0f, 199.0f, 200.0f, 201.0f}) {
                BuilderCase c = Base(Id('v', index++));
                c.exposure->Av = v / 32;
                AddEntry(c.streams[0], 24, kvx::testing::Words({10, 0, 0, 0, fNumber}));
                if (range == 1)
                    AddEntry(c.streams[1], 26, kvx::testing::Words({100, 200}));
                else if (range == 2)
                    AddEntry(c.streams[1], 26, kvx::testing::Words({200, 100}));
                c.display = false;
                cases.push_back(std::move(c));
            }
        }
    }
}

// Every scaled aperture and time value across both tables and past them,
// one each a case, with compensations in steps of 1/30 (every tenth);
// then the special floats in each of the four.
void ExposureCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // The scaled values are j - 40 and j - 175, so the aperture runs from -1.25 to about 17.47 and
    // the time value from about -5.47 to 13.25. The compensation goes from -10 to just under 10.
    for (int j = 0; j < 600; ++j) {
        BuilderCase c = Base(Id('x', index++));
        c.exposure->Av = static_cast<float>(j - 40) / 32;
        c.exposure->Tv = static_cast<float>(j - 175) / 32;
        c.exposure->ExpComp = static_cast<float>(j - 300) / 30;
        c.exposure->FlashValue = 0.0f;
        c.display = false;
        cases.push_back(std::move(c));
    }
    for (const float value : Floats()) {
        BuilderCase c = Base(Id('x', index++));
        c.exposure->Av = value;
        c.exposure->Tv = value;
        c.exposure->ExpComp = value;
        c.exposure->FlashValue = value;
        AddEntry(c.streams[0], 22, kvx::testing::FloatAt(2, value));
        // The sign is turned so that the value of tag 23 can be told from that of tag 22, except
        // for a NaN.
        AddEntry(c.streams[0], 23, kvx::testing::FloatAt(0, -value));
        // The index has already been raised by then, so the first of these cases, number 600,
        // stores 601 * 7 = 4207.
        AddEntry(c.streams[1], 17, U16Payload(static_cast<uint16_t>(index * 7)));
        c.display = false;
        cases.push_back(std::move(c));
    }
}

// The time rules of an image of kind 2: time1, else time2, -1 the unknown
// date, both 0 leaving the field as it was; other kinds and no image.
void TimeCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    const int32_t times[] = {0, -1, 1009839599, -5};
    // All sixteen pairs occur, so each time stands once beside each other one. With time1 at 0 and
    // time2 at -5, for instance, the answer has to come from time2.
    for (const int32_t time1 : times) {
        for (const int32_t time2 : times) {
            BuilderCase c = Base(Id('d', index++));
            c.image->Kind = 2;
            c.time1 = time1;
            c.time2 = time2;
            cases.push_back(std::move(c));
        }
    }
    // A kind of -1 stands for no image record. time1 is set to -1 in each of the three, so the
    // unknown date would show up if the rule for kind 2 were applied here too.
    for (const int kind : {-1, 1, 3}) {
        BuilderCase c = Base(Id('d', index++));
        if (kind < 0)
            c.image.reset();
        else
            c.image->Kind = static_cast<uint8_t>(kind);
        c.time1 = -1;
        cases.push_back(std::move(c));
    }
}

// The one model without its owner: exactly, and names that differ by
// their blanks or a letter's case, with owners of every length.
void OwnerCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    for (const char *model : {"Zentrovar 620  ", "Zentrovar 620", "Zentrovar 620 ",
                              "Zentrovar 620   ", "zentrovar 620  "}) {
        // Owner 0 is empty, 1 keeps the "Owner" of Base, 2 has 63 letters, and 3 fills the field
        // without a closing zero.
        for (int owner = 0; owner < 4; ++owner) {
            BuilderCase c = Base(Id('w', index++));
            c.model = model;
            if (owner == 0)
                SetText(c.shot->OwnerName, "");
            else if (owner == 2)
                SetText(c.shot->OwnerName, Letters(63, 'a'));
            else if (owner == 3)
                std::memset(c.shot->OwnerName, 'O', sizeof c.shot->OwnerName);
            cases.push_back(std::move(c));
        }
    }
}

// The lens of tag 20 (rounding, wrapping, a divisor of 0) with the focal
// length from tag 8, from tag 4, both, neither or tag 8 with a divisor of
// 0.
void LensCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // The third number divides the first two: 210 and 70 by 10 give 21 and 7, while 1 by 3 leaves
    // a fraction to round and 65535 by 1 the largest result.
    const uint16_t lenses[][3] = {
        {210, 70, 10}, {7000, 21000, 1000}, {65535, 65535, 1}, {1, 1, 3}, {5, 5, 0}};
    for (const auto &lens : lenses) {
        // Case 0 has neither focal length and 3 has both, with numbers far enough apart to show
        // which one was taken.
        for (int focal = 0; focal < 6; ++focal) {
            BuilderCase c = Base(Id('n', index++));
            AddEntry(c.streams[0], 20, kvx::testing::Words({lens[0], lens[1], lens[2]}));
            if (focal == 1 || focal == 3)
                AddEntry(c.streams[1], 8, kvx::testing::Dwords({2163, 100}));
            if (focal == 2 || focal == 3)
                AddEntry(c.streams[2], 4, kvx::testing::Words({0, 173}));
            if (focal == 4)
                AddEntry(c.streams[1], 8, kvx::testing::Dwords({2163, 0}));
            if (focal == 5)
                AddEntry(c.streams[1], 8, kvx::testing::Dwords({0xFFFFFFFF, 1}));
            cases.push_back(std::move(c));
        }
    }
}

// Every image kind against every movie kind, with sizes, numbers and
// frame counts that tell which side each field came from.
void KindCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // Here -1 means that the record is missing, so the 225 pairs include one record alone and
    // neither of them.
    const int kinds[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 128, 255};
    for (const int image : kinds) {
        for (const int movie : kinds) {
            Random random = CaseRandom(Kinds, static_cast<uint32_t>(index));
            BuilderCase c = Base(Id('k', index++));
            if (image < 0)
                c.image.reset();
            else
                c.image->Kind = static_cast<uint8_t>(image);
            if (movie >= 0) {
                MovieRecord record{};
                record.Kind = static_cast<uint8_t>(movie);
                // The size differs from the 640 by 480 that Base gives the image, so a width or
                // height in the answer names its record.
                record.Width = 1920;
                record.Height = 1080;
                record.FrameRate = random.Pick<uint16_t>({0, 1, 15, 30, 65535});
                record.FrameCount = random.Pick<uint16_t>({0, 95, 65535, 29});
                c.movie = record;
            }
            c.time1 = 1009839599;
            // 65536 + 7 and 70000 need more than 16 bits: kept in 16, they would become 7 and
            // 4464.
            c.dirNumber = random.Pick<int32_t>({100, 65536 + 7, -1});
            c.fileNumber = random.Pick<int32_t>({23, 70000, -2});
            cases.push_back(std::move(c));
        }
    }
}

// The flash state against the flash tags, and the self-timer against the
// drive codes.
void FlashCases(std::vector<BuilderCase> &cases) {
    size_t index = 0;
    // Negative zero equals zero in a comparison but has other bits, so it shows whether the flash
    // state is compared by value.
    const float flashes[] = {-1.0f, 0.0f, -0.0f, 1.0f, 0.5f, -2.0f};
    for (const float flash : flashes) {
        for (int tags = 0; tags < 2; ++tags) {
            for (const uint16_t selfTimer : {0, 1}) {
                // A drive of -1 adds no tag 2 entry, which leaves the self-timer field as the only
                // hint.
                for (const int drive : {-1, 0, 1, 2, 3, 4}) {
                    BuilderCase c = Base(Id('h', index++));
                    c.exposure->FlashValue = flash;
                    c.exposure->SelfTimer = selfTimer;
                    if (tags == 1) {
                        AddEntry(c.streams[0], 15, U16Payload(0x13));
                        AddEntry(c.streams[1], 21, U16Payload(0x4084));
                        AddEntry(c.streams[2], 23, kvx::testing::FloatAt(0, -2.0f / 3));
                    }
                    if (drive >= 0)
                        AddEntry(c.streams[3], 2, U16Payload(static_cast<uint16_t>(drive)));
                    cases.push_back(std::move(c));
                }
            }
        }
    }
}

std::optional<std::string> AnyName(Random &random, size_t longest) {
    if (random.OneIn(4))
        return std::nullopt;
    // One draw a statement: the order of a call's arguments is the
    // compiler's, and differs between targets.
    const auto first = static_cast<char>('A' + random.Below(26));
    // The length can be 0, so an empty name occurs as well as a missing one. With a limit of 300
    // the longest has 299 characters.
    return Letters(random.Below(longest), first);
}

BuilderCase AnyCase(uint32_t index) {
    // All draws of a case come from this one generator in a fixed order, so a draw added in the
    // middle changes everything after it in each random case, but in no other family.
    Random random = CaseRandom(Anything, index);
    BuilderCase c;
    c.id = Id('r', index);
    // The shot record and the model are seldom left out, and so is the output record below, which
    // leaves most cases with those three given.
    if (!random.OneIn(40)) {
        ShotRecord shot{};
        shot.ShotTime = random.Pick(ShotTimes());
        shot.SerialNumber = random.Pick(SignedDwords());
        FillText(shot.OwnerName, sizeof shot.OwnerName, random);
        c.shot = shot;
    }
    if (!random.OneIn(4)) {
        ExposureRecord exposure{};
        exposure.Av = random.Pick(Floats());
        exposure.Tv = random.Pick(Floats());
        exposure.ExpComp = random.Pick(Floats());
        exposure.FlashValue = random.Pick<float>({-1.0f, 0.0f, 1.0f, 0.5f});
        exposure.SelfTimer = random.Pick<uint16_t>({0, 0, 1, 0xFFFF});
        exposure.MacroFlag = random.Pick<uint8_t>({0, 1, 2, 254, 255});
        exposure.Reserved19 = random.U8();
        c.exposure = exposure;
    }
    if (!random.OneIn(40))
        c.model = random.Pick<const char *>({"", "Model", "Zentrovar 620  ", "Zentrovar 620",
                                             "Mirel Zentrovar Kx-40", "Mirel Zentrovar R33",
                                             "Mirel Zentrovar B70", "Vyr N18"});
    const auto fill = [&](auto &bytes) {
        // The reserved bytes get random content, so the answers would show if any of them found
        // its way into the result.
        for (uint8_t &b : bytes)
            b = random.U8();
    };
    if (!random.OneIn(4)) {
        ImageRecord image{};
        fill(image.Reserved0);
        fill(image.Reserved33);
        image.Kind = random.Pick<uint8_t>({0, 1, 2, 3, 5, 10, 255});
        image.Width = random.Pick(Words());
        image.Height = random.Pick(Words());
        c.image = image;
    }
    if (random.OneIn(3)) {
        MovieRecord movie{};
        fill(movie.Reserved0);
        fill(movie.Reserved33);
        fill(movie.Reserved40);
        movie.Kind = random.Pick<uint8_t>({0, 1, 10, 255});
        movie.Width = random.Pick(Words());
        movie.Height = random.Pick(Words());
        movie.FrameRate = random.OneIn(2) ? random.Pick<uint16_t>({0, 15, 30}) : random.U16();
        movie.FrameCount = random.U16();
        c.movie = movie;
    }
    uint16_t used[4][12];
    // A skipped stream keeps a count of 0, which stops the next one from picking a tag out of its
    // unset row of `used`.
    size_t counts[4] = {};
    for (unsigned s = 0; s < 4; ++s) {
        StreamPlan &stream = c.streams[s];
        if (random.OneIn(4))
            continue;
        stream.present = true;
        const uint32_t entries = random.Below(11);
        for (uint32_t e = 0; e < entries; ++e) {
            uint16_t tag;
            // The tests are tried in turn: an unread tag, a repeat in this source, one shared with
            // the source before, and otherwise any planned tag. Repeats and shared tags are what
            // bring the search order into play.
            if (random.OneIn(7))
                tag = random.Pick(std::span<const uint16_t>(OtherTags));
            else if (random.OneIn(6) && counts[s] > 0)
                tag = used[s][random.Below(counts[s])]; // again in this source
            else if (random.OneIn(5) && s > 0 && counts[s - 1] > 0)
                tag = used[s - 1][random.Below(counts[s - 1])]; // as another source
            else
                tag = TagPlans[random.Below(std::size(TagPlans))].tag;
            AddEntry(stream, tag, random);
            // At most ten entries are drawn, so the twelve places suffice; the check keeps the
            // array in bounds if that number grows.
            if (counts[s] < std::size(used[s]))
                used[s][counts[s]++] = tag;
        }
        if (random.OneIn(12)) { // runs past the end, then entries no one sees
            // Two bytes follow a claimed length of at least 9, so even the smallest reaches past
            // the header of the entry added next.
            const uint32_t length = random.Pick<uint32_t>({9, 100, 0xFFFFFFFF});
            AppendEntry(stream.bytes, TagPlans[random.Below(std::size(TagPlans))].tag, length,
                        Bytes{1, 2});
            AddEntry(stream, 9, random);
        } else if (random.OneIn(12)) {
            // Between one and five bytes, fewer than a header needs, trail after the last entry.
            for (uint32_t b = random.Below(5) + 1; b > 0; --b)
                stream.bytes.push_back(random.U8());
        }
        if (random.OneIn(25))
            stream.failAt = static_cast<int>(random.Below(steps::Count));
        else if (random.OneIn(25))
            stream.deliverAtMost = random.Below(static_cast<uint32_t>(stream.bytes.size()) + 1);
    }
    c.altFileName = AnyName(random, 300);
    c.fileName = AnyName(random, 300);
    c.fileName2 = AnyName(random, 300);
    c.time1 = random.OneIn(2) ? 0 : random.Pick(ShotTimes());
    c.time2 = random.OneIn(2) ? 0 : random.Pick(ShotTimes());
    c.imageFileSize = random.Pick(Dwords());
    c.movieFileSize = random.Pick(Dwords());
    c.dirNumber = random.Pick(SignedDwords());
    c.fileNumber = random.Pick(SignedDwords());
    c.hasProp = !random.OneIn(60);
    return c;
}

} // namespace

std::vector<BuilderCase> BuilderCases() {
    // Each family counts its own index and uses its own letter, so cases added at the end of one
    // leave the ids and random numbers of the others as they were.
    std::vector<BuilderCase> cases;
    TagCases(cases);
    LensInfoCases(cases);
    ModeCases(cases);
    OrderCases(cases);
    FailureCases(cases);
    ArgumentCases(cases);
    ApertureCases(cases);
    ExposureCases(cases);
    TimeCases(cases);
    OwnerCases(cases);
    LensCases(cases);
    KindCases(cases);
    FlashCases(cases);
    for (uint32_t i = 0; i < 600; ++i)
        cases.push_back(AnyCase(i));
    return cases;
}

} // namespace golden
