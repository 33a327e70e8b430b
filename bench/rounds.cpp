/*
 * Defines the work that the benchmark programs time: rounds that use the library as an application
 * would, and floors that do a smaller part of the same work without it. The Fixture sets the
 * sample records once and captures the texts the getters return, which the display floors then
 * only copy. The build floors instead drive the same streams through the same callbacks as the
 * build. Rounds gives each piece of work a name, and Goals pairs those names into ratios. The
 * plain getters read what the last setter call stored, so a setter must run before them.
 */
#include "rounds.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <algorithm>
#include <cstring>

namespace kvx::bench {

namespace {

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// Keeps the compiler from dropping stores into memory nobody reads.
inline void ClobberMemory() { asm volatile("" : : : "memory"); }

// Getters in the order an application calls them, until the terminator.
int32_t ReadAllRows(Getter name, Getter value, Getter unit, Columns &out) {
    int32_t total = 0;
    // The value getter alone decides the end, by a negative result. Name and unit are still called
    // for that last row and their results counted, so ten rows shown cost 33 calls.
    for (int32_t row = 0;; ++row) {
        total += name(row, out.name, BufferSize);
        const int32_t v = value(row, out.value, BufferSize);
        total += unit(row, out.unit, BufferSize);
        if (v < 0)
            return total;
        total += v;
    }
}

// Records one text and one destination for each getter call ReadAllRows would make, the
// terminating row included, so that the floor makes as many copies as the round makes calls. The
// record must have been set before. The targets are pointers into `out`, which has to outlive the
// plan and stay in place.
CopyPlan PlanCopies(Getter name, Getter value, Getter unit, Columns &out) {
    CopyPlan plan;
    char *const columns[3] = {out.name, out.value, out.unit};
    for (int32_t row = 0;; ++row) {
        const Getter getters[3] = {name, value, unit};
        int32_t results[3];
        for (int c = 0; c < 3; ++c) {
            char text[BufferSize] = {};
            results[c] = getters[c](row, text, BufferSize);
            // A zero or negative result is kept as an empty text, so the call still has its copy
            // in the floor.
            const size_t length = results[c] > 0 ? std::strlen(text) : 0;
            std::vector<char> &copy = plan.texts.emplace_back(text, text + length);
            // CopyText looks for this terminator; the range copied above leaves it out.
            copy.push_back(0);
            plan.targets.push_back(columns[c]);
        }
        if (results[1] < 0)
            return plan;
    }
}

// One call of a display floor: what a getter must do at least.
[[gnu::noinline]] int32_t CopyText(const char *source, char *text, int32_t size) {
    // One byte is held back for the terminator, so a longer text is cut: with size 8, at most 7
    // characters are copied. The size must be at least 1.
    const size_t length = strnlen(source, static_cast<size_t>(size) - 1);
    std::memcpy(text, source, length);
    text[length] = 0;
    return static_cast<int32_t>(length);
}

int32_t CopyRound(const CopyPlan &plan) {
    int32_t total = 0;
    for (size_t i = 0; i < plan.texts.size(); ++i)
        total += CopyText(plan.texts[i].data(), plan.targets[i], BufferSize);
    return total;
}

// Little-endian and byte by byte, so the address needs no alignment: 34 12 in memory reads as
// 0x1234. Read32 puts the low half first in the same way.
uint32_t Read16(const uint8_t *at) { return at[0] | uint32_t{at[1]} << 8; }
uint32_t Read32(const uint8_t *at) { return Read16(at) | Read16(at + 2) << 16; }

// Two bytes of tag, then four of payload length.
constexpr uint32_t EntryHeaderSize = 6;

// One pass over a block's entries, which any reader must make to know that
// a tag is absent: the tag and length of each, nothing looked up. An entry
// running past the block ends it, as for the builder.
uint32_t WalkEntries(const uint8_t *at, uint32_t length, uint32_t &count) {
    const uint8_t *const end = at + length;
    uint32_t tags = 0;
    while (static_cast<size_t>(end - at) >= EntryHeaderSize) {
        const uint32_t size = Read32(at + 2);
        // Compares with what is left after the header instead of adding to `size`, which could
        // overflow. The loop condition ensures the subtraction does not wrap. With 10 bytes left,
        // a length of 4 fits exactly and 5 ends the walk.
        if (size > static_cast<size_t>(end - at) - EntryHeaderSize)
            break;
        tags += Read16(at);
        ++count;
        at += EntryHeaderSize + size;
    }
    return tags;
}

// The stream protocol alone: the seven calls, the copy of the bytes and
// the record written. With `walk`, one pass over the entries as well.
int32_t StreamFloor(StreamPicture &picture, ImageProp &out, bool walk) {
    picture.Rewind();
    int32_t total = 0;
    for (size_t i = 0; i < 4; ++i) {
        const PropSource &s = picture.sources[i];
        int32_t error = 0;
        s.Open(s.Context, 1, &error);
        // The size is found as the position at the end of the stream, after which the starting
        // position is restored for the read.
        const uint32_t at = s.Tell(s.Context, &error);
        s.Seek(s.Context, KVX_SEEK_END, 0, &error);
        uint32_t size = s.Tell(s.Context, &error);
        s.Seek(s.Context, KVX_SEEK_SET, static_cast<int32_t>(at), &error);
        std::vector<uint8_t> &copy = picture.copies[i];
        // Keeps the read within the copy, which the StreamPicture constructor made as large as the
        // block.
        size = std::min<uint32_t>(size, static_cast<uint32_t>(copy.size()));
        s.Read(s.Context, copy.data(), &size, &error);
        s.Close(s.Context, &error);
        total += static_cast<int32_t>(size);
        if (walk) {
            uint32_t count = 0;
            total += static_cast<int32_t>(WalkEntries(copy.data(), size, count));
        }
    }
    // The fill byte depends on the sizes and, with `walk`, on the tags, which ties the record
    // written to the work before it.
    std::memset(&out, static_cast<int>(total & 0x7F), sizeof out);
    ClobberMemory();
    return total;
}

// Tags the library never reads.
constexpr uint16_t FillerTag = 0x600;

int32_t ReadSessionRows(KvxSession *session, int32_t table, KvxRow *rows) {
    // `rows` must have room for MaxRows entries. A negative count skips the loop and gives 0.
    const int32_t count = KvxSessionGetRows(session, table, rows, MaxRows);
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i)
        total += rows[i].NameLength + rows[i].ValueLength + rows[i].UnitLength;
    return total;
}

// A named date locale costs the platform's locale object; a system
// without this one times the failed open.
int32_t OpenAndClose(const char *dateLocale) {
    KvxSessionOptions options{};
    options.Size = sizeof options;
    options.DateLocale = dateLocale;
    KvxSession *session = nullptr;
    const int32_t result = KvxOpenSession(&options, &session);
    KvxCloseSession(session);
    return result;
}

} // namespace

