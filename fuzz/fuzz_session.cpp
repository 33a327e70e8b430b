// Sessions on decoded options and records: a language, an encoding and a
// date locale name from the input (known ones or arbitrary bytes), Size
// values below, at and past the record's with its trailing bytes, then
// both tables set from records made of the input and read every way. The
// rows must keep every promise of KvxRow, and a session of the nine
// functions' language, encoding and formats must give their texts.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kvpropst.h"
#include "support/languages.h"
#include "support/sample_picture.h"

namespace {

[[noreturn]] void Fail(const char *what, int32_t detail = 0) {
    std::fprintf(stderr, "session check failed: %s (%d)\n", what, detail);
    std::abort();
}

void Check(bool ok, const char *what, int32_t detail = 0) {
    if (!ok)
        Fail(what, detail);
}

// The first is the nine functions'.
const std::vector<std::string> gLanguages = kvx::testing::CarriedLanguages();

// Names a system may know, in both spellings, and names no system knows.
constexpr const char *DateLocales[] = {
    "it_IT",     "it-IT",      "it_IT.UTF-8", "it_IT.ISO-8859-1", "it-IT.utf8", "C",
    "POSIX",     "C.UTF-8",    "en_US",       "de_DE@euro",       "ja_JP.utf8", "",
    "../../etc", "it_IT/../x", "xx_XX",       "it_IT.EUC-JP",     "it_IT@",     "-"};

// What the options are and what of them is wrong.
struct Options {
    std::vector<unsigned char> bytes; // the record and what follows it
    bool null = false;
    std::string language, dateLocale;
    bool hasLanguage = false, hasDateLocale = false;
    bool malformed = false; // Size or Encoding
    bool unknownLanguage = false;
    // A name that is no carried tag but begins with a carried language's
    // subtag ("PT-br", "zh_TW", "de-AT-1996") may stand for one by the
    // rule of names, or not.
    bool mayBeKnownLanguage = false;
    bool buildsTexts = false; // the nine functions' language, encoding and formats

    // The record, pointing at this object's texts.
    const KvxSessionOptions *Record() {
        // The text pointers are set here, not in MakeOptions, because a short string may keep its
        // characters inside the object and returning Options can move it. The result is good while
        // this object lives unchanged. Null options have no bytes to copy from, hence the early
        // return.
        if (null)
            return nullptr;
        KvxSessionOptions record;
        std::memcpy(&record, bytes.data(), sizeof record);
        record.Language = hasLanguage ? language.c_str() : nullptr;
        record.DateLocale = hasDateLocale ? dateLocale.c_str() : nullptr;
        std::memcpy(bytes.data(), &record, sizeof record);
        return reinterpret_cast<const KvxSessionOptions *>(bytes.data());
    }
};

// As the library sees it: up to the first zero.
std::string ConsumeText(FuzzedDataProvider &in) {
    const std::string text = in.ConsumeRandomLengthString(80);
    return text.substr(0, text.find('\0'));
}

Options MakeOptions(FuzzedDataProvider &in) {
    Options o;
    o.null = in.ConsumeIntegralInRange(0, 15) == 0;
    if (o.null)
        return o;
    KvxSessionOptions record{};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        break;
    case 1:
        o.hasLanguage = true;
        o.language = gLanguages[in.ConsumeIntegralInRange<size_t>(0, gLanguages.size() - 1)];
        break;
    default:
        o.hasLanguage = true;
        o.language = ConsumeText(in);
        break;
    }
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        break;
    case 1:
        o.hasDateLocale = true;
        o.dateLocale =
            DateLocales[in.ConsumeIntegralInRange<size_t>(0, std::size(DateLocales) - 1)];
        break;
    default:
        o.hasDateLocale = true;
        o.dateLocale = ConsumeText(in);
        break;
    }
    record.Encoding =
        in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 1) : in.ConsumeIntegral<int32_t>();
    const uint32_t known = sizeof(KvxSessionOptions);
    uint32_t size = known;
    std::vector<unsigned char> trailing;
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: // too small
        size = in.ConsumeIntegralInRange<uint32_t>(0, known - 1);
        break;
    case 1: // a later version's, its own fields unset or set
        trailing = in.ConsumeBytes<unsigned char>(in.ConsumeIntegralInRange(1, 64));
        if (in.ConsumeBool())
            std::memset(trailing.data(), 0, trailing.size());
        size = known + static_cast<uint32_t>(trailing.size());
        break;
    case 2: // anything
        size = in.ConsumeIntegral<uint32_t>();
        break;
    default:
        break;
    }
    // The caller's record holds Size bytes, where that is a size one could
    // hold; the library must read no further.
    const size_t held = size <= 65536 ? std::max<size_t>(size, known) : known;
    o.bytes.assign(held, 0);
    std::copy_n(trailing.begin(), std::min(trailing.size(), held - known), o.bytes.begin() + known);
    record.Size = size;
    std::memcpy(o.bytes.data(), &record, known);

    bool trailingSet = false;
    for (size_t i = known; i < std::min<size_t>(size, held); ++i)
        trailingSet = trailingSet || o.bytes[i] != 0;
    // The header: a Size past 1024 bytes is refused unread.
    o.malformed = size < known || size > 1024 || trailingSet ||
                  (record.Encoding != KVX_ENCODING_UTF8 && record.Encoding != KVX_ENCODING_SYSTEM);
    bool knownLanguage = !o.hasLanguage || o.language.empty();
    for (const std::string &language : gLanguages)
        knownLanguage = knownLanguage || (o.hasLanguage && o.language == language);
    o.unknownLanguage = !knownLanguage;
    if (o.unknownLanguage) {
        const auto firstSubtag = [](std::string_view name) {
            std::string subtag(name.substr(0, name.find_first_of("-_")));
            for (char &c : subtag)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return subtag;
        };
        for (const std::string &language : gLanguages)
            o.mayBeKnownLanguage =
                o.mayBeKnownLanguage || firstSubtag(o.language) == firstSubtag(language);
    }
    o.buildsTexts = !o.malformed && record.Encoding == KVX_ENCODING_SYSTEM && !o.hasDateLocale &&
                    (!o.hasLanguage || o.language.empty() || o.language == gLanguages[0]);
    return o;
}

