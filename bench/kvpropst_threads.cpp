// How the rounds scale over threads: T threads, each with a session (or a
// picture) of its own, run one round as often as they can for a while;
// rounds per second of all threads together against T times one thread's
// (the first count given, 1 by default).
// The local-time conversion alone, and the image round on a record without
// a date, show what the date costs the image round.
//
//   kvpropst_threads [THREADS...]   default 1 2 4 8; median of 7 runs each
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rounds.h"

namespace {

using kvx::bench::MaxRows;
using kvx::bench::Seconds;

// What one thread works on; a cache line and more apart from the others'.
struct alignas(128) Worker {
    KvxSession *session = kvx::bench::OpenClassicSession();
    ShootingPrm shooting = kvx::testing::SampleShootingPrm();
    ImageProp image = kvx::testing::SampleImageProp();
    ImageProp undated = [] {
        ImageProp record = kvx::testing::SampleImageProp();
        record.ShotTime = -1;
        return record;
    }();
    kvx::bench::StreamPicture picture{30};
    ImageProp built{};
    KvxRow rows[MaxRows]{};
    time_t time = 1719842400;
    int64_t rounds = 0;
    int64_t sink = 0;

    Worker() = default;
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    ~Worker() { KvxCloseSession(session); }
};

struct ThreadRound {
    const char *name;
    int32_t (*run)(Worker &);
};

int32_t LocalTime(Worker &w) {
    std::tm local{};
    w.time += 61; // consecutive times, as a browser's pictures
#ifdef _WIN32
    localtime_s(&local, &w.time);
#else
    localtime_r(&w.time, &local);
#endif
    return local.tm_min;
}

constexpr ThreadRound ThreadRounds[] = {
    {"session-shooting",
     [](Worker &w) { return kvx::bench::SessionShootingRound(w.session, w.shooting, w.rows); }},
    {"session-image",
     [](Worker &w) { return kvx::bench::SessionImageRound(w.session, w.image, w.rows); }},
    {"session-image-undated",
     [](Worker &w) { return kvx::bench::SessionImageRound(w.session, w.undated, w.rows); }},
    {"localtime", LocalTime},
    {"build", [](Worker &w) { return kvx::bench::BuildRound(w.picture, w.built); }},
};

constexpr double RunSeconds = 0.3;
constexpr int Runs = 7;

// Rounds per second of `threads` threads together, each running `round`
// for RunSeconds after they all started.
double Rate(const ThreadRound &round, int threads) {
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t)
        workers.push_back(std::make_unique<Worker>());
    std::atomic<int> waiting{threads};
    std::atomic<bool> stop{false};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            Worker &w = *workers[static_cast<size_t>(t)];
            round.run(w); // the first date shown loads what it needs
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            while (!stop.load(std::memory_order_relaxed)) {
                w.sink += round.run(w);
                ++w.rounds;
            }
        });
    }
    while (waiting.load() > 0)
        std::this_thread::yield();
    const double start = Seconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(RunSeconds));
    stop.store(true);
    const double elapsed = Seconds() - start;
    for (std::thread &thread : running)
        thread.join();
    int64_t rounds = 0;
    for (const auto &w : workers)
        rounds += w->rounds;
    return static_cast<double>(rounds) / elapsed;
}

// The rates of `round` at each thread count, median of Runs runs each;
// the counts take turns, so that the machine's drift hits them alike.
std::vector<double> MedianRates(const ThreadRound &round, const std::vector<int> &counts) {
    std::vector<std::vector<double>> rates(counts.size());
    for (int r = 0; r < Runs; ++r) {
        for (size_t i = 0; i < counts.size(); ++i)
            rates[i].push_back(Rate(round, counts[i]));
    }
    std::vector<double> medians;
    for (std::vector<double> &r : rates) {
        std::nth_element(r.begin(), r.begin() + Runs / 2, r.end());
        medians.push_back(r[Runs / 2]);
    }
    return medians;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {1, 2, 4, 8};
    std::printf("hardware threads: %u; rounds per second of all threads, median of %d runs of "
                "%.2f s; ratio to T times one thread\n\n",
                std::thread::hardware_concurrency(), Runs, RunSeconds);
    std::printf("%-22s", "round");
    for (int t : counts)
        std::printf(" %14s", ("T=" + std::to_string(t)).c_str());
    std::printf("\n");
    for (const ThreadRound &round : ThreadRounds) {
        const std::vector<double> rates = MedianRates(round, counts);
        std::printf("%-22s", round.name);
        for (size_t i = 0; i < counts.size(); ++i) {
            const double perThread = rates[0] / counts[0];
            std::printf(" %8.2fM", rates[i] / 1e6);
            if (i > 0)
                std::printf(" %4.2f", rates[i] / (perThread * counts[i]));
            else
                std::printf("     ");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\ngoal: session-shooting at least 0.8 at every T\n");
    return 0;
}
