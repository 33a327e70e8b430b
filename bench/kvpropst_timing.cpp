// The rounds and floors of bench/rounds.h timed by a plain loop, for the
// platforms without Google Benchmark (the Windows DLL under Wine) and for
// the native build beside it: every round in turn, in batches of about
// 2 ms, 21 times; the median batch per round.
//
//   kvpropst_timing          one line per round (name, ns), then the ratios
#include <cstdio>
#include <string>
#include <vector>

#include "rounds.h"

namespace {

using kvx::bench::Fixture;
using kvx::bench::Median;
using kvx::bench::Round;
using kvx::bench::Seconds;

volatile int64_t gSink;

// Nanoseconds per run of `round` over a batch of `count` runs.
double TimeBatch(const Round &round, Fixture &f, long count) {
    int64_t sink = 0;
    const double start = Seconds();
    for (long i = 0; i < count; ++i)
        sink += round.run(f);
    const double elapsed = Seconds() - start;
    gSink = sink;
    return elapsed * 1e9 / static_cast<double>(count);
}

constexpr double BatchSeconds = 0.002;
constexpr int Repetitions = 21;

long BatchCount(const Round &round, Fixture &f) {
    long count = 1;
    while (TimeBatch(round, f, count) * 1e-9 * static_cast<double>(count) < BatchSeconds)
        count *= 2;
    return count;
}

} // namespace

int main() {
    Fixture &f = kvx::bench::TheFixture();
    const auto &rounds = kvx::bench::Rounds;
    std::vector<long> counts;
    for (const Round &round : rounds)
        counts.push_back(BatchCount(round, f));
    std::vector<std::vector<double>> times(rounds.size());
    for (int r = 0; r < Repetitions; ++r) {
        for (size_t i = 0; i < rounds.size(); ++i)
            times[i].push_back(TimeBatch(rounds[i], f, counts[i]));
    }
    std::vector<double> medians;
    for (size_t i = 0; i < rounds.size(); ++i) {
        medians.push_back(Median(times[i]));
        std::printf("%-18s %12.1f\n", std::string(rounds[i].name).c_str(), medians.back());
    }
    const auto median = [&](std::string_view name) {
        for (size_t i = 0; i < rounds.size(); ++i) {
            if (rounds[i].name == name)
                return medians[i];
        }
        return 0.0;
    };
    std::printf("\n%-18s %8s %6s\n", "round / floor", "ratio", "goal");
    for (const kvx::bench::Goal &g : kvx::bench::Goals) {
        const double ratio = median(g.round) / median(g.floor);
        std::printf("%-18s %8.2f", std::string(g.label).c_str(), ratio);
        if (g.limit > 0)
            std::printf(" %5.0fx %s", g.limit, ratio <= g.limit ? "met" : "MISSED");
        std::printf("\n");
    }
    return 0;
}