// The result the header gives for the options, as far as it says.
void CheckOpen(const Options &o, int32_t result, const KvxSession *session) {
    Check(result == KVX_OK || result == KVX_ERROR_ARGUMENT || result == KVX_ERROR_LANGUAGE ||
              result == KVX_ERROR_LOCALE || result == KVX_ERROR_CODESET ||
              result == KVX_ERROR_MEMORY,
          "an open result the header does not name", result);
    Check((result == KVX_OK) == (session != nullptr), "the session does not match the result",
          result);
    if (o.malformed && o.unknownLanguage)
        Check(result == KVX_ERROR_ARGUMENT || result == KVX_ERROR_LANGUAGE,
              "malformed options with an unknown language", result);
    else if (o.malformed)
        Check(result == KVX_ERROR_ARGUMENT, "malformed options", result);
    else if (o.unknownLanguage && o.mayBeKnownLanguage)
        Check(result != KVX_ERROR_ARGUMENT, "good options with a name of a language's subtag",
              result);
    else if (o.unknownLanguage)
        Check(result == KVX_ERROR_LANGUAGE, "an unknown language", result);
    else if (!o.hasDateLocale)
        Check(result == KVX_OK || result == KVX_ERROR_MEMORY, "good options without a locale",
              result);
    else
        Check(result != KVX_ERROR_ARGUMENT && result != KVX_ERROR_LANGUAGE,
              "good options with a date locale", result);
}

// A record from the input: none, its bytes, or the sample with bytes
// changed.
template <typename Record>
const Record *MakeRecord(FuzzedDataProvider &in, Record &record, const Record &sample) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return nullptr;
    case 1: {
        std::memset(&record, 0, sizeof record);
        const auto bytes = in.ConsumeBytes<unsigned char>(sizeof record);
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char *>(&record));
        return &record;
    }
    default: {
        record = sample;
        auto *bytes = reinterpret_cast<unsigned char *>(&record);
        // Up to 16 single bytes change and the rest keeps the sample's values, so the library also
        // sees records that are nearly plausible.
        for (int n = in.ConsumeIntegralInRange(0, 16); n > 0; --n)
            bytes[in.ConsumeIntegralInRange<size_t>(0, sizeof record - 1)] =
                in.ConsumeIntegral<unsigned char>();
        return &record;
    }
    }
}

