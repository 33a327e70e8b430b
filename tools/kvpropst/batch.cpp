#include "batch.h"

#include "batch_lines.h"
#include "batch_request.h"
#include "display_tables.h"
#include "errors.h"
#include "input_file.h"
#include "json_text.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kvtool {

namespace {

// What may wait between the reader and the writer, besides the lines the
// workers are answering: an endless input holds no more than this.
constexpr size_t WindowBytes = 64 * 1024 * 1024;
constexpr size_t WindowLinesPerJob = 64;

struct Slot {
    InputLine input;
    size_t inputBytes = 0;
    BatchAnswer answer;
    bool done = false;
};

// The lines read and not yet written, in input order. The reader admits
// a line when the window has room (an empty window has room for any),
// workers take the lines in order and answer them in any order, and the
// writer takes the answers from the front as they are done.
class Window {
  public:
    explicit Window(size_t lines) : lineRoom_(lines) {}

    // Waits for room; false once stopped.
    bool Admit(InputLine line) {
        std::unique_lock lock(mutex_);
        const size_t bytes = line.text.size();
        room_.wait(lock, [&] {
            return stopped_ || slots_.empty() ||
                   (slots_.size() < lineRoom_ && held_ + bytes <= WindowBytes);
        });
        if (stopped_)
            return false;
        held_ += bytes;
        Slot &slot = slots_.emplace_back();
        slot.input = std::move(line);
        slot.inputBytes = bytes;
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

    // The next line to answer, moved into `line`; null when there is none
    // left or the run stopped.
    Slot *Take(InputLine &line) {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stopped_ || taken_ < slots_.size() || ended_; });
        if (stopped_ || taken_ == slots_.size())
            return nullptr;
        Slot &slot = slots_[taken_++];
        line = std::move(slot.input);
        return &slot;
    }

    void Finish(Slot &slot, BatchAnswer answer) {
        std::lock_guard lock(mutex_);
        held_ = held_ - slot.inputBytes + answer.json.size();
        slot.answer = std::move(answer);
        slot.done = true;
        if (&slot == &slots_.front())
            ready_.notify_one();
    }

    enum class Next { Answer, NotYet, End };

    // The front's answer when it is done; with `wait`, waits for it.
    Next TakeAnswer(BatchAnswer &answer, bool wait) {
        std::unique_lock lock(mutex_);
        const auto decided = [&] {
            return stopped_ || (!slots_.empty() && slots_.front().done) ||
                   (slots_.empty() && ended_);
        };
        if (wait)
            ready_.wait(lock, decided);
        else if (!decided())
            return Next::NotYet;
        if (stopped_ || slots_.empty())
            return Next::End;
        answer = std::move(slots_.front().answer);
        held_ -= answer.json.size();
        slots_.pop_front();
        --taken_;
        room_.notify_one();
        return Next::Answer;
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
    // References to the slots stay valid while others are added at the
    // back and taken from the front.
    std::deque<Slot> slots_;
    size_t taken_ = 0; // slots from the front that workers have taken
    size_t held_ = 0;  // bytes of the lines and answers in the slots
    size_t lineRoom_;
    bool ended_ = false;
    bool stopped_ = false;
    std::exception_ptr readFailure_;
};

void ReadLines(Window &window, InputFile file, const std::string &path) {
    try {
        LineReader reader(std::move(file), path, JsonTextLimit);
        for (InputLine line; reader.Next(line); line = {}) {
            if (!window.Admit(std::move(line)))
                break;
        }
        window.EndInput(nullptr);
    } catch (...) {
        window.EndInput(std::current_exception());
    }
}

void Answer(Window &window, kvpropst::Session &session, kvpropst::RowSelection selection) {
    InputLine line;
    while (Slot *slot = window.Take(line))
        window.Finish(*slot, AnswerLine(line, session, selection));
}

bool Write(const std::string &text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

} // namespace

BatchOutcome RunBatch(const Options &options) {
    const std::string path = options.inputs.empty() ? "-" : options.Input();
    InputFile file = OpenInputFile(path);
    const unsigned jobs =
        options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<kvpropst::Session> sessions;
    for (unsigned i = 0; i < jobs; ++i)
        sessions.push_back(OpenTextSession(options.language));
    const kvpropst::RowSelection selection =
        options.all ? kvpropst::RowSelection::All : kvpropst::RowSelection::WithText;
    // The reader may wait for input that never comes after the output has
    // failed: it shares the window, so that it may be left behind.
    const auto window = std::make_shared<Window>(WindowLinesPerJob * jobs);
    std::thread reader([window, file, path] { ReadLines(*window, file, path); });
    file.reset();
    std::vector<std::thread> workers;
    for (kvpropst::Session &session : sessions)
        workers.emplace_back(Answer, std::ref(*window), std::ref(session), selection);

    BatchOutcome outcome;
    bool written = true;
    BatchAnswer answer;
    for (;;) {
        Window::Next next = window->TakeAnswer(answer, false);
        if (next == Window::Next::NotYet) {
            // Whoever waits for these answers gets them now.
            written = std::fflush(stdout) == 0;
            if (!written)
                break;
            next = window->TakeAnswer(answer, true);
        }
        if (next == Window::Next::End)
            break;
        ++outcome.lines;
        outcome.failed += answer.failed ? 1 : 0;
        written = Write(answer.json);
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
