// Sessions, the nine functions and the builder on many threads at once:
// every result is the one a single thread gets; also (POSIX) in a locale
// whose texts and dates the library converts. Each thread keeps what its
// first rounds gave, so that the library's first-use work (catalogues,
// locales, the zone, the builder's unknown date) also runs on all threads
// at once, and the threads' results are held against a single thread's
// after they are joined.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kvpropst.h"
#include "session_support.h"
#include "support/languages.h"
#include "support/sample_picture.h"

namespace {

// Runs sessions, the functions without a session and the image builder on several threads, and
// compares what each thread got with a later run on the main thread. Inputs are computed from the
// thread's number, so the second run can repeat them exactly. A worker stores the first result for
// each input, compares later rounds with it and stops at the first difference. It reports that as
// a string in its own slot of a vector, which the main thread reads and asserts on after the
// joins. The start gate and the library itself are what the workers have in common while they run.
constexpr int Rounds = KVX_THREAD_ROUNDS; // from the build
// Eight because Setups() reads three bits of the thread's number, and 0 to 7 gives each
// combination of them once.
constexpr int SessionThreads = 8;
constexpr int BuilderThreads = 8;
// Must be at least the row count of either table: a larger count is reported as a fault, and the
// loop over the functions without a session stops here at the latest.
constexpr int32_t MaxRows = 64;

// Lets every thread start its rounds at the same moment.
class StartGate {
  public:
    // The number must be exactly that of the threads that will call Pass(): with fewer callers
    // they spin for ever. The count does not go up again, so a gate serves one start.
    explicit StartGate(int threads) : waiting_(threads) {}
    void Pass() {
        waiting_.fetch_sub(1);
        // The last thread to arrive brings the count to 0 and goes straight through; with a count
        // of 1 the single caller does not wait at all.
        while (waiting_.load() > 0)
            std::this_thread::yield();
    }

  private:
    std::atomic<int> waiting_;
};

// ------------------------------------------------------------------
// Rows as a session hands them out, kept.

struct KeptRow {
    // Name, value and unit, in this order in both arrays. The texts are copies, because the
    // session's own change with the next Set call.
    int32_t ids[3];
    std::string texts[3];
    bool operator==(const KeptRow &) const = default;
};

// googletest finds this by the type's namespace and uses it to print the rows when two tables
// differ.
void PrintTo(const KeptRow &row, std::ostream *out) {
    *out << "{" << row.ids[0] << " \"" << row.texts[0] << "\", " << row.ids[1] << " \""
         << row.texts[1] << "\", " << row.ids[2] << " \"" << row.texts[2] << "\"}";
}
using KeptTable = std::vector<KeptRow>;

// What is wrong with a row on its own: "" when nothing.
std::string RowFault(const KvxRow &row, int32_t index) {
    // Rows are read from 0 upwards, so the row at position i must say that it is row i.
    if (row.Index != index)
        return "Index " + std::to_string(row.Index);
    const char *const texts[3] = {row.Name, row.Value, row.Unit};
    const int32_t lengths[3] = {row.NameLength, row.ValueLength, row.UnitLength};
    for (int c = 0; c < 3; ++c) {
        if (texts[c] == nullptr)
            return "a null text";
        // Equal lengths mean that the terminator stands right after the text and that no zero byte
        // lies inside it. The null check has to come first, as strlen needs a text.
        if (std::strlen(texts[c]) != static_cast<size_t>(lengths[c]))
            return "a length that is not the text's";
    }
    return {};
}

// Copies the rows into kept, or returns the first fault. After a fault kept holds only the rows
// before it, which does no harm because a fault ends the thread's rounds and the test's
// comparison.
std::string Keep(const KvxRow *rows, int32_t count, KeptTable &kept) {
    kept.clear();
    for (int32_t i = 0; i < count; ++i) {
        const KvxRow &row = rows[i];
        if (std::string fault = RowFault(row, i); !fault.empty())
            return "row " + std::to_string(i) + ": " + fault;
        kept.push_back({{row.NameId, row.ValueId, row.UnitId},
                        {std::string(row.Name, static_cast<size_t>(row.NameLength)),
                         std::string(row.Value, static_cast<size_t>(row.ValueLength)),
                         std::string(row.Unit, static_cast<size_t>(row.UnitLength))}});
    }
    return {};
}

// Where `rows` differ from `kept`: "" when nowhere.
std::string Difference(const KeptTable &kept, const KvxRow *rows, int32_t count) {
    // Checked first, so that the loop below does not index past the end of kept.
    if (static_cast<size_t>(count) != kept.size())
        return std::to_string(count) + " rows, not " + std::to_string(kept.size());
    for (int32_t i = 0; i < count; ++i) {
        const KvxRow &row = rows[i];
        const KeptRow &want = kept[static_cast<size_t>(i)];
        const std::string where = "row " + std::to_string(i) + ": ";
        // Has to come before the views are made: they trust the lengths, and a negative one cast
        // to size_t would be enormous.
        if (std::string fault = RowFault(row, i); !fault.empty())
            return where + fault;
        const int32_t ids[3] = {row.NameId, row.ValueId, row.UnitId};
        const std::string_view texts[3] = {{row.Name, static_cast<size_t>(row.NameLength)},
                                           {row.Value, static_cast<size_t>(row.ValueLength)},
                                           {row.Unit, static_cast<size_t>(row.UnitLength)}};
        for (int c = 0; c < 3; ++c) {
            if (ids[c] != want.ids[c])
                return where + "id " + std::to_string(ids[c]) + ", not " +
                       std::to_string(want.ids[c]);
            if (texts[c] != want.texts[c])
                return where + "\"" + std::string(texts[c]) + "\", not \"" + want.texts[c] + "\"";
        }
    }
    return {};
}

// ------------------------------------------------------------------
// What each thread shows: records of its own, the last of each table null.

struct Records {
    // Count() looks at this vector alone, so image must have as many entries. With three in each
    // there are four records, and k = 3 gives null for both tables.
    std::vector<ShootingPrm> shooting;
    std::vector<ImageProp> image;