// Has to be at least the row count of either table: the row array has four more, and the capacity
// drawn goes up to four past the count.
constexpr int32_t MaxRows = 64;

// Field by field: the record has padding on 64-bit targets.
bool SameRow(const KvxRow &a, const KvxRow &b) {
    // The texts are compared as pointers, not by content, so a row read twice has to come with the
    // same addresses.
    return a.Index == b.Index && a.NameId == b.NameId && a.ValueId == b.ValueId &&
           a.UnitId == b.UnitId && a.Name == b.Name && a.Value == b.Value && a.Unit == b.Unit &&
           a.NameLength == b.NameLength && a.ValueLength == b.ValueLength &&
           a.UnitLength == b.UnitLength;
}

// As an Index the pattern is negative, so no real row looks like it. CheckRow stops at the Index
// of a row left unfilled, before it follows the pattern's pointers.
KvxRow Guard() {
    KvxRow row;
    std::memset(&row, 0xA5, sizeof row);
    return row;
}

// Every promise of one row.
void CheckRow(const KvxRow &row, int32_t index) {
    Check(row.Index == index, "Index is not the row", index);
    const char *const texts[3] = {row.Name, row.Value, row.Unit};
    const int32_t lengths[3] = {row.NameLength, row.ValueLength, row.UnitLength};
    const int32_t ids[3] = {row.NameId, row.ValueId, row.UnitId};
    for (int c = 0; c < 3; ++c) {
        Check(texts[c] != nullptr, "a null text", index);
        Check(lengths[c] >= 0 && std::strlen(texts[c]) == static_cast<size_t>(lengths[c]),
              "a length that is not the text's", index);
        Check(ids[c] >= -1, "an id below -1", index);
        // This holds one way only: id -1 demands an empty text, but an id of 0 or more may come
        // with one too.
        Check(ids[c] != -1 || lengths[c] == 0, "a text where the id says there is none", index);
    }
}

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// What the nine functions give for a row, "" for what they give 0 for.
std::string ClassicText(Getter getter, int32_t row) {
    char text[1024];
    std::memset(text, 0, sizeof text);
    const int32_t result = getter(row, text, sizeof text);
    Check(result >= 0, "the nine functions ended the table early", row);
    // The text is cut by the returned length, not by its terminator, so a wrong length shows when
    // the caller compares it with the row.
    return result > 0 ? std::string(text, static_cast<size_t>(result)) : std::string();
}

void CheckTable(const KvxSession *session, int32_t table, int32_t expectedCount,
                FuzzedDataProvider &in, bool againstClassic) {
    Check(KvxSessionGetRows(session, table, nullptr, 0) == expectedCount, "the row count", table);
    // Rows past the capacity stay as they were.
    KvxRow rows[MaxRows + 4];
    const KvxRow guard = Guard();
    for (KvxRow &row : rows)
        row = guard;
    const int32_t capacity = in.ConsumeIntegralInRange(0, expectedCount + 4);
    Check(KvxSessionGetRows(session, table, rows, capacity) == expectedCount,
          "the row count with rows", capacity);
    // With a capacity of 3, rows 3 to 67 must still hold the guard. The count returned is the
    // table's, whatever the capacity.
    for (int32_t i = capacity; i < MaxRows + 4; ++i)
        Check(SameRow(rows[i], guard), "a row written past the capacity", i);
    // The call above may have filled fewer rows, so all are fetched before the loop reads them.
    Check(KvxSessionGetRows(session, table, rows, expectedCount) == expectedCount,
          "the row count, every row", table);
    const Getter *classic = nullptr;
    static constexpr Getter ShootingGetters[3] = {KvxGetStrShootingPrm, KvxGetStrShootingPrmVal,
                                                  KvxGetStrShootingPrmUnit};
    static constexpr Getter ImageGetters[3] = {KvxGetStrImageProp, KvxGetStrImagePropVal,
                                               KvxGetStrImagePropUnit};
    if (againstClassic)
        classic = table == KVX_TABLE_SHOOTING ? ShootingGetters : ImageGetters;
    for (int32_t i = 0; i < expectedCount; ++i) {
        CheckRow(rows[i], i);
        KvxRow one = guard;
        Check(KvxSessionGetRow(session, table, i, &one) == KVX_OK, "a row in the table", i);
        Check(SameRow(one, rows[i]), "KvxSessionGetRow differs from KvxSessionGetRows", i);
        if (classic != nullptr) {
            Check(ClassicText(classic[0], i) == rows[i].Name, "not the nine functions' name", i);
            Check(ClassicText(classic[1], i) == rows[i].Value, "not the nine functions' value", i);
            Check(ClassicText(classic[2], i) == rows[i].Unit, "not the nine functions' unit", i);
        }
    }
    // Outside the table the answer is KVX_END, not an error, and the caller's row stays untouched.
    // The values lie on both sides, so a bounds check that covers one side fails.
    for (int32_t row : {-1, expectedCount, expectedCount + 1, INT32_MIN, INT32_MAX}) {
        KvxRow one = guard;
        Check(KvxSessionGetRow(session, table, row, &one) == KVX_END, "no end outside the table",
              row);
        Check(SameRow(one, guard), "a row written outside the table", row);
    }
}

