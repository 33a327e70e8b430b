// Cost per picture of the three rounds an application makes, each beside
// the floor of the same work: the copies or stream calls that no
// implementation can avoid. Prints every round's time and its ratio to its
// floor.
//
//   kvpropst_bench [benchmark flags]
//   kvpropst_bench --profile ROUND COUNT   (ROUND: shooting, shooting-floor,
//       image, image-floor, build, build-floor; for callgrind, no timing)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/sample_picture.h"
#include "kvpropst.h"

namespace {

using kvx::testing::MemoryStream;
using kvx::testing::SamplePicture;

// What an application passes: one buffer per column, a common size.
constexpr int32_t BufferSize = 128;

struct Columns {
    char name[BufferSize];
    char value[BufferSize];
    char unit[BufferSize];
};

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// Getters in the order an application calls them, until the terminator.
int32_t ReadAllRows(Getter name, Getter value, Getter unit, Columns &out) {
    int32_t total = 0;
    for (int32_t row = 0;; ++row) {
        total += name(row, out.name, BufferSize);
        const int32_t v = value(row, out.value, BufferSize);
        total += unit(row, out.unit, BufferSize);
        if (v < 0)
            return total;
        total += v;
    }
}

int32_t ShootingRound(const ShootingPrm &record, Columns &out) {
    KvxSetShootingPrm(&record);
    return ReadAllRows(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit,
                       out);
}

int32_t ImageRound(const ImageProp &record, Columns &out) {
    KvxSetImageProp(&record);
    return ReadAllRows(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit, out);
}

// The texts one round hands out, in call order, and where each went.
struct HandedOut {
    std::vector<std::string> texts;
    std::vector<int> column; // 0 name, 1 value, 2 unit
};

HandedOut Record(Getter name, Getter value, Getter unit) {
    HandedOut h;
    for (int32_t row = 0;; ++row) {
        const Getter getters[3] = {name, value, unit};
        int32_t results[3];
        for (int c = 0; c < 3; ++c) {
            char text[BufferSize] = {};
            results[c] = getters[c](row, text, BufferSize);
            h.texts.emplace_back(results[c] > 0 ? text : "");
            h.column.push_back(c);
        }
        if (results[1] < 0)
            return h;
    }
}

// One call of the floor: what a getter must do at least.
[[gnu::noinline]] int32_t CopyText(const char *source, char *text, int32_t size) {
    const size_t length = strnlen(source, static_cast<size_t>(size) - 1);
    std::memcpy(text, source, length);
    text[length] = 0;
    return static_cast<int32_t>(length);
}

struct FloorTexts {
    std::vector<const char *> texts;
    std::vector<char *> targets;
};

FloorTexts FloorFor(const HandedOut &h, Columns &out) {
    FloorTexts f;
    char *const columns[3] = {out.name, out.value, out.unit};
    for (size_t i = 0; i < h.texts.size(); ++i) {
        f.texts.push_back(h.texts[i].c_str());
        f.targets.push_back(columns[h.column[i]]);
    }
    return f;
}

int32_t CopyRound(const FloorTexts &f) {
    int32_t total = 0;
    for (size_t i = 0; i < f.texts.size(); ++i)
        total += CopyText(f.texts[i], f.targets[i], BufferSize);
    return total;
}

// The stream protocol alone: the seven calls and the copy of the bytes.
uint8_t gStreamCopy[4][4096];

int32_t StreamFloor(SamplePicture &picture, ImageProp &out) {
    int32_t total = 0;
    for (size_t i = 0; i < 4; ++i) {
        const PropSource &s = picture.sources[i];
        int32_t error = 0;
        s.Open(s.Context, 1, &error);
        const uint32_t at = s.Tell(s.Context, &error);
        s.Seek(s.Context, KVX_SEEK_END, 0, &error);
        uint32_t size = s.Tell(s.Context, &error);
        s.Seek(s.Context, KVX_SEEK_SET, static_cast<int32_t>(at), &error);
        size = std::min<uint32_t>(size, sizeof gStreamCopy[i]);
        s.Read(s.Context, gStreamCopy[i], &size, &error);
        s.Close(s.Context, &error);
        total += static_cast<int32_t>(size);
    }
    std::memset(&out, static_cast<int>(total & 0x7F), sizeof out);
    benchmark::ClobberMemory();
    return total;
}

int32_t BuildRound(SamplePicture &picture, ImageProp &out) { return picture.Make(out); }

struct Fixture {
    ShootingPrm shooting = kvx::testing::SampleShootingPrm();
    ImageProp image = kvx::testing::SampleImageProp();
    SamplePicture picture;
    ImageProp built{};
    Columns columns{};
    FloorTexts shootingFloor;
    FloorTexts imageFloor;

