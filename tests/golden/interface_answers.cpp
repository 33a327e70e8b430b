/*
 * Asks the library for its answers outside the per-record tables and adds each as a text row to an
 * Answers object, grouped in cases that BeginCase opens and EndCase closes. Small helpers build an
 * options struct, try to open a session with it and turn the outcome into text, so most rows need
 * no session kept. The two date locale functions walk the same name list and encodings: one
 * records whether a session opens, the other keeps the sessions that did and reads dates from
 * them. AnswerInitialTables has to run before the process's first Set call, or its rows would show
 * a record's values.
 */
#include "interface_answers.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/languages.h"
#include "tables.h"
#include "text_form.h"

namespace golden {

namespace {

// Fields not named here stay zero. The two strings are stored as bare pointers, so the caller
// keeps them alive until the open call returns. Callers that test Size overwrite it afterwards.
KvxSessionOptions Options(const char *language, int32_t encoding, const char *dateLocale) {
    KvxSessionOptions options{};
    options.Size = sizeof options;
    options.Language = language;
    options.Encoding = encoding;
    options.DateLocale = dateLocale;
    return options;
}

// KvxOpenSession's result, whether it set *session, and the session closed.
std::string Open(const KvxSessionOptions *options) {
    // The variable's own address serves as the marker, since no session can lie where this live
    // local does. It lets the text tell a call that clears the pointer from one that leaves it
    // alone.
    KvxSession *session = reinterpret_cast<KvxSession *>(&session); // neither null nor a session
    const int32_t result = KvxOpenSession(options, &session);
    std::string out = std::to_string(result);
    // Only a pointer the call really replaced is closed. With a result of 5, say, the three
    // outcomes read "5 null", "5 untouched" and plain "5".
    if (session == nullptr)
        out += " null";
    else if (session == reinterpret_cast<KvxSession *>(&session))
        out += " untouched";
    else
        KvxCloseSession(session);
    return out;
}

// Options of `size` bytes, as a later version's: the byte after the known
// fields is `first`, the others 0.
std::string OpenLarger(uint32_t size, unsigned char first) {
    // Aligned because the bytes are passed on as a KvxSessionOptions. Size may claim up to
    // 4294967295 bytes while 1100 exist, so this rests on the library's reading limit of 1024;
    // raising that limit past 1100 means enlarging the array.
    alignas(KvxSessionOptions) unsigned char bytes[1100] = {};
    KvxSessionOptions options = Options(nullptr, KVX_ENCODING_UTF8, nullptr);
    options.Size = size;
    std::memcpy(bytes, &options, sizeof options);
    // This is the first byte past the known struct, so with a size of sizeof options + 1 it is the
    // only extra byte the call is told of.
    bytes[sizeof options] = first;
    return Open(reinterpret_cast<const KvxSessionOptions *>(bytes));
}

// Date locale names: the C locale, the test locales by every spelling,
// locales the test machine has not made, and names that are no names.
const std::vector<std::string> &DateLocaleNames() {
    // Built on the first call and shared by reference afterwards. The order here is the order of
    // the rows, and the last two names differ by one character in length, 63 against 64.
    static const std::vector<std::string> names = {"C",
                                                   "POSIX",
                                                   "test_accents",
                                                   "test_accents.UTF-8",
                                                   "test_accents.ISO-8859-1",
                                                   "test-accents",
                                                   "test-accents.ISO-8859-1",
                                                   "test_accents@euro",
                                                   "test_long_dates",
                                                   "test_long_dates.UTF-8",
                                                   "test.ISO-8859-1",
                                                   "test.ISO-8859-15",
                                                   "test.CP1252",
                                                   "test.EUC-JP",
                                                   "test.SHIFT_JIS",
                                                   "de_DE",
                                                   "no_SUCH",
                                                   "",
                                                   "../test_accents",
                                                   "test accents",
                                                   "test/accents",
                                                   std::string(63, 'a'),
                                                   std::string(64, 'a')};
    return names;
}

constexpr int32_t Encodings[] = {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM};

// Every value other than KVX_ENCODING_UTF8 reads as "system", so this suits only the values in
// Encodings.
std::string EncodingName(int32_t encoding) {
    return encoding == KVX_ENCODING_UTF8 ? "utf8" : "system";
}

} // namespace

void AnswerInitialTables(Answers &answers) {
    answers.BeginCase("init");
    AddNineRows(answers, "shooting", ShootingNine);
    AddNineRows(answers, "image", ImageNine);
    // Opened after the nine functions' rows are taken. The object's sessions, languages and opened
    // lists run in parallel: one index stands for one language in all three.
    LanguageSessions sessions(KVX_ENCODING_UTF8, nullptr);
    for (size_t i = 0; i < sessions.sessions.size(); ++i) {
        // A language whose session did not open still gets a row, holding the open call's result,
        // so a failure shows in the answers instead of dropping out.
        if (sessions.sessions[i] == nullptr) {
            answers.Add("sess", sessions.languages[i], "opened",
                        std::to_string(sessions.opened[i]));
            continue;
        }
        AddSessionRows(answers, "sess", sessions.languages[i], sessions.sessions[i],
                       KVX_TABLE_SHOOTING);
        AddSessionRows(answers, "sess", sessions.languages[i], sessions.sessions[i],
                       KVX_TABLE_IMAGE);
    }
    answers.EndCase();
}

void AnswerInterface(Answers &answers) {
    answers.BeginCase("version");
    answers.Add("api", "KvxGetVersion", Quoted(KvxGetVersion()));
    answers.Add("api", "KvxGetLanguages", Quoted(KvxGetLanguages()));
    answers.EndCase();

    answers.BeginCase("options");
    answers.Add("api", "null options", Open(nullptr));
    // Called directly because Open always passes a real place for the session.
    answers.Add("api", "null session", std::to_string(KvxOpenSession(nullptr, nullptr)));
    // Named by how they stand to the options' size, which is the pointers'.
    const uint32_t size = sizeof(KvxSessionOptions);
    const std::pair<const char *, uint32_t> smaller[] = {
        {"0", 0}, {"1", 1}, {"a byte short", size - 1}, {"exact", size}};
    for (const auto &[name, s] : smaller) {
        KvxSessionOptions options = Options(nullptr, KVX_ENCODING_UTF8, nullptr);
        // Only the claimed size changes; the struct behind it is complete in every round.
        options.Size = s;
        answers.Add("api", std::string("size ") + name, Open(&options));
    }
    // Larger options are read no further than 1024 bytes.
    const std::pair<const char *, uint32_t> larger[] = {{"a byte more", size + 1},
                                                        {"8 bytes more", size + 8},
                                                        {"1024", 1024},
                                                        {"1025", 1025},
                                                        {"4294967295", 0xFFFFFFFF}};
    for (const auto &[name, s] : larger) {
        // Each size is tried with the extra byte 0 and then 1, so the pair of rows shows whether
        // its content changes the result.
        answers.Add("api", std::string("size ") + name + " zeros", OpenLarger(s, 0));
        answers.Add("api", std::string("size ") + name + " set", OpenLarger(s, 1));
    }
    for (const int32_t encoding : {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM, 2, -1, 0x7FFFFFFF}) {
        const KvxSessionOptions options = Options(nullptr, encoding, nullptr);
        answers.Add("api", "encoding " + std::to_string(encoding), Open(&options));
    }
    // The carried languages come first, followed by near misses such as another letter case, stray
    // blanks, a region suffix or a full name.
    std::vector<std::string> languages = kvx::testing::CarriedLanguages();
    for (const char *other : {"", "xx", "IT", "it ", " it", "it_IT", "en-GB", "e", "italiano"})
        languages.emplace_back(other);
    for (const std::string &language : languages) {
        const KvxSessionOptions options = Options(language.c_str(), KVX_ENCODING_UTF8, nullptr);
        answers.Add("api", "language " + Quoted(language), Open(&options));
    }
    // Stands apart from the loop because a std::string cannot hold a null pointer.
    const KvxSessionOptions nullLanguage = Options(nullptr, KVX_ENCODING_SYSTEM, nullptr);
    answers.Add("api", "language null", Open(&nullLanguage));
    answers.EndCase();

    // Null and unknown arguments of every session call.
    answers.BeginCase("arguments");
    // This one session serves the GetRow and GetRows calls below. The result of opening with null
    // options is already a row of the "options" case.
    KvxSession *session = nullptr;
    KvxOpenSession(nullptr, &session);
    // Real zeroed records, so that the null session is the only bad argument in the two Set calls.
    const ShootingPrm shooting{};
    const ImageProp image{};
    KvxRow row{};
    KvxRow rows[2] = {};
    answers.Add("api", "SetShootingPrm null session",
                std::to_string(KvxSessionSetShootingPrm(nullptr, &shooting)));
    answers.Add("api", "SetImageProp null session",
                std::to_string(KvxSessionSetImageProp(nullptr, &image)));
    answers.Add("api", "GetRow null session",
                std::to_string(KvxSessionGetRow(nullptr, KVX_TABLE_IMAGE, 0, &row)));
    answers.Add("api", "GetRow null row",
                std::to_string(KvxSessionGetRow(session, KVX_TABLE_IMAGE, 0, nullptr)));
    // Two bad arguments at once, so the row shows which result wins when both the row pointer and
    // the index are wrong.
    answers.Add("api", "GetRow null row past the end",
                std::to_string(KvxSessionGetRow(session, KVX_TABLE_IMAGE, 99, nullptr)));
    for (const int32_t table : {-1, 2, 0x7FFFFFFF}) {
        answers.Add("api", "GetRow table " + std::to_string(table),
                    std::to_string(KvxSessionGetRow(session, table, 0, &row)));
        answers.Add("api", "GetRows table " + std::to_string(table),
                    std::to_string(KvxSessionGetRows(session, table, rows, 2)));
    }
    for (const int32_t r : {INT32_MIN, -1, 0x7FFFFFFF})
        answers.Add("api", "GetRow row " + std::to_string(r),
                    std::to_string(KvxSessionGetRow(session, KVX_TABLE_SHOOTING, r, &row)));
    answers.Add("api", "GetRows null session",
                std::to_string(KvxSessionGetRows(nullptr, KVX_TABLE_IMAGE, rows, 2)));
    // Null rows are tried with capacity 1 here and capacity 0 below, which shows whether the
    // pointer matters when there is no room to write to.
    answers.Add("api", "GetRows null rows",
                std::to_string(KvxSessionGetRows(session, KVX_TABLE_IMAGE, nullptr, 1)));
    for (const int32_t capacity : {-1, INT32_MIN})
        answers.Add("api", "GetRows capacity " + std::to_string(capacity),
                    std::to_string(KvxSessionGetRows(session, KVX_TABLE_IMAGE, rows, capacity)));
    answers.Add("api", "GetRows null rows, capacity 0",
                std::to_string(KvxSessionGetRows(session, KVX_TABLE_SHOOTING, nullptr, 0)));
    KvxCloseSession(session);
    // Closing gives no result to record, so the row after it is a fixed word that appears only if
    // the call comes back.
    KvxCloseSession(nullptr);
    answers.Add("api", "CloseSession null", "returns");
    answers.EndCase();
}

void AnswerDateLocales(Answers &answers) {
    answers.BeginCase("date-locales");
    for (const std::string &name : DateLocaleNames()) {
        for (const int32_t encoding : Encodings) {
            const KvxSessionOptions options = Options(nullptr, encoding, name.c_str());
            answers.Add("api", EncodingName(encoding) + ' ' + Quoted(name), Open(&options));
        }
    }
    answers.EndCase();
}

// Opens the sessions once and reuses them for every case. Names that fail to open are skipped
// here, as AnswerDateLocales records their results.
void AnswerNamedDateLocales(Answers &answers, const std::vector<ImageCase> &cases) {
    struct Named {
        std::string name;
        KvxSession *session;
    };
    std::vector<Named> sessions;
    for (const std::string &locale : DateLocaleNames()) {
        for (const int32_t encoding : Encodings) {
            const KvxSessionOptions options = Options(nullptr, encoding, locale.c_str());
            KvxSession *session = nullptr;
            if (KvxOpenSession(&options, &session) == KVX_OK)
                sessions.push_back({EncodingName(encoding) + ' ' + locale, session});
        }
    }
    for (const ImageCase &c : cases) {
        answers.BeginCase("named-" + c.id);
        for (const Named &named : sessions) {
            // Set anew before each read, so a row never shows the previous case's record. A case
            // without a record passes null.
            KvxSessionSetImageProp(named.session, c.record ? &*c.record : nullptr);
            // Zeroed for each read: if the call fails without writing to it, the row still has
            // defined content, ValueId 0 and "(null)".
            KvxRow row{};
            const int32_t result =
                KvxSessionGetRow(named.session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_SHOT_DATE, &row);
            answers.Add("named", named.name, "date",
                        std::to_string(result) + ' ' + std::to_string(row.ValueId) + ' ' +
                            Quoted(row.Value != nullptr ? row.Value : "(null)"));
        }
        answers.EndCase();
    }
    // Named does not close its session, so each is closed here, after the last case has used it.
    for (const Named &named : sessions)
        KvxCloseSession(named.session);
}

} // namespace golden
