/*
 * Turns what the text tables show for a record into answers, one for each cell or row, with result
 * codes and any stray writes. A record is first set through the calls that take no session, whose
 * getters then answer for the last record set, and after that in each open session, whose rows are
 * read singly and in bulk. Buffers and rows are filled with a pattern before a call, which is how
 * untouched and overrun memory is told apart. Digests of the other table, taken before the set and
 * after the reads, tell whether it changed.
 */
#include "tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "support/languages.h"
#include "text_form.h"

namespace golden {

// The row end serves in two ways below: the getters are also asked for that row and the one after
// it, while for sessions it is the number of rows.
const NineTable ShootingNine{"shooting", KVX_SHOOTING_ROW_END, KvxGetStrShootingPrm,
                             KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit};
const NineTable ImageNine{"image", KVX_IMAGE_ROW_END, KvxGetStrImageProp, KvxGetStrImagePropVal,
                          KvxGetStrImagePropUnit};

namespace {

// A call that wrote this very byte would pass for one that wrote nothing, as the checks compare
// only values.
constexpr char Pattern = static_cast<char>(0xA5);
// Past the size a getter is given, to see that it writes nothing there.
constexpr int32_t Margin = 16;
// The largest size Call may be given: its canvas is this plus the margin, and it fills size plus
// margin bytes without checking.
constexpr int32_t FullSize = 512;

// Row 5 gives "r05", 12 gives "r12" and -1 gives "r-1"; the padding keeps rows from 0 to 99 in
// order when sorted as text.
std::string RowName(int32_t row) {
    std::string digits = std::to_string(row < 0 ? -row : row);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return row < 0 ? "r-" + std::to_string(-row) : "r" + digits;
}

// The fields of one table's rows, made once.
struct RowFields {
    std::vector<std::string> names; // from row -2
    explicit RowFields(const char *prefix, const char *suffix) {
        // The rows asked for go up to one past a table's end, and the operator below does not
        // check its index. A table with an end above 59 needs a higher limit here.
        for (int32_t row = -2; row <= 60; ++row)
            names.push_back(prefix + RowName(row) + suffix);
    }
    // Row -2 is at index 0, so row 5 is at index 7.
    const std::string &operator[](int32_t row) const { return names[static_cast<size_t>(row + 2)]; }
};

// One getter call into a buffer of `size` bytes (none for a null buffer):
// its result, and what the buffer holds after it: "-" when left as it
// was, else the text up to its zero, "+0" when zero after it up to the
// size, "+?" and the bytes when anything else changed there.
std::string Call(Getter getter, int32_t row, int32_t size, bool nullBuffer = false) {
    std::array<char, FullSize + Margin> canvas;
    // A negative size leaves no room at all, so whatever is written counts as past the end; the
    // getter itself still gets the negative number.
    const int32_t room = std::max(size, 0);
    std::fill_n(canvas.begin(), room + Margin, Pattern);
    const int32_t result = getter(row, nullBuffer ? nullptr : canvas.data(), size);
    std::string out = std::to_string(result);
    const auto untouched = [&](int32_t from, int32_t to) {
        return std::all_of(canvas.begin() + from, canvas.begin() + to,
                           [](char c) { return c == Pattern; });
    };
    // The margin is part of this check, so a call that wrote only past its size is not reported as
    // having left the buffer alone.
    if (nullBuffer || untouched(0, room + Margin))
        return out + " -";
    // The search stops at the size given. Without a zero the whole room is taken as text, and with
    // size 0 that text is empty.
    const void *zero = std::memchr(canvas.data(), 0, static_cast<size_t>(room));
    const int32_t length =
        zero != nullptr ? static_cast<int32_t>(static_cast<const char *>(zero) - canvas.data())
                        : room;
    out += ' ' + Quoted({canvas.data(), static_cast<size_t>(length)});
    if (zero == nullptr)
        out += " (no zero)";
    // With size 8 and the text "abc" the zero is at 3, and bytes 4 to 7 are looked at. Left as
    // they were, they add nothing to the answer. Without a zero the length equals the room, and
    // this step is passed over.
    if (length + 1 < room && !untouched(length + 1, room)) {
        if (std::all_of(canvas.begin() + length + 1, canvas.begin() + room,
                        [](char c) { return c == 0; }))
            out += "+0";
        else
            out += "+?" + Hex(canvas.data() + length + 1, static_cast<size_t>(room - length - 1));
    }
    if (!untouched(room, room + Margin))
        out += " OVERRUN";
    return out;
}

// The column at full size; then, the first time the row shows this text
// in this column, at sizes that cut it or just fit it, at 0 and below,
// and with a null buffer. A text is cut the same way in every case, and
// cutting each anew would make most of the program's time.
std::string Column(const NineTable &table, const char *column, Getter getter, int32_t row) {
    std::string out = Call(getter, row, FullSize);
    // Kept for the whole run and shared by all tables and columns, which is why the key names
    // both. The long answer goes to whichever case shows a text first, so a change in the order of
    // cases moves it to another case.
    static std::set<std::string> cut;
    if (!cut.insert(std::string(table.name) + ' ' + column + ' ' + std::to_string(row) + ' ' + out)
             .second)
        return out;
    std::array<char, FullSize> probe;
    // A negative result counts as length 0, which adds only the sizes 0 and 1 that are in the list
    // anyway.
    const int32_t full = std::max(getter(row, probe.data(), FullSize), 0);
    std::vector<int32_t> sizes = {-1, 0, 1, 2, 3, 8, 17, full, full + 1};
    // Sorting comes first because unique drops only equal neighbours. For a length of 8 the sizes
    // become -1, 0, 1, 2, 3, 8, 9 and 17, each tried once.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    out += ';';
    for (const int32_t size : sizes)
        out += ' ' + std::to_string(size) + ':' + Call(getter, row, size);
    // The size 16 would be enough for a real buffer, so the null pointer is the only odd thing
    // about this call.
    return out + "; null:" + Call(getter, row, 16, true);
}

} // namespace

void AddNineRows(Answers &answers, std::string_view entry, const NineTable &table) {
    static const RowFields names("", ".name"), values("", ".value"), units("", ".unit");
    // Starts two rows before the first and ends one past the table's end, so the answers also hold
    // what the getters do with rows out of range.
    for (int32_t row = -2; row <= table.end + 1; ++row) {
        answers.Add(entry, names[row], Column(table, "name", table.name_, row));
        answers.Add(entry, values[row], Column(table, "value", table.value, row));
        answers.Add(entry, units[row], Column(table, "unit", table.unit, row));
    }
}

uint64_t NineSnapshot(const NineTable &table) {
    Digest digest;
    std::array<char, FullSize> text;
    for (int32_t row = 0; row <= table.end; ++row) {
        for (const Getter getter : {table.name_, table.value, table.unit}) {
            // A getter that writes nothing then counts as an empty text, and not as the text left
            // by the call before.
            text[0] = 0;
            const int32_t result = getter(row, text.data(), FullSize);
            digest.Add(std::to_string(result));
            // The zero is digested too and parts the texts: "ab" then "c" differs from "a" then
            // "bc".
            digest.Add({text.data(), std::strlen(text.data()) + 1});
        }
    }
    return digest.Value();
}

// The three lists stay in step, one entry for each language, even when opening fails: AnswerRecord
// uses one index for all of them.
LanguageSessions::LanguageSessions(int32_t encoding, const char *dateLocale)
    : languages(kvx::testing::CarriedLanguages()) {
    for (const std::string &language : languages) {
        KvxSessionOptions options{};
        options.Size = sizeof options;
        // Points into the string held in languages and is not a copy.
        options.Language = language.c_str();
        options.Encoding = encoding;
        options.DateLocale = dateLocale;
        // Starts as null, so an open that fails without setting it leaves a null entry, by which
        // AnswerRecord knows to report the open result instead of rows.
        KvxSession *session = nullptr;
        opened.push_back(KvxOpenSession(&options, &session));
        sessions.push_back(session);
    }
}

// The sessions belong to this object, so a SessionGroup pointing to it must not be used after it
// is gone.
LanguageSessions::~LanguageSessions() {
    for (KvxSession *session : sessions)
        KvxCloseSession(session);
}

namespace {

// Any table number other than the shooting one is taken as the image table, here and in TableName.
int32_t RowCount(int32_t table) {
    return table == KVX_TABLE_SHOOTING ? int32_t{KVX_SHOOTING_ROW_END} : int32_t{KVX_IMAGE_ROW_END};
}

const char *TableName(int32_t table) { return table == KVX_TABLE_SHOOTING ? "shooting" : "image"; }

void AppendText(std::string &out, const char *text, int32_t length) {
    if (text == nullptr) {
        out += "null";
        return;
    }
    AppendQuoted(out, text);
    // The length is shown only where it disagrees with the text: "abc" with length 4 gets "(length
    // 4)" after it. A negative length becomes a huge unsigned number in the comparison and so
    // disagrees too.
    if (static_cast<size_t>(length) != std::strlen(text))
        out += "(length " + std::to_string(length) + ")";
}

// Index is left out, as AddSessionRows reports it only when it is not the row asked for.
void AppendRow(std::string &out, const KvxRow &row) {
    out += std::to_string(row.NameId);
    out += ' ';
    out += std::to_string(row.ValueId);
    out += ' ';
    out += std::to_string(row.UnitId);
    out += ' ';
    AppendText(out, row.Name, row.NameLength);
    out += ' ';
    AppendText(out, row.Value, row.ValueLength);
    out += ' ';
    AppendText(out, row.Unit, row.UnitLength);
}

// Sets the text pointers to pattern bytes as well, so AddSessionRows asks IsUntouched before it
// lets AppendRow follow them.
KvxRow Untouched() {
    KvxRow row;
    std::memset(&row, 0x5A, sizeof row);
    return row;
}

bool IsUntouched(const KvxRow &row) {
    const KvxRow pattern = Untouched();
    return std::memcmp(&row, &pattern, sizeof row) == 0;
}

// Compares contents and not addresses, as two calls may hand out the same text from different
// places. A null equals only another null.
bool SameText(const char *a, const char *b) {
    return a == nullptr || b == nullptr ? a == b : std::strcmp(a, b) == 0;
}

bool SameRow(const KvxRow &a, const KvxRow &b) {
    return a.Index == b.Index && a.NameId == b.NameId && a.ValueId == b.ValueId &&
           a.UnitId == b.UnitId && a.NameLength == b.NameLength && a.ValueLength == b.ValueLength &&
           a.UnitLength == b.UnitLength && SameText(a.Name, b.Name) && SameText(a.Value, b.Value) &&
           SameText(a.Unit, b.Unit);
}

} // namespace

void AddSessionRows(Answers &answers, std::string_view entry, std::string_view language,
                    const KvxSession *session, int32_t table) {
    static const RowFields shootingFields("shooting.", ""), imageFields("image.", "");
    const RowFields &fields = table == KVX_TABLE_SHOOTING ? shootingFields : imageFields;
    const std::string prefix = std::string(TableName(table)) + '.';
    const int32_t count = RowCount(table);
    std::vector<KvxRow> single(static_cast<size_t>(count));
    std::string value;
    // Rows -1, count and count + 1 lie outside the table and are asked for on purpose; they get
    // answers but are not kept in single.
    for (int32_t row = -1; row <= count + 1; ++row) {
        KvxRow out = Untouched();
        const int32_t result = KvxSessionGetRow(session, table, row, &out);
        value = std::to_string(result);
        if (IsUntouched(out)) {
            value += " -";
        } else if (result == KVX_OK) {
            if (out.Index != row)
                value += " index " + std::to_string(out.Index);
            value += ' ';
            AppendRow(value, out);
        } else {
            // The call failed and yet changed the row: that is noted, but its contents are not
            // read.
            value += " written";
        }
        if (row >= 0 && row < count)
            single[static_cast<size_t>(row)] = out;
        answers.Add(entry, language, fields[row], value);
    }
    // All rows at once, a count alone, and a few rows: the same rows, and
    // nothing written past the capacity.
    std::vector<KvxRow> rows(static_cast<size_t>(count) + 1, Untouched());
    value = "all " + std::to_string(KvxSessionGetRows(session, table, rows.data(), count));
    for (int32_t row = 0; row < count; ++row) {
        if (!SameRow(rows[static_cast<size_t>(row)], single[static_cast<size_t>(row)])) {
            value += " differs at " + std::to_string(row);
            break;
        }
    }
    if (!IsUntouched(rows[static_cast<size_t>(count)]))
        value += " past capacity written";
    value += "; count " + std::to_string(KvxSessionGetRows(session, table, nullptr, 0));
    // Puts the pattern back, or rows left from the full read would pass for rows written by this
    // call. The check of rows[2] needs a table of at least two rows.
    std::fill(rows.begin(), rows.end(), Untouched());
    value += "; two " + std::to_string(KvxSessionGetRows(session, table, rows.data(), 2));
    if (!SameRow(rows[0], single[0]) || !SameRow(rows[1], single[1]) || !IsUntouched(rows[2]))
        value += " differs";
    answers.Add(entry, language, prefix + "rows", value);
}

uint64_t SessionSnapshot(const KvxSession *session, int32_t table) {
    std::vector<KvxRow> rows(static_cast<size_t>(RowCount(table)));
    KvxSessionGetRows(session, table, rows.data(), RowCount(table));
    Digest digest;
    for (const KvxRow &row : rows) {
        // Takes NameId and the two numbers after it as one block, so the three ids must stay side
        // by side in KvxRow. The bytes are in the host's order, which does no harm while digests
        // are compared only within one run.
        digest.Add({reinterpret_cast<const char *>(&row.NameId), 3 * sizeof(int32_t)});
        for (const char *text : {row.Name, row.Value, row.Unit})
            digest.Add({text, std::strlen(text) + 1});
    }
    return digest.Value();
}

namespace {

const char *Unchanged(uint64_t before, uint64_t after) {
    return before == after ? "unchanged" : "changed";
}

// One order of steps for both kinds of record. The table number, the first NineTable and both
// setters must all be of the record's kind; the record pointer is only handed on to the setters
// and never read here.
template <typename Record, typename NineSet, typename SessionSet>
void AnswerRecord(Answers &answers, const Record *record, std::span<const SessionGroup> groups,
                  const NineTable &nine, const NineTable &otherNine, int32_t table, NineSet nineSet,
                  SessionSet sessionSet) {
    const uint64_t before = NineSnapshot(otherNine);
    answers.Add("nine", "result", std::to_string(nineSet(record)));
    AddNineRows(answers, "nine", nine);
    // The second digest comes after the rows were read, so a change made by a getter shows here as
    // well as one made by the set call.
    answers.Add("nine", std::string(otherNine.name) + " table",
                Unchanged(before, NineSnapshot(otherNine)));
    const int32_t other = table == KVX_TABLE_SHOOTING ? KVX_TABLE_IMAGE : KVX_TABLE_SHOOTING;
    for (const SessionGroup &group : groups) {
        for (size_t i = 0; i < group.sessions->sessions.size(); ++i) {
            KvxSession *session = group.sessions->sessions[i];
            const std::string &language = group.sessions->languages[i];
            if (session == nullptr) {
                answers.Add(group.entry, language, "opened",
                            std::to_string(group.sessions->opened[i]));
                continue;
            }
            // Taken anew for each session, just before its set call, since each session has its
            // own tables.
            const uint64_t otherBefore = SessionSnapshot(session, other);
            answers.Add(group.entry, language, "result",
                        std::to_string(sessionSet(session, record)));
            AddSessionRows(answers, group.entry, language, session, table);
            answers.Add(group.entry, language, std::string(TableName(other)) + " table",
                        Unchanged(otherBefore, SessionSnapshot(session, other)));
        }
    }
}

} // namespace

void AnswerShootingRecord(Answers &answers, const ShootingPrm *record,
                          std::span<const SessionGroup> groups) {
    // The table that the record fills comes first and the one to be watched second;
    // AnswerImageRecord passes them the other way round.
    AnswerRecord(answers, record, groups, ShootingNine, ImageNine, KVX_TABLE_SHOOTING,
                 KvxSetShootingPrm, KvxSessionSetShootingPrm);
}

void AnswerImageRecord(Answers &answers, const ImageProp *record,
                       std::span<const SessionGroup> groups) {
    AnswerRecord(answers, record, groups, ImageNine, ShootingNine, KVX_TABLE_IMAGE, KvxSetImageProp,
                 KvxSessionSetImageProp);
}

} // namespace golden
