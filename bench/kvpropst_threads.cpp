// How the rounds scale over threads: T threads, each with a session (or a
// picture) of its own, run one round as often as they can for a while;
// rounds per second of all threads together against T times one thread's
// (the first count given, 1 by default).
// The local-time conversion alone, and the image round on a record without
// a date, show what the date costs the image round.
//
// The processors of a shared virtual machine need not be alike: one thread
// may run at twice the speed of another, by which processor it lands on
// and what runs beside it. With --pin, thread t runs on the t-th processor
// the process may use, and T threads are held against the sum of what each
// of those T processors does with one thread alone.
//
//   kvpropst_threads [--pin] [THREADS...]   default 1 2 4 8; median of 7 runs each
#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <sched.h>
#endif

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
using kvx::bench::Median;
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

// The processors this process may run on, in order.
std::vector<int> UsableProcessors() {
    std::vector<int> processors;
#ifdef _WIN32
    for (unsigned i = 0; i < std::thread::hardware_concurrency() && i < 64; ++i)
        processors.push_back(static_cast<int>(i));
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    for (int i = 0; i < CPU_SETSIZE; ++i) {
        if (CPU_ISSET(i, &set))
            processors.push_back(i);
    }
#endif
    return processors;
}

void RunOnProcessor(int processor) {
#ifdef _WIN32
    SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << processor);
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
#endif
}

constexpr double RunSeconds = 0.3;
constexpr int Runs = 7;

// Rounds per second of `threads` threads together, each running `round`
// for RunSeconds after they all started; thread t on processors[t] when
// processors are given.
double Rate(const ThreadRound &round, int threads, const std::vector<int> *processors) {
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < threads; ++t)
        workers.push_back(std::make_unique<Worker>());
    std::atomic<int> waiting{threads};
    std::atomic<bool> stop{false};
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            if (processors != nullptr)
                RunOnProcessor((*processors)[static_cast<size_t>(t)]);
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

// The rates of `round` at each thread count, median of Runs runs each,
// and what each count is held against; the measurements take turns, so
// that the machine's drift hits them alike.
struct Scaling {
    std::vector<double> rates, baselines;
};

Scaling Measure(const ThreadRound &round, const std::vector<int> &counts, bool pin) {
    const std::vector<int> processors = UsableProcessors();
    const int most = *std::max_element(counts.begin(), counts.end());
    const int alone = pin ? most : 0; // one-thread runs, one a processor
    std::vector<std::vector<double>> rates(counts.size()), single(static_cast<size_t>(alone));
    for (int r = 0; r < Runs; ++r) {
        for (int p = 0; p < alone; ++p) {
            const std::vector<int> one{processors[static_cast<size_t>(p)]};
            single[static_cast<size_t>(p)].push_back(Rate(round, 1, &one));
        }
        for (size_t i = 0; i < counts.size(); ++i)
            rates[i].push_back(Rate(round, counts[i], pin ? &processors : nullptr));
    }
    Scaling scaling;
    for (const std::vector<double> &r : rates)
        scaling.rates.push_back(Median(r));
    for (size_t i = 0; i < counts.size(); ++i) {
        double baseline = scaling.rates[0] / counts[0] * counts[i];
        if (pin) {
            baseline = 0;
            for (int p = 0; p < counts[i]; ++p)
                baseline += Median(single[static_cast<size_t>(p)]);
        }
        scaling.baselines.push_back(baseline);
    }
    return scaling;
}

} // namespace

int main(int argc, char **argv) {
    bool pin = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--pin")
            pin = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {1, 2, 4, 8};
    const int most = *std::max_element(counts.begin(), counts.end());
    if (pin && static_cast<size_t>(most) > UsableProcessors().size()) {
        std::fprintf(stderr, "--pin: %d threads, %zu processors\n", most,
                     UsableProcessors().size());
        return 2;
    }
    std::printf("hardware threads: %u; rounds per second of all threads, median of %d runs of "
                "%.2f s; ratio to %s\n\n",
                std::thread::hardware_concurrency(), Runs, RunSeconds,
                pin ? "the sum of one thread alone on each of their processors"
                    : "T times one thread");
    std::printf("%-22s", "round");
    for (int t : counts)
        std::printf(" %14s", ("T=" + std::to_string(t)).c_str());
    std::printf("\n");
    for (const ThreadRound &round : ThreadRounds) {
        const Scaling scaling = Measure(round, counts, pin);
        std::printf("%-22s", round.name);
        for (size_t i = 0; i < counts.size(); ++i)
            std::printf(" %8.2fM %4.2f", scaling.rates[i] / 1e6,
                        scaling.rates[i] / scaling.baselines[i]);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\ngoal: session-shooting at least 0.8 at every T\n");
    return 0;
}
