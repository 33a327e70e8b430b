// SPDX-License-Identifier: MIT
// KvPropSt: C++ interface over the C interface of kvpropst.h.
//
// Header-only, and needs C++20: CMake programs get it by linking
// KvPropSt::Cxx, others compile with -std=c++20 or later.
//
// Nothing thrown here crosses into the library: the stream operations
// handed to KvxMakeImageProp are noexcept and only copy bytes. The
// functions below may throw std::bad_alloc while they build their own
// results, outside any library call.
//
// Threads: the free functions ShootingRows and ImagePropRows set one of the
// nine functions' process-wide tables and read it back: call them from one
// thread at a time. A Session has tables of its own: one session per
// thread, any number of threads. MakeImageProp may run on any thread.
//
// Texts of the free functions are the library's narrow texts: on POSIX in
// the codeset of the user's LC_CTYPE, whatever it is (UTF-8 in a UTF-8 or
// the C locale; kvpropst.h says more), on Windows in the system's ANSI code
// page. A Session's are UTF-8 unless it asks for the system's encoding
// (Session::EncodingName names it). Texts copied from records are the
// record's bytes.
#ifndef KVPROPST_HPP
#define KVPROPST_HPP

#if defined(_MSVC_LANG) ? _MSVC_LANG < 202002L : __cplusplus < 202002L
#error "kvpropst.hpp needs C++20: compile with -std=c++20 (MSVC: /std:c++20), or link KvPropSt::Cxx"
#endif

#include "kvpropst.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvpropst {

// A record with every field "not given" where it has such a value, the
// others 0 (KvxInitShootingPrm, KvxInitImageProp): the record to start from.
// NotGiven<ShootingPrm>() and NotGiven<ImageProp>(); no other record has one.
template <typename Record> Record NotGiven() = delete;

template <> inline ShootingPrm NotGiven<ShootingPrm>() {
    ShootingPrm record;
    KvxInitShootingPrm(&record);
    return record;
}

template <> inline ImageProp NotGiven<ImageProp>() {
    ImageProp record;
    KvxInitImageProp(&record);
    return record;
}

// One row of a display table, addressed by its index: a KvxShootingRow or
// KvxImageRow (docs/rows.md).
struct Row {
    int32_t index = 0;
    std::string name;
    std::string value;
    std::string unit;
    // The catalogue ids of the texts (kvpropst.h, KvxRow): given by a
    // Session; -1 from the free functions, which do not know them.
    int32_t nameId = -1;
    int32_t valueId = -1;
    int32_t unitId = -1;
};

// Which rows a table read gives. A row without value has three empty texts
// (the library gives neither name nor unit for it); WithText leaves those
// rows out, All keeps every row before the terminator.
enum class RowSelection { WithText, All };

// The builder's inputs. Optional members are passed as null pointers when
// empty. A present stream with no bytes is an empty stream, not a null one.
struct BuilderInputs {
    ShotRecord shotRecord{};
    std::optional<ExposureRecord> exposureRecord;
    std::string modelName;
    std::optional<ImageRecord> imageRecord;
    std::optional<MovieRecord> movieRecord;
    std::array<std::optional<std::span<const uint8_t>>, 4> sources; // source1 to source4
    std::optional<std::string> altFileName;
    std::optional<std::string> fileName;
    std::optional<std::string> fileName2;
    int32_t time1 = 0;
    int32_t time2 = 0;
    uint32_t imageFileSize = 0;
    uint32_t movieFileSize = 0;
    int32_t dirNumber = 0;
    int32_t fileNumber = 0;
};

