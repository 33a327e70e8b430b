// One request of a batch and its answer: {"kind": ..., "input": ...} in,
// {"line": N, "table": ..., "rows": [...]} or {"line": N, "error": ...} out
// (docs/json.md).
#pragma once

#include "batch_lines.h"

#include "kvpropst.hpp"

#include <string>
#include <string_view>

namespace kvtool {

// Appends the answer to the line, whose bytes are `text`, to `out`, one
// line with its line end; true when the answer is an error. Never throws:
// every fault of the line is its answer.
bool AnswerLine(std::string &out, const InputLine &line, std::string_view text,
                kvpropst::Session &session, kvpropst::RowSelection selection) noexcept;

} // namespace kvtool
