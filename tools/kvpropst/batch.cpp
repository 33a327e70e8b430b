#include "batch.h"

#include "batch_lines.h"
#include "batch_request.h"
#include "display_tables.h"
#include "errors.h"
#include "input_file.h"
#include "json_text.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kvtool {

namespace {

// Lines read together and answered together by one worker: many when the
// input comes faster than the answers, one when a program writes a request
// and waits for its answer.
constexpr size_t ChunkLines = 64;
constexpr size_t ChunkBytes = 256 * 1024;
// The lines read and not yet answered, the chunks being answered among
// them, and the answers not yet written hold no more than this together,
// whatever the number of workers: an endless input streams through it.
constexpr size_t WindowBytes = 64 * 1024 * 1024;
// Each line is counted with room for its answer, which is about 4 KiB
// for a whole table and may be many times its request: tiny requests fill
// the window before their answers would overfill it.
constexpr size_t AnswerAllowance = 8 * 1024;
// A few chunks for each worker keep them busy; with short lines the
// window holds far less than its bytes allow.
constexpr size_t WindowChunksPerJob = 4;
#ifdef __GLIBC__
// Blocks from this size on go back to the system when freed.
constexpr int LargeBlock = 1024 * 1024;
#endif

// One block of text for the lines and one for the answers, so that the
// threads that free them take a lock of the allocator once a chunk.
struct Chunk {
    std::string text; // the lines' bytes
    std::vector<InputLine> lines;
    size_t count = 0; // of the lines, once a worker has taken them
    size_t bytes =
        0; // the window's count: of the lines with their allowances, once done of the answers
    std::string answers;
    uint64_t failed = 0;
    bool done = false;
};

// The chunks read and not yet written, in input order. The reader admits
// a chunk when the window has room (an empty window has room for any),
// workers take the chunks in order and answer them in any order, and the
// writer takes the answers from the front as they are done.
class Window {
  public:
    explicit Window(size_t chunks) : chunkRoom_(chunks) {}

    // Waits for room; false once stopped.
    bool Admit(Chunk chunk) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] {
            return stopped_ || chunks_.empty() ||
                   (chunks_.size() < chunkRoom_ && held_ + chunk.bytes <= WindowBytes);
        });
        if (stopped_)
            return false;
        held_ += chunk.bytes;
        chunks_.push_back(std::move(chunk));
        work_.notify_one();
        return true;
    }

    void EndInput(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        ended_ = true;
        readFailure_ = failure;
        work_.notify_all();
        ready_.notify_all();
    }

    // The next chunk to answer, its lines moved into `text` and `lines`;
    // null when there is none left or the run stopped.
    Chunk *Take(std::string &text, std::vector<InputLine> &lines) {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stopped_ || taken_ < chunks_.size() || ended_; });
        if (stopped_ || taken_ == chunks_.size())
            return nullptr;
        Chunk &chunk = chunks_[taken_++];
        chunk.count = chunk.lines.size();
        text = std::move(chunk.text);
        lines = std::move(chunk.lines);
        return &chunk;
    }

    void Finish(Chunk &chunk, std::string answers, uint64_t failed) {
        std::lock_guard lock(mutex_);
        held_ = held_ - chunk.bytes + answers.size();
        chunk.bytes = answers.size();
        chunk.answers = std::move(answers);
        chunk.failed = failed;
        chunk.done = true;
        if (&chunk == &chunks_.front())
            ready_.notify_one();
    }

    enum class Next {
        Answers, // the front's
        Pending, // the front is being answered
        Idle,    // every line read so far is written: more needs input
        End,
    };

    // The front's answers when they are done; with `wait`, waits for them.
    Next TakeAnswers(std::string &answers, uint64_t &lines, uint64_t &failed, bool wait) {
        std::unique_lock lock(mutex_);
        const auto decided = [&] {
            return stopped_ || (!chunks_.empty() && chunks_.front().done) ||
                   (chunks_.empty() && ended_);
        };
        if (wait)
            ready_.wait(lock, decided);
        else if (!decided())
            return chunks_.empty() ? Next::Idle : Next::Pending;
        if (stopped_ || chunks_.empty())
            return Next::End;
        Chunk &front = chunks_.front();
        answers = std::move(front.answers);
        lines = front.count;
        failed = front.failed;
        held_ -= front.bytes;
        chunks_.pop_front();
        --taken_;
        room_.notify_one();
        return Next::Answers;
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        room_.notify_all();
        work_.notify_all();
        ready_.notify_all();
    }

    std::exception_ptr ReadFailure() {
        std::lock_guard lock(mutex_);
        return readFailure_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable room_, work_, ready_;
    // References to the chunks stay valid while others are added at the
    // back and taken from the front.
    std::deque<Chunk> chunks_;
    size_t taken_ = 0; // chunks from the front that workers have taken
    size_t held_ = 0;  // the chunks' counts
    size_t chunkRoom_;
    bool ended_ = false;
    bool stopped_ = false;
    std::exception_ptr readFailure_;
};