namespace detail {

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// Room for the longest text of either table (a 259-character file name).
inline constexpr int32_t TextRoom = 512;

// A getter's text by its result, never past the buffer.
inline std::string TextOf(const char *text, int32_t length) {
    if (length <= 0)
        return {};
    return std::string(text, static_cast<size_t>(length < TextRoom ? length : TextRoom - 1));
}

inline std::string ReadColumn(Getter getter, int32_t index) {
    char text[TextRoom] = {};
    return TextOf(text, getter(index, text, TextRoom));
}

inline std::vector<Row> ReadTable(Getter name, Getter value, Getter unit, RowSelection selection) {
    std::vector<Row> rows;
    for (int32_t index = 0;; ++index) {
        char probe[TextRoom] = {};
        const int32_t valueLength = value(index, probe, TextRoom);
        if (valueLength < 0)
            break; // the terminator
        Row row{index, ReadColumn(name, index), TextOf(probe, valueLength),
                ReadColumn(unit, index)};
        if (selection == RowSelection::All || !row.name.empty() || !row.value.empty() ||
            !row.unit.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

// A PropSource over bytes in memory.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    uint32_t position = 0;
};

inline MemoryStream &StreamOf(void *context) { return *static_cast<MemoryStream *>(context); }

inline int32_t KVX_CALL MemoryOpen(void *context, int32_t, int32_t *error) noexcept {
    StreamOf(context).position = 0;
    *error = 0;
    return 0;
}

inline int32_t KVX_CALL MemoryClose(void *, int32_t *error) noexcept {
    *error = 0;
    return 0;
}

inline int32_t KVX_CALL MemoryRead(void *context, void *buffer, uint32_t *count,
                                   int32_t *error) noexcept {
    MemoryStream &stream = StreamOf(context);
    const size_t left = stream.bytes.size() - stream.position;
    const size_t taken = *count < left ? *count : left;
    if (taken > 0)
        std::memcpy(buffer, stream.bytes.data() + stream.position, taken);
    stream.position += static_cast<uint32_t>(taken);
    *count = static_cast<uint32_t>(taken);
    *error = 0;
    return 0;
}

inline int32_t KVX_CALL MemorySeek(void *context, int32_t origin, int32_t offset,
                                   int32_t *error) noexcept {
    MemoryStream &stream = StreamOf(context);
    const int64_t base = origin == KVX_SEEK_END ? static_cast<int64_t>(stream.bytes.size()) : 0;
    const int64_t target = base + offset;
    if ((origin != KVX_SEEK_SET && origin != KVX_SEEK_END) || target < 0 ||
        target > static_cast<int64_t>(stream.bytes.size())) {
        *error = 1;
        return -1;
    }
    stream.position = static_cast<uint32_t>(target);
    *error = 0;
    return 0;
}

inline uint32_t KVX_CALL MemoryTell(void *context, int32_t *error) noexcept {
    *error = 0;
    return StreamOf(context).position;
}

inline const char *TextOrNull(const std::optional<std::string> &text) {
    return text ? text->c_str() : nullptr;
}

template <typename T> const T *RecordOrNull(const std::optional<T> &record) {
    return record ? &*record : nullptr;
}

} // namespace detail

// Sets the shooting table from `record` and reads its rows.
inline std::vector<Row> ShootingRows(const ShootingPrm &record,
                                     RowSelection selection = RowSelection::WithText) {
    KvxSetShootingPrm(&record);
    return detail::ReadTable(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal,
                             KvxGetStrShootingPrmUnit, selection);
}

// Sets the image-property table from `record` and reads its rows.
inline std::vector<Row> ImagePropRows(const ImageProp &record,
                                      RowSelection selection = RowSelection::WithText) {
    KvxSetImageProp(&record);
    return detail::ReadTable(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit,
                             selection);
}

// Builds an image-property record. The record starts all zero, so the
// fields the builder leaves alone are defined. Streams larger than 4 GiB
// are given as empty streams (their size does not fit the interface).
inline ImageProp MakeImageProp(const BuilderInputs &inputs) {
    std::array<detail::MemoryStream, 4> streams{};
    std::array<PropSource, 4> sources{};
    std::array<const PropSource *, 4> present{};
    for (size_t i = 0; i < 4; ++i) {
        if (!inputs.sources[i])
            continue;
        if (inputs.sources[i]->size() <= UINT32_MAX)
            streams[i].bytes = *inputs.sources[i];
        sources[i] =
            PropSource{&streams[i],        nullptr, detail::MemoryOpen, detail::MemoryClose,
                       detail::MemoryRead, nullptr, detail::MemorySeek, detail::MemoryTell};
        present[i] = &sources[i];
    }
    ImageProp record{};
    // The result is not checked: the call fails only for a null shot record
    // or model name, and both are always given here.
    KvxMakeImageProp(&inputs.shotRecord, detail::RecordOrNull(inputs.exposureRecord),
                     inputs.modelName.c_str(), detail::RecordOrNull(inputs.imageRecord),
                     detail::RecordOrNull(inputs.movieRecord), present[0], present[1], present[2],
                     present[3], detail::TextOrNull(inputs.altFileName),
                     detail::TextOrNull(inputs.fileName), detail::TextOrNull(inputs.fileName2),
                     inputs.time1, inputs.time2, inputs.imageFileSize, inputs.movieFileSize,
                     inputs.dirNumber, inputs.fileNumber, &record);
    return record;
}

// A session's failure: code() is the KVX_ERROR_ result of kvpropst.h,
// what() "kvpropst: " and the library's text for it (KvxResultText).
class Error : public std::runtime_error {
  public:
    explicit Error(int32_t code)
        : std::runtime_error(std::string("kvpropst: ") + KvxResultText(code)), code_(code) {}
    int32_t code() const noexcept { return code_; }

  private:
    int32_t code_;
};

// How a Session is opened; the defaults are the library's. Every member has
// its default, so that Session({"en"}) names only what it sets.
struct SessionOptions {
    std::string language = {};                  // "" = the build's language
    int32_t encoding = KVX_ENCODING_UTF8;       // or KVX_ENCODING_SYSTEM
    std::optional<std::string> dateLocale = {}; // none = the user's formats
};

// Both display tables of a caller's own (KvxOpenSession): one per thread.
// Movable, not copyable; closed when it goes.
class Session {
  public:
    explicit Session(const SessionOptions &options = {}) {
        KvxSessionOptions raw{};
        raw.Size = sizeof raw;
        raw.Language = options.language.c_str();
        raw.Encoding = options.encoding;
        raw.DateLocale = options.dateLocale ? options.dateLocale->c_str() : nullptr;
        if (const int32_t result = KvxOpenSession(&raw, &session_); result != KVX_OK)
            throw Error(result);
    }
    ~Session() { KvxCloseSession(session_); }
    Session(Session &&other) noexcept : session_(std::exchange(other.session_, nullptr)) {}
    Session &operator=(Session &&other) noexcept {
        if (this != &other) {
            KvxCloseSession(session_);
            session_ = std::exchange(other.session_, nullptr);
        }
        return *this;
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Sets the session's shooting table from `record` and reads its rows,
    // with their ids; the selection as for the free function. Throws Error
    // for a moved-from session.
    std::vector<Row> ShootingRows(const ShootingPrm &record,
                                  RowSelection selection = RowSelection::WithText) {
        Check(KvxSessionSetShootingPrm(session_, &record));
        return Rows(KVX_TABLE_SHOOTING, selection);
    }

    // The same for the image-property table.
    std::vector<Row> ImagePropRows(const ImageProp &record,
                                   RowSelection selection = RowSelection::WithText) {
        Check(KvxSessionSetImageProp(session_, &record));
        return Rows(KVX_TABLE_IMAGE, selection);
    }

    // The encoding of the session's texts, "UTF-8", "ISO-8859-1", ...
    // (KvxSessionEncoding); null for a moved-from session.
    const char *EncodingName() const noexcept { return KvxSessionEncoding(session_); }

    KvxSession *get() const noexcept { return session_; }

  private:
    static int32_t Check(int32_t result) {
        if (result < 0)
            throw Error(result);
        return result;
    }

    std::vector<Row> Rows(int32_t table, RowSelection selection) const {
        std::vector<KvxRow> raw(
            static_cast<size_t>(Check(KvxSessionGetRows(session_, table, nullptr, 0))));
        Check(KvxSessionGetRows(session_, table, raw.data(), static_cast<int32_t>(raw.size())));
        std::vector<Row> rows;
        for (const KvxRow &row : raw) {
            if (selection == RowSelection::WithText && row.NameLength == 0 &&
                row.ValueLength == 0 && row.UnitLength == 0)
                continue;
            rows.push_back({row.Index, std::string(row.Name, static_cast<size_t>(row.NameLength)),
                            std::string(row.Value, static_cast<size_t>(row.ValueLength)),
                            std::string(row.Unit, static_cast<size_t>(row.UnitLength)), row.NameId,
                            row.ValueId, row.UnitId});
        }
        return rows;
    }

    KvxSession *session_ = nullptr;
};

} // namespace kvpropst

#endif // KVPROPST_HPP
