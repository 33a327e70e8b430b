#include "batch_lines.h"

#include <cstring>

namespace kvtool {

namespace {

constexpr size_t ChunkSize = 1024 * 1024;

} // namespace

LineReader::LineReader(InputFile file, std::string path, size_t limit)
    : file_(std::move(file)), path_(std::move(path)), limit_(limit), buffer_(ChunkSize) {}

bool LineReader::Fill() {
    at_ = 0;
    end_ = ReadSome(file_.get(), path_, buffer_.data(), buffer_.size());
    return end_ > 0;
}

bool LineReader::LineReady() const {
    return std::memchr(buffer_.data() + at_, '\n', end_ - at_) != nullptr;
}

bool LineReader::Next(std::string &text, InputLine &line) {
    line = {};
    line.offset = text.size();
    bool started = false;
    for (;;) {
        if (at_ == end_ && !Fill()) {
            if (!started)
                return false;
            break;
        }
        started = true;
        const char *start = buffer_.data() + at_;
        const auto *lineEnd = static_cast<const char *>(std::memchr(start, '\n', end_ - at_));
        const size_t piece = lineEnd ? static_cast<size_t>(lineEnd - start) : end_ - at_;
        if (!line.tooLong && line.length + piece > limit_) {
            line.tooLong = true;
            line.length = 0;
            text.resize(line.offset);
        }
        if (!line.tooLong) {
            // A line that fills a whole buffer may grow to the limit: room
            // for all of it at once spares copying it as it grows, and the
            // pages of the room it leaves are never touched.
            if (!lineEnd && line.length > 0 && text.capacity() < text.size() + piece)
                text.reserve(line.offset + limit_);
            text.append(start, piece);
            line.length += piece;
        }
        at_ += piece;
        if (lineEnd) {
            ++at_;
            break;
        }
    }
    line.number = ++number_;
    return true;
}

} // namespace kvtool