void ReadLines(Window &window, InputFile file, const std::string &path) {
    Chunk chunk;
    try {
        LineReader reader(std::move(file), path, JsonTextLimit);
        for (InputLine line; reader.Next(chunk.text, line);) {
            chunk.lines.push_back(line);
            chunk.bytes += line.length + AnswerAllowance;
            // A line not yet read whole may be one whose writer waits for
            // the answers to these first.
            if (chunk.lines.size() == ChunkLines || chunk.text.size() >= ChunkBytes ||
                !reader.LineReady()) {
                if (!window.Admit(std::move(chunk)))
                    return;
                chunk = {};
            }
        }
        if (!chunk.lines.empty() && !window.Admit(std::move(chunk)))
            return;
        window.EndInput(nullptr);
    } catch (...) {
        // The lines read before the failure are answered, if there is
        // memory left for them.
        const std::exception_ptr failure = std::current_exception();
        try {
            if (!chunk.lines.empty())
                window.Admit(std::move(chunk));
        } catch (...) {
        }
        window.EndInput(failure);
    }
}

void Answer(Window &window, kvpropst::Session &session, kvpropst::RowSelection selection) {
    std::string text;
    std::vector<InputLine> lines;
    while (Chunk *chunk = window.Take(text, lines)) {
        std::string answers;
        uint64_t failed = 0;
        for (const InputLine &line : lines) {
            const std::string_view bytes = std::string_view(text).substr(line.offset, line.length);
            failed += AnswerLine(answers, line, bytes, session, selection) ? 1 : 0;
        }
        window.Finish(*chunk, std::move(answers), failed);
        // Waiting for the next chunk, a worker holds no text of its own (an
        // assignment of an empty string would keep the buffer).
        std::string().swap(text);
        std::vector<InputLine>().swap(lines);
    }
}

bool Write(const std::string &text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

} // namespace

BatchOutcome RunBatch(const Options &options) {
#ifdef __GLIBC__
    // glibc serves a large block from the arena of the thread that asks,
    // once a block of that size has been freed, and keeps it there when it
    // is freed: each worker would keep as much as the longest line it read
    // (the parser's buffers). A fixed threshold gives such blocks back.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
#endif
    const std::string path = options.inputs.empty() ? "-" : options.Input();
    InputFile file = OpenInputFile(path);
    const unsigned jobs =
        options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<kvpropst::Session> sessions;
    for (unsigned i = 0; i < jobs; ++i)
        sessions.push_back(OpenTextSession(options));
    const kvpropst::RowSelection selection = Selection(options);
    // The reader may wait for input that never comes after the output has
    // failed: it shares the window, so that it may be left behind.
    const auto window = std::make_shared<Window>(WindowChunksPerJob * jobs);
    std::thread reader([window, file, path] { ReadLines(*window, file, path); });
    file.reset();
    std::vector<std::thread> workers;
    try {
        for (kvpropst::Session &session : sessions)
            workers.emplace_back(Answer, std::ref(*window), std::ref(session), selection);
    } catch (const std::system_error &error) {
        window->Stop();
        for (std::thread &worker : workers)
            worker.join();
        reader.detach();
        throw BadInput("cannot start " + std::to_string(jobs) + " threads: " + error.what());
    }

    BatchOutcome outcome;
    bool written = true;
    std::string answers;
    uint64_t lines = 0;
    uint64_t failed = 0;
    for (;;) {
        Window::Next next = window->TakeAnswers(answers, lines, failed, false);
        if (next == Window::Next::Idle) {
            // Whoever waits for these answers gets them now.
            written = std::fflush(stdout) == 0;
            if (!written)
                break;
        }
        if (next == Window::Next::Idle || next == Window::Next::Pending)
            next = window->TakeAnswers(answers, lines, failed, true);
        if (next == Window::Next::End)
            break;
        outcome.lines += lines;
        outcome.failed += failed;
        written = Write(answers);
        if (!written)
            break;
    }
    written = written && std::fflush(stdout) == 0;
    if (!written)
        window->Stop();
    for (std::thread &worker : workers)
        worker.join();
    if (!written) {
        reader.detach();
        throw BadInput("cannot write to standard output");
    }
    reader.join();
    if (const std::exception_ptr failure = window->ReadFailure())
        std::rethrow_exception(failure);
    return outcome;
}

} // namespace kvtool