// Takes its own copy because nth_element reorders the values, which must not be empty. An even
// number gives the upper of the two middle ones: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Only differences between two calls mean anything, as the clock's starting point is arbitrary.
double Seconds() {
#ifdef _WIN32
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

// The caller owns the session and has to close it with KvxCloseSession.
KvxSession *OpenClassicSession() {
    KvxSessionOptions options{};
    options.Size = sizeof options;
    options.Encoding = KVX_ENCODING_SYSTEM;
    KvxSession *session = nullptr;
    KvxOpenSession(&options, &session);
    return session;
}

int32_t SessionShootingRound(KvxSession *session, const ShootingPrm &record, KvxRow *rows) {
    KvxSessionSetShootingPrm(session, &record);
    return ReadSessionRows(session, KVX_TABLE_SHOOTING, rows);
}

int32_t SessionImageRound(KvxSession *session, const ImageProp &record, KvxRow *rows) {
    KvxSessionSetImageProp(session, &record);
    return ReadSessionRows(session, KVX_TABLE_IMAGE, rows);
}

// Fills each of the four blocks up to `entries` entries; a block that already has that many is
// left as it is.
StreamPicture::StreamPicture(int entries) {
    for (size_t i = 0; i < 4; ++i) {
        testing::Bytes &block = blocks[i];
        uint32_t count = 0;
        WalkEntries(block.data(), static_cast<uint32_t>(block.size()), count);
        for (int k = static_cast<int>(count); k < entries; ++k) {
            // Payloads vary from 4 to 32 bytes: k = 5 gives 4 + 35 % 29 = 10. The tags repeat
            // after 256 entries.
            const testing::Bytes payload(static_cast<size_t>(4 + (k * 7) % 29),
                                         static_cast<uint8_t>(k));
            testing::AppendEntry(block, static_cast<uint16_t>(FillerTag + k % 0x100), payload);
        }
        // Taken only after the filling, since appending may move the block's bytes.
        streams[i].data = block.data();
        streams[i].size = static_cast<uint32_t>(block.size());
        copies[i].resize(block.size());
        totalBytes += static_cast<uint32_t>(block.size());
    }
}

Fixture::Fixture() {
    // Has to come before PlanCopies, which captures whatever the getters return at that moment.
    KvxSetShootingPrm(&shooting);
    shootingCopies = PlanCopies(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal,
                                KvxGetStrShootingPrmUnit, columns);
    KvxSetImageProp(&image);
    imageCopies =
        PlanCopies(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit, columns);
}

Fixture &TheFixture() {
    // Built at the first call, so callers fetch it before they start their clock.
    static Fixture fixture;
    return fixture;
}

int32_t BuildRound(StreamPicture &picture, ImageProp &out) {
    // StreamFloor starts with the same call, so it weighs on both sides of the ratio.
    picture.Rewind();
    return picture.Make(out);
}

int32_t WalkingFloor(StreamPicture &picture, ImageProp &out) {
    return StreamFloor(picture, out, true);
}

// Goals refers to these entries by name, and the programs find no time for a name that differs.
const std::array<Round, 14> Rounds{{
    {"shooting",
     [](Fixture &f) {
         // Set anew in every run, so the setter's cost is part of the round, while the floor has
         // only the copies.
         KvxSetShootingPrm(&f.shooting);
         return ReadAllRows(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit,
                            f.columns);
     }},
    {"shooting-floor", [](Fixture &f) { return CopyRound(f.shootingCopies); }},
    {"image",
     [](Fixture &f) {
         KvxSetImageProp(&f.image);
         return ReadAllRows(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit,
                            f.columns);
     }},
    {"image-floor", [](Fixture &f) { return CopyRound(f.imageCopies); }},
    {"build", [](Fixture &f) { return BuildRound(f.sample, f.built); }},
    {"build-floor", [](Fixture &f) { return StreamFloor(f.sample, f.built, false); }},
    {"build-walk", [](Fixture &f) { return StreamFloor(f.sample, f.built, true); }},
    {"build-1000", [](Fixture &f) { return BuildRound(f.large, f.built); }},
    {"build-1000-floor", [](Fixture &f) { return StreamFloor(f.large, f.built, false); }},
    {"build-1000-walk", [](Fixture &f) { return StreamFloor(f.large, f.built, true); }},
    {"session-shooting",
     [](Fixture &f) { return SessionShootingRound(f.session, f.shooting, f.rows); }},
    {"session-image", [](Fixture &f) { return SessionImageRound(f.session, f.image, f.rows); }},
    {"open-close", [](Fixture &) { return OpenAndClose(nullptr); }},
    {"open-close-named", [](Fixture &) { return OpenAndClose("it_IT"); }},
}};

// Label, round, floor and the highest ratio allowed; a limit of 0 prints the ratio without a
// verdict. A round of 300 ns over a floor of 120 ns is 2.5 and misses 2.0. The session rounds are
// held against the plain rounds instead of a floor, and 1.0 asks them to be no slower.
const std::array<Goal, 8> Goals{{
    {"shooting", "shooting", "shooting-floor", 2.0},
    {"image", "image", "image-floor", 2.0},
    {"build / copy", "build", "build-floor", 0.0},
    {"build / walk", "build", "build-walk", 2.0},
    {"build-1000 / copy", "build-1000", "build-1000-floor", 0.0},
    {"build-1000 / walk", "build-1000", "build-1000-walk", 2.0},
    {"session shooting", "session-shooting", "shooting", 1.0},
    {"session image", "session-image", "image", 1.0},
}};

} // namespace kvx::bench
