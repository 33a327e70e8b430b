// The rounds an application makes per picture, each beside the floors of
// the same work: the copies, stream calls and entry walk that no
// implementation can avoid. Shared by the Google Benchmark program and by
// the plain timing loop that also runs on Windows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kvpropst.h"
#include "support/sample_picture.h"

namespace kvx::bench {

// What an application passes: one buffer per column, a common size.
inline constexpr int32_t BufferSize = 128;

struct Columns {
    char name[BufferSize];
    char value[BufferSize];
    char unit[BufferSize];
};

// The texts one display round hands out, in call order, and the buffer
// each went to: what the round's floor copies.
struct CopyPlan {
    std::vector<std::vector<char>> texts;
    std::vector<char *> targets;
};

// The sample picture with filler entries after its own, so that every
// stream holds `entries` entries (30 or more).
struct StreamPicture : testing::SamplePicture {
    explicit StreamPicture(int entries = 30);
    // Where the floors copy the streams' bytes, one buffer per stream.
    std::array<std::vector<uint8_t>, 4> copies;
    uint32_t totalBytes = 0;
};

// A monotonic clock, in seconds (QueryPerformanceCounter on Windows,
// CLOCK_MONOTONIC elsewhere).
double Seconds();

// The middle of the values (of an even count, the upper of the two).
double Median(std::vector<double> values);

// A session that gives the nine functions' texts: the build's language,
// the system's encoding, the user's formats.
KvxSession *OpenClassicSession();

inline constexpr int32_t MaxRows = 64;

struct Fixture {
    ShootingPrm shooting = testing::SampleShootingPrm();
    ImageProp image = testing::SampleImageProp();
    StreamPicture sample{30};
    StreamPicture large{1000};
    ImageProp built{};
    Columns columns{};
    CopyPlan shootingCopies;
    CopyPlan imageCopies;
    KvxSession *session = OpenClassicSession();
    KvxRow rows[MaxRows]{};

    Fixture();
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;
    ~Fixture() { KvxCloseSession(session); }
};

Fixture &TheFixture();

// One round, as the benchmark programs run it; the result keeps the work
// from being optimised away.
struct Round {
    std::string_view name;
    int32_t (*run)(Fixture &);
};

// Rounds and floors: shooting, image, build (sample streams) and
// build-1000 (streams of 1000 entries); a floor is ROUND-floor, the walking
// floor of a build ROUND-walk. session-shooting and session-image are the
// same display rounds through a session (Set, then every row's three texts
// by KvxSessionGetRows), held against the first two; open-close and
// open-close-named open and close a session, with the user's date formats
// and with a named date locale's.
extern const std::array<Round, 14> Rounds;

// A session's display round: Set, then every row by KvxSessionGetRows;
// the lengths of all texts.
int32_t SessionShootingRound(KvxSession *session, const ShootingPrm &record, KvxRow *rows);
int32_t SessionImageRound(KvxSession *session, const ImageProp &record, KvxRow *rows);

// The build on a picture whose streams hold `entries` entries each.
int32_t BuildRound(StreamPicture &picture, ImageProp &out);
int32_t WalkingFloor(StreamPicture &picture, ImageProp &out);

// A round and the floor it is held against, with the goal for their ratio.
struct Goal {
    std::string_view label, round, floor;
    double limit; // 0: reported, no goal
};
extern const std::array<Goal, 8> Goals;

} // namespace kvx::bench