    Fixture() {
        KvxSetShootingPrm(&shooting);
        shootingFloor = FloorFor(
            Record(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit),
            columns);
        KvxSetImageProp(&image);
        imageFloor = FloorFor(
            Record(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit), columns);
    }
};

Fixture &TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_ShootingRound(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ShootingRound(f.shooting, f.columns));
}
void BM_ShootingFloor(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyRound(f.shootingFloor));
}
void BM_ImageRound(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageRound(f.image, f.columns));
}
void BM_ImageFloor(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyRound(f.imageFloor));
}
void BM_BuildRound(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state) {
        f.picture.Rewind();
        benchmark::DoNotOptimize(BuildRound(f.picture, f.built));
    }
}
void BM_BuildFloor(benchmark::State &state) {
    Fixture &f = TheFixture();
    for (auto _ : state) {
        f.picture.Rewind();
        benchmark::DoNotOptimize(StreamFloor(f.picture, f.built));
    }
}

BENCHMARK(BM_ShootingRound);
BENCHMARK(BM_ShootingFloor);
BENCHMARK(BM_ImageRound);
BENCHMARK(BM_ImageFloor);
BENCHMARK(BM_BuildRound);
BENCHMARK(BM_BuildFloor);

// Keeps every benchmark's median over repetitions, or without repetitions
// its fastest run, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const double ns = run.GetAdjustedCPUTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    median_[name] = ns;
            } else if (run.iterations > 0) {
                auto [it, fresh] = fastest_.try_emplace(name, ns);
                if (!fresh)
                    it->second = std::min(it->second, ns);
            }
        }
    }

    double Time(const std::string &name) const {
        if (const auto m = median_.find(name); m != median_.end())
            return m->second;
        const auto f = fastest_.find(name);
        return f != fastest_.end() ? f->second : 0.0;
    }

    void PrintRatios() const {
        struct Goal {
            const char *label, *round, *floor;
            double limit;
        };
        constexpr Goal goals[] = {
            {"shooting round", "BM_ShootingRound", "BM_ShootingFloor", 2.0},
            {"image round", "BM_ImageRound", "BM_ImageFloor", 2.0},
            {"build", "BM_BuildRound", "BM_BuildFloor", 3.0},
        };
        std::printf("\n%-16s %12s %12s %8s %6s\n", "round", "round ns", "floor ns", "ratio",
                    "goal");
        for (const Goal &g : goals) {
            const double round = Time(g.round);
            const double floor = Time(g.floor);
            if (round == 0.0 || floor == 0.0)
                continue;
            const double ratio = round / floor;
            std::printf("%-16s %12.1f %12.1f %8.2f %5.0fx %s\n", g.label, round, floor, ratio,
                        g.limit, ratio <= g.limit ? "met" : "MISSED");
        }
    }

  private:
    std::map<std::string, double> median_;
    std::map<std::string, double> fastest_;
};

// Runs one round COUNT times without timing, for instruction counts.
int Profile(std::string_view round, long count) {
    Fixture &f = TheFixture();
    int64_t sink = 0;
    for (long i = 0; i < count; ++i) {
        if (round == "shooting")
            sink += ShootingRound(f.shooting, f.columns);
        else if (round == "shooting-floor")
            sink += CopyRound(f.shootingFloor);
        else if (round == "image")
            sink += ImageRound(f.image, f.columns);
        else if (round == "image-floor")
            sink += CopyRound(f.imageFloor);
        else if (round == "build") {
            f.picture.Rewind();
            sink += BuildRound(f.picture, f.built);
        } else if (round == "build-floor") {
            f.picture.Rewind();
            sink += StreamFloor(f.picture, f.built);
        } else {
            std::fprintf(stderr, "unknown round %.*s\n", static_cast<int>(round.size()),
                         round.data());
            return 2;
        }
    }
    std::printf("%s x %ld: %lld\n", std::string(round).c_str(), count,
                static_cast<long long>(sink));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--profile")
        return Profile(argv[2], std::strtol(argv[3], nullptr, 10));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
