// Cost per picture of the rounds an application makes, each beside the
// floors of the same work (bench/rounds.h), with Google Benchmark; prints
// every round's time and its ratio to its floors. The build-entries rounds
// time the build on larger streams, per entry, with the page faults each
// call takes.
//
//   kvpropst_bench [--trim-threshold BYTES] [benchmark flags]
//   kvpropst_bench --profile ROUND COUNT   (for callgrind, no timing)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rounds.h"

namespace {

using kvx::bench::Fixture;
using kvx::bench::Round;
using kvx::bench::StreamPicture;
using kvx::bench::TheFixture;

void RunRound(benchmark::State &state, const Round *round) {
    Fixture &f = TheFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(round->run(f));
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The build on streams of state.range(0) entries each: time per entry and
// page faults per call, which show glibc giving the freed blocks back.
void BuildEntries(benchmark::State &state) {
    static std::map<int64_t, std::unique_ptr<StreamPicture>> pictures;
    auto &picture = pictures[state.range(0)];
    if (!picture)
        picture = std::make_unique<StreamPicture>(static_cast<int>(state.range(0)));
    ImageProp out{};
    const long faults = MinorFaults();
    for (auto _ : state)
        benchmark::DoNotOptimize(kvx::bench::BuildRound(*picture, out));
    const double calls = static_cast<double>(state.iterations());
    state.counters["faults/call"] = static_cast<double>(MinorFaults() - faults) / calls;
    state.counters["KiB"] = picture->totalBytes / 1024.0;
    state.counters["ns/entry"] =
        benchmark::Counter(calls * 4.0 * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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

    double Time(std::string_view name) const {
        const std::string key(name);
        if (const auto m = median_.find(key); m != median_.end())
            return m->second;
        const auto f = fastest_.find(key);
        return f != fastest_.end() ? f->second : 0.0;
    }

    void PrintRatios() const {
        std::printf("\n%-18s %12s %12s %8s %6s\n", "round / floor", "round ns", "floor ns", "ratio",
                    "goal");
        for (const kvx::bench::Goal &g : kvx::bench::Goals) {
            const double round = Time(g.round);
            const double floor = Time(g.floor);
            if (round == 0.0 || floor == 0.0)
                continue;
            const double ratio = round / floor;
            std::printf("%-18.*s %12.1f %12.1f %8.2f", static_cast<int>(g.label.size()),
                        g.label.data(), round, floor, ratio);
            if (g.limit > 0)
                std::printf(" %5.0fx %s", g.limit, ratio <= g.limit ? "met" : "MISSED");
            std::printf("\n");
        }
    }

  private:
    std::map<std::string, double> median_;
    std::map<std::string, double> fastest_;
};

// Runs one round COUNT times without timing, for instruction counts.
int Profile(std::string_view name, long count) {
    for (const Round &round : kvx::bench::Rounds) {
        if (round.name != name)
            continue;
        Fixture &f = TheFixture();
        int64_t sink = 0;
        for (long i = 0; i < count; ++i)
            sink += round.run(f);
        std::printf("%s x %ld: %lld\n", std::string(name).c_str(), count,
                    static_cast<long long>(sink));
        return 0;
    }
    std::fprintf(stderr, "unknown round %s\n", std::string(name).c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--profile")
        return Profile(argv[2], std::strtol(argv[3], nullptr, 10));
    if (argc >= 3 && std::string_view(argv[1]) == "--trim-threshold") {
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::strtol(argv[2], nullptr, 10)));
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    for (const Round &round : kvx::bench::Rounds)
        benchmark::RegisterBenchmark(std::string(round.name).c_str(), RunRound, &round);
    benchmark::RegisterBenchmark("build-entries", BuildEntries)
        ->Arg(1000)
        ->Arg(1500)
        ->Arg(2000)
        ->Arg(4000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