void CheckBadCalls(KvxSession *session, FuzzedDataProvider &in) {
    const KvxRow guard = Guard();
    KvxRow one = guard;
    // An arbitrary value can hit a real table, so the checks below run only for one that is
    // neither.
    const int32_t table = in.ConsumeBool() ? in.ConsumeIntegral<int32_t>() : 2;
    if (table != KVX_TABLE_SHOOTING && table != KVX_TABLE_IMAGE) {
        Check(KvxSessionGetRow(session, table, 0, &one) == KVX_ERROR_ARGUMENT, "an unknown table",
              table);
        Check(KvxSessionGetRows(session, table, &one, 1) == KVX_ERROR_ARGUMENT,
              "an unknown table's rows", table);
        Check(SameRow(one, guard), "a row written for an unknown table", table);
    }
    const int32_t capacity = in.ConsumeIntegralInRange<int32_t>(INT32_MIN, -1);
    Check(KvxSessionGetRows(session, KVX_TABLE_IMAGE, &one, capacity) == KVX_ERROR_ARGUMENT,
          "a negative capacity", capacity);
    Check(KvxSessionGetRows(session, KVX_TABLE_IMAGE, nullptr, 1) == KVX_ERROR_ARGUMENT,
          "rows null with a capacity", 1);
    Check(KvxSessionGetRow(session, KVX_TABLE_IMAGE, 0, nullptr) == KVX_ERROR_ARGUMENT, "out null",
          0);
    // The same guard row went to each call above that was given one, so a single comparison covers
    // them.
    Check(SameRow(one, guard), "a row written for a bad call", 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    Options options = MakeOptions(in);
    KvxSession *session = reinterpret_cast<KvxSession *>(&in); // any non-null value
    const int32_t result = KvxOpenSession(options.Record(), &session);
    CheckOpen(options, result, session);
    if (session == nullptr)
        return 0;

    // Built once per process and copied by MakeRecord, so changed bytes do not carry over to the
    // next input.
    static const ShootingPrm SampleShooting = kvx::testing::SampleShootingPrm();
    static const ImageProp SampleImage = kvx::testing::SampleImageProp();
    ShootingPrm shooting;
    ImageProp image;
    const ShootingPrm *shootingRecord = MakeRecord(in, shooting, SampleShooting);
    const ImageProp *imageRecord = MakeRecord(in, image, SampleImage);
    // A null record must be accepted as well, and the row counts expected below stay the same for
    // it.
    Check(KvxSessionSetShootingPrm(session, shootingRecord) == KVX_OK, "set shooting");
    Check(KvxSessionSetImageProp(session, imageRecord) == KVX_OK, "set image");
    // The nine functions' getters take no record or session, so their setters must get the same
    // two records before CheckTable compares the texts. Without buildsTexts those getters are not
    // called.
    if (options.buildsTexts) {
        KvxSetShootingPrm(shootingRecord);
        KvxSetImageProp(imageRecord);
    }
    CheckTable(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_END, in, options.buildsTexts);
    CheckTable(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END, in, options.buildsTexts);
    // Needs the session still open, since each bad call is meant to fail by its other arguments.
    CheckBadCalls(session, in);
    KvxCloseSession(session);
    return 0;
}
