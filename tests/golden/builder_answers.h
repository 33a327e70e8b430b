// KvxMakeImageProp's answers for one case: its result, the record field by
// field, the bytes it left unwritten, the calls on each stream; then the
// built record through both displays.
#pragma once

#include <span>

#include "answers.h"
#include "cases.h"
#include "tables.h"

namespace golden {

void AnswerBuilderCase(Answers &answers, const BuilderCase &builderCase,
                       std::span<const SessionGroup> display);

} // namespace golden
