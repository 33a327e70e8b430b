// The lines of a batch's input, one request each (NDJSON).
#pragma once

#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvtool {

// A line of the input, in a text that holds it and the lines read with it.
struct InputLine {
    uint64_t number = 0; // from 1
    size_t offset = 0;   // of its bytes in that text
    size_t length = 0;   // without its line end; 0 when too long
    bool tooLong = false;
};

// Reads the input as it comes, without waiting for a full buffer, so that
// a program that writes a request and waits for its answer gets it. A line
// is held up to `limit` bytes; the rest of a longer one is read past and
// dropped as it comes.
class LineReader {
  public:
    LineReader(InputFile file, std::string path, size_t limit);

    // Appends the next line to `text`, which `line` then describes; false
    // at the end of the input. A last line without a line end is a line.
    // Throws BadInput when reading fails.
    bool Next(std::string &text, InputLine &line);

    // Whether the next line is read whole already, so that Next returns it
    // without waiting for input.
    bool LineReady() const;

  private:
    bool Fill();

    InputFile file_;
    std::string path_;
    size_t limit_;
    std::vector<char> buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    uint64_t number_ = 0;
};

} // namespace kvtool