    // Record k of each table, k below Count(); the last is null.
    size_t Count() const { return shooting.size() + 1; }
    // The pointer leads into the vector, so no record may be added while one is in use.
    const ShootingPrm *Shooting(size_t k) const {
        return k < shooting.size() ? &shooting[k] : nullptr;
    }
    const ImageProp *Image(size_t k) const { return k < image.size() ? &image[k] : nullptr; }
};

// Depends on nothing but the number, so a second call gives equal records. Different numbers give
// different texts and values, so a row that came from another thread's record would stand out.
Records RecordsOfThread(int thread) {
    const auto t = static_cast<uint16_t>(thread);
    Records r;
    ShootingPrm sample = kvx::testing::SampleShootingPrm();
    r.shooting.push_back(sample);
    ShootingPrm other = sample;
    const char *const models[] = {"Zentrovar T4", "Zentrovar T5", "Lumix Q"};
    std::strcpy(other.ModelName, models[thread % 3]);
    // The remainder keeps the value in 0 to 5, so threads 6 and 7 repeat the modes of 0 and 1; the
    // owner's name and the body number still tell them apart.
    other.ExposureMode = static_cast<uint8_t>(thread % 6);
    other.WhiteBalance = static_cast<uint8_t>(thread);
    other.FlashMode = static_cast<uint8_t>(thread % 4);
    other.ParameterSelector = thread % 2 == 0 ? 0 : 0xFFFF;
    std::snprintf(other.OwnerName, sizeof other.OwnerName, "Fotografo %d", thread);
    other.BodyNumber = t;
    r.shooting.push_back(other);
    ShootingPrm none;
    // Sets each byte to 0xFF, so the numbers hold their all-ones values. The two names then get a
    // zero first byte, which makes them empty instead of unterminated.
    std::memset(&none, 0xFF, sizeof none);
    none.ModelName[0] = 0;
    none.OwnerName[0] = 0;
    r.shooting.push_back(none);

    ImageProp picture = kvx::testing::SampleImageProp();
    // 3,000,000 seconds are 34 days, 17 hours and 20 minutes, so thread 1 has another date than
    // thread 0, and thread 8 lies about 278 days on.
    picture.ShotTime += thread * 3'000'000; // a month and more apart
    picture.Iso = static_cast<uint16_t>(100 * (thread + 1));
    r.image.push_back(picture);
    ImageProp movie = picture;
    movie.IsMovie = 1;
    movie.MovieSeconds = t;
    movie.MovieTenths = 3;
    movie.FrameRate = 30;
    movie.SerialNumber = 1'000'000 + thread;
    // The top of the 32-bit range, in January 2038: thread 0 takes the largest value itself and
    // the others the seconds just before it.
    movie.ShotTime = 0x7FFFFFFF - thread;
    movie.IsoKind = 1;
    movie.Iso = static_cast<uint16_t>(15 + thread % 5);
    r.image.push_back(movie);
    ImageProp undated = picture;
    undated.ShotTime = -1;
    // Fills the whole field with one letter, 'a' for thread 0 and 'b' for thread 1, and leaves no
    // terminating zero: whoever reads the name must stop at the end of the field.
    std::memset(undated.FileName, 'a' + thread, sizeof undated.FileName);
    r.image.push_back(undated);
    return r;
}

// ------------------------------------------------------------------
// Sessions.

using kvx::testing::Describe;
using kvx::testing::SessionSetup;

// A named date locale of both spellings, else (with the test locales) one
// whose dates are converted, or null where the system lacks them.
const char *DateLocaleName(int spelling) {
    constexpr const char *Candidates[2][2] = {{"it_IT", "test_cyrillic.KOI8-R"},
                                              {"it-IT", "test_euro.ISO-8859-15"}};
    // The first candidate that opens wins. What is returned is a literal, so the setups can keep
    // the pointer.
    for (const char *name : Candidates[spelling]) {
        if (kvx::testing::SystemHasDateLocale(name))
            return name;
    }
    // Null stands for the user's formats, so on a system without these locales the setups still
    // open and just differ less from each other.
    return nullptr;
}

// Eight setups, as different as the build allows: the languages in turn,
// each encoding, the user's date formats or a named locale's.
std::vector<SessionSetup> Setups() {
    const std::vector<std::string> languages = kvx::testing::CarriedLanguages();
    std::vector<SessionSetup> setups;
    for (size_t t = 0; t < SessionThreads; ++t) {
        // Bit 1 of t picks the encoding, bit 2 a named locale, and bit 0 its spelling. Thread 5
        // (binary 101) has UTF-8 and a named locale in the dashed spelling; thread 3 (011) has the
        // system encoding and the user's formats.
        const bool system = (t >> 1) % 2 == 1;
        const bool named = (t >> 2) % 2 == 1;
        setups.push_back({languages[t % languages.size()],
                          system ? KVX_ENCODING_SYSTEM : KVX_ENCODING_UTF8,
                          named ? DateLocaleName(static_cast<int>(t % 2)) : nullptr});
    }
    return setups;
}

KvxSession *Open(const SessionSetup &setup) {
    // The options point at the setup's language text, so the setup must outlive the open call.
    const KvxSessionOptions options = kvx::testing::SessionOptions(setup);
    KvxSession *session = nullptr;
    return KvxOpenSession(&options, &session) == KVX_OK ? session : nullptr;
}

// What one thread's tables gave for each record, and its first fault.
struct SessionOutcome {
    // Entry k holds the rows that record k gave.
    std::vector<KeptTable> shooting, image;
    std::string fault;
};

// One round: both tables set from record k and read whole. The first
// round of each record keeps its rows; the later ones are held against
// them.
std::string SessionRound(KvxSession *session, const Records &records, size_t k,
                         SessionOutcome &outcome) {
    KvxRow rows[MaxRows];
    // Both tables are set before either is read, so the shooting rows are read after the image's
    // Set call and must have survived it.
    KvxSessionSetShootingPrm(session, records.Shooting(k));
    KvxSessionSetImageProp(session, records.Image(k));
    const int32_t tables[2] = {KVX_TABLE_SHOOTING, KVX_TABLE_IMAGE};
    std::vector<KeptTable> *const kept[2] = {&outcome.shooting, &outcome.image};
    for (int i = 0; i < 2; ++i) {
        const int32_t count = KvxSessionGetRows(session, tables[i], rows, MaxRows);
        // The count is the table's even when it exceeds the capacity, so a larger one would lead
        // the comparison past the end of the array; a negative one is an error code.
        if (count < 0 || count > MaxRows)
            return "KvxSessionGetRows gave " + std::to_string(count);
        std::vector<KeptTable> &tablesKept = *kept[i];
        // k rises by one from round 0, so a record met for the first time has k equal to the
        // number of tables kept, and the new entry lands at index k. With four records, round 5
        // has k = 1 and is compared with what round 1 kept.
        const std::string fault = k < tablesKept.size()
                                      ? Difference(tablesKept[k], rows, count)
                                      : Keep(rows, count, tablesKept.emplace_back());
        if (!fault.empty())
            return (i == 0 ? "shooting " : "image ") + fault;
    }
    return {};
}

SessionOutcome RunSession(const SessionSetup &setup, const Records &records, int rounds,
                          StartGate &gate) {
    SessionOutcome outcome;
    // Passed before the session is opened, so that the opens overlap as well, and before any early
    // return, so that a failed open cannot leave the other threads waiting.
    gate.Pass();
    KvxSession *session = Open(setup);
    if (session == nullptr) {
        outcome.fault = "the session did not open";
        return outcome;
    }
    for (int round = 0; round < rounds && outcome.fault.empty(); ++round) {
        // Goes round the records in turn. Rounds must be at least Count(), or this thread keeps
        // fewer tables than the run it is compared with later.
        const size_t k = static_cast<size_t>(round) % records.Count();
        if (std::string fault = SessionRound(session, records, k, outcome); !fault.empty())
            outcome.fault = "round " + std::to_string(round) + ", " + fault;
    }
    KvxCloseSession(session);
    return outcome;
}

// What one thread alone gets for the same setup and records.
SessionOutcome AloneResults(const SessionSetup &setup, const Records &records) {
    StartGate gate(1);
    // As many rounds as records: each record is shown once and its rows are kept, with nothing
    // compared yet.
    return RunSession(setup, records, static_cast<int>(records.Count()), gate);
}

void ExpectAsAlone(const std::vector<SessionSetup> &setups, const std::vector<Records> &records,
                   const std::vector<SessionOutcome> &outcomes) {
    for (size_t t = 0; t < setups.size(); ++t) {
        SCOPED_TRACE("thread " + std::to_string(t) + ": " + Describe(setups[t]));
        const SessionOutcome &outcome = outcomes[t];
        // Leaves the function at the first thread with a fault, since its tables may be
        // incomplete; the threads after it are then not checked.
        ASSERT_EQ(outcome.fault, "");
        // Called after the workers are joined, so nothing else uses the library during this run.
        const SessionOutcome alone = AloneResults(setups[t], records[t]);
        ASSERT_EQ(alone.fault, "");
        EXPECT_EQ(outcome.shooting, alone.shooting);
        EXPECT_EQ(outcome.image, alone.image);
    }
}

// ------------------------------------------------------------------
// The nine functions, on a thread of their own.

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// Every getter's result and text for every row up to the terminator.
struct ClassicTexts {
    // Three entries for each row, in the order name, value, unit.
    std::vector<int32_t> results;
    std::vector<std::string> texts;
    bool operator==(const ClassicTexts &) const = default;
};

void ReadClassicTable(Getter name, Getter value, Getter unit, ClassicTexts &out) {
    const Getter getters[3] = {name, value, unit};
    out.results.clear();
    out.texts.clear();
    for (int32_t row = 0; row < MaxRows; ++row) {
        int32_t valueResult = 0;
        for (int c = 0; c < 3; ++c) {
            // The text is kept even when the getter fails, so this shows whether the buffer was
            // left alone, and that too has to be the same in each round.
            char text[512] = "(untouched)";
            const int32_t result = getters[c](row, text, sizeof text);
            out.results.push_back(result);
            out.texts.emplace_back(text);
            // Remembers the value getter's result, as that one marks the end of the table.
            valueResult = c == 1 ? result : valueResult;
        }
        // Tested after all three getters have been recorded, so the terminating row is part of
        // what is compared: a table that ends at row n leaves 3 * (n + 1) entries.
        if (valueResult < 0)
            return;
    }
}

struct ClassicOutcome {
    std::vector<ClassicTexts> shooting, image;
    std::string fault;
};

// The functions called here take no session, so two threads in here at once would set each other's
// records; the fixture starts one such thread at most.
ClassicOutcome RunClassic(const Records &records, int rounds, StartGate &gate) {
    ClassicOutcome outcome;
    gate.Pass();
    ClassicTexts shooting, image;
    for (int round = 0; round < rounds && outcome.fault.empty(); ++round) {
        const size_t k = static_cast<size_t>(round) % records.Count();
        KvxSetShootingPrm(records.Shooting(k));
        KvxSetImageProp(records.Image(k));
        ReadClassicTable(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit,
                         shooting);
        ReadClassicTable(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit, image);
        // Both vectors grow together, so the size of one tells whether record k is new for both.
        if (k >= outcome.shooting.size()) {
            outcome.shooting.push_back(shooting);
            outcome.image.push_back(image);
        } else if (!(shooting == outcome.shooting[k]) || !(image == outcome.image[k])) {
            outcome.fault = "round " + std::to_string(round) + " differs from the first";
        }
    }
    return outcome;
}

// ------------------------------------------------------------------

class Threads : public ::testing::Test {
  protected:
    std::vector<SessionSetup> setups = Setups();
    std::vector<Records> records;

