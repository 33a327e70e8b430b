/*
 * Opens sessions from checked options, stores records in them and hands out the rows of their two
 * tables. OpenSession checks the options before it allocates, then makes the date format inside
 * the session, points the settings at it and resets both tables. The setters change one table's
 * state each, and the row getters read that state with the session's text settings. Nothing here
 * is shared between sessions, and no lock is taken, so calls on one session must not overlap when
 * one of them changes it.
 */
#include "session/session.h"

#include <cstring>
#include <new>

#include "frame/display_row.h"
#include "imagedisplay/set_image_prop.h"
#include "platform/string_resource.h"
#include "session/session_memory.h"
#include "shooting/set_shooting_prm.h"

namespace kvx {

namespace {

// What a caller's options ask for, checked.
struct SessionChoice {
    int32_t catalogue;
    Encoding encoding;
    // Null for the user's formats, otherwise the caller's own string and not a copy: it must last
    // until MakeDateFormat has returned.
    const char *dateLocale;
};

// Options of a later version may be larger; a library this old reads no
// more than this of them, so that a wild Size cannot make it read far.
constexpr uint32_t MaxOptionsSize = 1024;

// No language, null or "", means catalogue 0; one that FindCatalogue does not know is an error and
// not a fallback to 0.
int32_t ChooseCatalogue(const char *language, int32_t &catalogue) {
    catalogue = 0;
    if (language == nullptr || language[0] == 0)
        return KVX_OK;
    const int32_t found = platform::FindCatalogue(language);
    if (found < 0)
        return KVX_ERROR_LANGUAGE;
    catalogue = found;
    return KVX_OK;
}

int32_t ReadOptions(const KvxSessionOptions *options, SessionChoice &choice) {
    choice = {0, Encoding::Utf8, nullptr};
    if (options == nullptr)
        return KVX_OK;
    // Size is read alone and first, since it tells how much of the structure may be read at all.
    const uint32_t size = options->Size;
    if (size < KVX_SESSION_OPTIONS_SIZE_1_1 || size > MaxOptionsSize)
        return KVX_ERROR_ARGUMENT;
    // Fields a later version knows and this one does not must be unset.
    const auto *bytes = reinterpret_cast<const unsigned char *>(options);
    // Runs only when the caller's structure is the larger: with a Size 8 above
    // sizeof(KvxSessionOptions), it checks those 8 bytes.
    for (uint32_t i = sizeof(KvxSessionOptions); i < size; ++i) {
        if (bytes[i] != 0)
            return KVX_ERROR_ARGUMENT;
    }
    // An earlier version's options end sooner: the fields past them keep
    // their defaults, and nothing past Size is read.
    KvxSessionOptions known{};
    std::memcpy(&known, options, size < sizeof known ? size : sizeof known);
    if (known.Encoding == KVX_ENCODING_UTF8)
        choice.encoding = Encoding::Utf8;
    else if (known.Encoding == KVX_ENCODING_SYSTEM)
        choice.encoding = Encoding::System;
    else
        return KVX_ERROR_ARGUMENT;
    // "" is the user's formats, as it is setlocale's.
    const char *dateLocale = known.DateLocale;
    choice.dateLocale = dateLocale != nullptr && dateLocale[0] != 0 ? dateLocale : nullptr;
    // Looked up last, so a wrong encoding is reported ahead of an unknown language.
    return ChooseCatalogue(known.Language, choice.catalogue);
}

int32_t ResultOf(platform::DateFormatResult result) {
    switch (result) {
    case platform::DateFormatResult::Made:
        return KVX_OK;
    case platform::DateFormatResult::UnknownLocale:
        return KVX_ERROR_LOCALE;
    case platform::DateFormatResult::NoConverter:
        return KVX_ERROR_CODESET;
    case platform::DateFormatResult::NoMemory:
        break;
    }
    // NoMemory ends here, as would a value outside the enumeration.
    return KVX_ERROR_MEMORY;
}

// Copies pointers and lengths, not the texts, so a row can be read only as long as the texts it
// points to last.
void FillRow(const WholeRow &whole, int32_t index, KvxRow &out) {
    out.Index = index;
    out.NameId = whole.nameId;
    out.ValueId = whole.valueId;
    out.UnitId = whole.unitId;
    out.Name = whole.name.text;
    out.Value = whole.value.text;
    out.Unit = whole.unit.text;
    out.NameLength = whole.name.length;
    out.ValueLength = whole.value.length;
    out.UnitLength = whole.unit.length;
}

// The rows of a table, before its terminator.
int32_t RowCount(int32_t table) {
    return table == KVX_TABLE_SHOOTING ? int32_t{KVX_SHOOTING_ROW_END} : int32_t{KVX_IMAGE_ROW_END};
}

// Must be asked before RowCount and ReadRow, which take every value but KVX_TABLE_SHOOTING for the
// image table.
bool IsTable(int32_t table) { return table == KVX_TABLE_SHOOTING || table == KVX_TABLE_IMAGE; }

// Row `index` (below the table's row count) of a table.
void ReadRow(const KvxSession &session, int32_t table, int32_t index, KvxRow &out) {
    const auto at = static_cast<size_t>(index);
    const TextSource &texts = session.settings.texts;
    FillRow(table == KVX_TABLE_SHOOTING ? RowTexts(ShootingRows, session.shooting, at, texts)
                                        : RowTexts(ImageRows, session.image, at, texts),
            index, out);
}

} // namespace

int32_t OpenSession(const KvxSessionOptions *options, KvxSession **session) {
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    *session = nullptr;
    // The caller's pointer is already null here, so each failure below leaves it null.
    SessionChoice choice{};
    if (const int32_t result = ReadOptions(options, choice); result != KVX_OK)
        return result;
    void *memory = AllocateSession(sizeof(KvxSession));
    if (memory == nullptr)
        return KVX_ERROR_MEMORY;
    auto *made = new (memory) KvxSession{};
    if (const int32_t result = ResultOf(
            platform::MakeDateFormat(choice.dateLocale, choice.encoding, made->dateFormat));
        result != KVX_OK) {
        // The steps of CloseSession without FreeDateFormat, as no format was made.
        made->~KvxSession();
        ReleaseSession(made);
        return result;
    }
    // The settings point at the date format within the same block, so a session must stay where it
    // was built: a copy would still use the first one's format.
    made->settings = {{choice.catalogue, choice.encoding}, &made->dateFormat};
    // SessionGetRow does not ask whether a record was ever set, so both tables must be in order
    // before the caller gets the session.
    ResetValueIds(made->shooting);
    ResetValueIds(made->image);
    *session = made;
    return KVX_OK;
}

void CloseSession(KvxSession *session) {
    if (session == nullptr)
        return;
    // The date format lies inside the session, so it is freed before the destructor and the
    // release end its storage.
    platform::FreeDateFormat(session->dateFormat);
    session->~KvxSession();
    ReleaseSession(session);
}

int32_t SessionSetShootingPrm(KvxSession *session, const ShootingPrm *record) {
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    SetShootingPrm(session->shooting, record);
    return KVX_OK;
}

int32_t SessionSetImageProp(KvxSession *session, const ImageProp *record) {
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    // Unlike SetShootingPrm, this takes the session's settings, which must therefore be complete
    // before the first record.
    SetImageProp(session->image, record, session->settings);
    return KVX_OK;
}

int32_t SessionGetRow(const KvxSession *session, int32_t table, int32_t row, KvxRow *out) {
    if (session == nullptr || out == nullptr || !IsTable(table))
        return KVX_ERROR_ARGUMENT;
    // Wrong arguments are told apart from a row outside the table, so a caller can count up from 0
    // until KVX_END; `out` is then left as it was.
    if (row < 0 || row >= RowCount(table))
        return KVX_END;
    ReadRow(*session, table, row, *out);
    return KVX_OK;
}

// Returns the table's full row count whatever the capacity: for a table of 30 rows, a capacity of
// 10 fills 10 and returns 30. Null rows with capacity 0 just ask for the count.
int32_t SessionGetRows(const KvxSession *session, int32_t table, KvxRow *rows, int32_t capacity) {
    if (session == nullptr || !IsTable(table) || capacity < 0 || (rows == nullptr && capacity > 0))
        return KVX_ERROR_ARGUMENT;
    const int32_t count = RowCount(table);
    for (int32_t index = 0; index < count && index < capacity; ++index)
        ReadRow(*session, table, index, rows[index]);
    return count;
}

const char *SessionEncoding(const KvxSession *session) {
    if (session == nullptr)
        return nullptr;
    return platform::TextEncodingName(session->settings.texts.encoding);
}

} // namespace kvx
