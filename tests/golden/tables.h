// Reading both display tables whole: through the nine functions' getters,
// at full size and cut short, and through sessions, with every row's ids.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "answers.h"
#include "kvpropst.h"

namespace golden {

using Getter = int32_t(KVX_CALL *)(int32_t row, char *text, int32_t size);

struct NineTable {
    const char *name;
    int32_t end; // the terminator's row
    Getter name_, value, unit;
};

extern const NineTable ShootingNine;
extern const NineTable ImageNine;

// Every row from -2 to one past the terminator, each column at full size
// and at the cut sizes, as fields "r03.value" of `entry`.
void AddNineRows(Answers &answers, std::string_view entry, const NineTable &table);

// A digest of what a table's getters give at full size, to tell whether a
// Set call of the other table changed it.
uint64_t NineSnapshot(const NineTable &table);

// One session of each language in KvxGetLanguages (the build's first),
// opened with the same encoding and date locale; null where it does not
// open, with KvxOpenSession's result.
struct LanguageSessions {
    std::vector<std::string> languages;
    std::vector<KvxSession *> sessions;
    std::vector<int32_t> opened;

    LanguageSessions(int32_t encoding, const char *dateLocale);
    ~LanguageSessions();
    LanguageSessions(const LanguageSessions &) = delete;
    LanguageSessions &operator=(const LanguageSessions &) = delete;
};

// Rows -1 to one past the terminator of a session's table, by
// KvxSessionGetRow and by KvxSessionGetRows, as fields "image.r03" of
// `entry` in group `language`.
void AddSessionRows(Answers &answers, std::string_view entry, std::string_view language,
                    const KvxSession *session, int32_t table);

// A digest of a session's table as KvxSessionGetRows gives it.
uint64_t SessionSnapshot(const KvxSession *session, int32_t table);

// Sessions of every language whose answers are the entry point `entry`.
struct SessionGroup {
    const char *entry;
    LanguageSessions *sessions;
};

// Sets the table of the nine functions (entry "nine") and of every session
// from the record, and adds what each then shows.
void AnswerShootingRecord(Answers &answers, const ShootingPrm *record,
                          std::span<const SessionGroup> groups);
void AnswerImageRecord(Answers &answers, const ImageProp *record,
                       std::span<const SessionGroup> groups);

} // namespace golden
