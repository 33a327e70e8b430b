// The answers that are no table of a record: the tables before any Set
// call, the version and languages, the sessions' results for every kind
// of bad argument and option, and the date locales a session can name.
#pragma once

#include <vector>

#include "answers.h"
#include "cases.h"

namespace golden {

// Both tables by the nine functions and by a new session of each
// language, before the process's first Set call.
void AnswerInitialTables(Answers &answers);
void AnswerInterface(Answers &answers);
// KvxOpenSession's result for each date locale name, in both encodings.
void AnswerDateLocales(Answers &answers);
// The date row of each case in a session of each date locale that opens.
void AnswerNamedDateLocales(Answers &answers, const std::vector<ImageCase> &cases);

} // namespace golden
