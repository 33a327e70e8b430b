// One request of a batch and its answer: {"kind": ..., "input": ...} in,
// {"line": N, "table": ..., "rows": [...]} or {"line": N, "error": ...} out
// (docs/json.md).
#pragma once

#include "batch_lines.h"

#include "kvpropst.hpp"

#include <string>

namespace kvtool {

struct BatchAnswer {
    std::string json; // one line, with its line end
    bool failed = false;
};

// Never throws: every fault of the line is its answer.
BatchAnswer AnswerLine(const InputLine &line, kvpropst::Session &session,
                       kvpropst::RowSelection selection) noexcept;

} // namespace kvtool