    void SetUp() override {
        for (int t = 0; t < SessionThreads; ++t)
            records.push_back(RecordsOfThread(t));
    }

    // The session threads, and with `classic` a ninth on the nine functions.
    void RunAll(bool classic) {
        // Number 8, one past the session threads' 0 to 7, so its owner is "Fotografo 8", a name
        // that no session shows.
        const Records classicRecords = RecordsOfThread(SessionThreads);
        // Has its full size before a thread starts: each thread writes to its own element, nothing
        // is moved, and no lock is needed.
        std::vector<SessionOutcome> outcomes(SessionThreads);
        ClassicOutcome classicOutcome;
        // Nine when the extra thread runs. The number has to follow the threads started below, or
        // the gate never opens.
        StartGate gate(SessionThreads + (classic ? 1 : 0));
        std::vector<std::thread> threads;
        for (size_t t = 0; t < SessionThreads; ++t) {
            threads.emplace_back(
                [&, t] { outcomes[t] = RunSession(setups[t], records[t], Rounds, gate); });
        }
        if (classic) {
            threads.emplace_back(
                [&] { classicOutcome = RunClassic(classicRecords, Rounds, gate); });
        }
        // The joins come before any outcome is read: they make the threads' writes visible here,
        // and they keep the locals captured by reference alive long enough.
        for (std::thread &thread : threads)
            thread.join();

        // An assertion that fails in there returns from that function only, so the ninth thread's
        // results are still checked.
        ExpectAsAlone(setups, records, outcomes);
        if (classic) {
            ASSERT_EQ(classicOutcome.fault, "");
            StartGate alone(1);
            const ClassicOutcome single =
                RunClassic(classicRecords, static_cast<int>(classicRecords.Count()), alone);
            // Reports only that the texts differ, not where.
            EXPECT_TRUE(classicOutcome.shooting == single.shooting);
            EXPECT_TRUE(classicOutcome.image == single.image);
        }
    }
};

TEST_F(Threads, SessionsOnEightThreadsGiveWhatOneThreadGets) { RunAll(false); }

// A table set without a session and the sessions' own tables must not reach into each other, even
// when both are set at the same moment.
TEST_F(Threads, SessionsBesideTheNineFunctionsGiveWhatOneThreadGets) { RunAll(true); }

// ------------------------------------------------------------------
// The builder.

// A thread's call: its own streams, its own inputs.
int32_t BuildOnThread(int thread, kvx::testing::SamplePicture &picture, ImageProp &out) {
    // The same filler in each round also makes padding and unwritten fields equal, which the
    // callers' memcmp relies on.
    std::memset(&out, 0xA5, sizeof out); // what the call leaves unwritten shows
    // The same picture serves each round, so its streams are taken back before they are handed out
    // again.
    picture.Rewind();
    const auto *s = picture.sources.data();
    // Eight threads make two for each case: 1 and 5 share one, with 1000 and 5000 among the
    // arguments, so even threads on the same path expect different records.
    switch (thread % 4) {
    case 0:
        return picture.Make(out);
    case 1: // a date the application does not know
        // Stays set in the picture for later rounds, which changes nothing, as a thread takes the
        // same case each time.
        picture.image.Kind = 2;
        return KvxMakeImageProp(&picture.shot, &picture.exposure, "Zentrovar T5", &picture.image,
                                nullptr, &s[0], &s[1], &s[2], &s[3], "A.JPG", "B.JPG", nullptr, -1,
                                0, 1000u * static_cast<uint32_t>(thread), 0, thread, 7, &out);
    case 2: // some streams only, another model
        // Two of the four streams and one of the names are null, and the call must still succeed.
        return KvxMakeImageProp(&picture.shot, &picture.exposure, "Zentrovar T4", &picture.image,
                                nullptr, &s[0], nullptr, &s[2], nullptr, nullptr, "C.JPG", nullptr,
                                0, 0, 77, 0, 100 + thread, 1, &out);
    default: // a time from the arguments
        picture.image.Kind = 2;
        // No exposure record, and the four streams in reverse order, so each is read in another
        // role than in case 1.
        return KvxMakeImageProp(&picture.shot, nullptr, "Lumix Q", &picture.image, nullptr, &s[3],
                                &s[2], &s[1], &s[0], "D.JPG", nullptr, "E.JPG",
                                1'600'000'000 + thread, 0, 5, 6, -1, -1, &out);
    }
}

TEST_F(Threads, TheBuilderOnEightThreadsGivesWhatOneThreadGets) {
    struct Outcome {
        int32_t result = 0;
        ImageProp first{};
        std::string fault;
    };
    std::vector<Outcome> outcomes(BuilderThreads);
    StartGate gate(BuilderThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < BuilderThreads; ++t) {
        threads.emplace_back([&, t] {
            Outcome &outcome = outcomes[static_cast<size_t>(t)];
            // Made before the gate, so that the threads meet in the builder's calls and not while
            // they prepare their inputs.
            kvx::testing::SamplePicture picture;
            ImageProp out;
            gate.Pass();
            // Round 0 writes straight into the outcome, and the rounds from 1 on are compared with
            // it.
            outcome.result = BuildOnThread(t, picture, outcome.first);
            for (int round = 1; round < Rounds && outcome.fault.empty(); ++round) {
                const int32_t result = BuildOnThread(t, picture, out);
                if (result != outcome.result || std::memcmp(&out, &outcome.first, sizeof out) != 0)
                    outcome.fault = "round " + std::to_string(round) + " differs from the first";
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    for (int t = 0; t < BuilderThreads; ++t) {
        SCOPED_TRACE("thread " + std::to_string(t));
        const Outcome &outcome = outcomes[static_cast<size_t>(t)];
        EXPECT_EQ(outcome.fault, "");
        // A new picture, so the single run does not depend on anything the thread left in its own.
        kvx::testing::SamplePicture picture;
        ImageProp alone;
        // Without this, threads that all failed in the same way as the single run would pass.
        EXPECT_EQ(outcome.result, 0);
        // Also fills alone, so it has to run before the comparison of the bytes.
        EXPECT_EQ(BuildOnThread(t, picture, alone), outcome.result);
        EXPECT_EQ(std::memcmp(&alone, &outcome.first, sizeof alone), 0);
    }
}

} // namespace
