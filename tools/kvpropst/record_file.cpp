/*
 * Converts ShootingPrm and ImageProp records to and from the bytes of a record file. Two
 * compile-time tables give the place and width of the fields, and static assertions check that
 * they cover the records without gap or overlap. Both directions copy the record's bytes as a
 * whole and then pass the copy to SwapIntegers, which reverses multi-byte integers on a big-endian
 * host and does nothing on a little-endian one. The public overloads merely choose the table that
 * belongs to the record type.
 */
#include "record_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

namespace kvtool {

namespace {

// `count` elements of `width` bytes, `stride` bytes apart from `offset` on.
// Integers wider than a byte are swapped on a big-endian host; texts,
// bytes and reserved space are kept as they are.
struct FileField {
    // Counted in bytes from the start of the whole record, also for a field inside a custom
    // function entry.
    size_t offset;
    size_t width;
    size_t count;
    // Equal to `width` when the elements lie side by side; larger when they are spread over an
    // array of structures.
    size_t stride;
    // True makes SwapIntegers reverse the bytes of an element; false leaves them in place.
    bool integer;
};

// Derives the entry from the member's type: a uint16_t[3] at offset 10 gives offset 10, width 2,
// count 3, stride 2 and integer true. A char array has width 1 and is not marked as an integer, so
// its text is not reversed.
template <typename Member> constexpr FileField Field(size_t offset) {
    using Element = std::remove_all_extents_t<Member>;
    static_assert(std::is_integral_v<Element>, "a record file holds no other numbers");
    return {offset, sizeof(Element), sizeof(Member) / sizeof(Element), sizeof(Element),
            sizeof(Element) > 1};
}

// Takes offset and type from the same member name, so the two cannot disagree.
#define KVX_FIELD(Record, member) Field<decltype(Record::member)>(offsetof(Record, member))

// A field of KvxCustomFuncEntry in each of ShootingPrm's 13 entries.
constexpr FileField InEachCustomFunc(FileField field) {
    // Spreads one entry's field over the array: a two-byte number becomes 13 elements of width 2,
    // one entry size apart. A field that is itself an array turns into one wide element per entry;
    // that is no single number, so `integer` is kept just for a count of 1.
    constexpr size_t entries = sizeof(ShootingPrm::CustomFunc) / sizeof(KvxCustomFuncEntry);
    return {offsetof(ShootingPrm, CustomFunc) + field.offset, field.width * field.count, entries,
            sizeof(KvxCustomFuncEntry), field.integer && field.count == 1};
}

// Reserved members are listed too, because CoversExactly asks for the whole record. The order of
// the entries is free, as the check sorts them by offset.
constexpr FileField ShootingFields[] = {
    KVX_FIELD(ShootingPrm, ModelName),
    KVX_FIELD(ShootingPrm, Reserved64),
    KVX_FIELD(ShootingPrm, ImageQuality),
    KVX_FIELD(ShootingPrm, RecordingFormat),
    KVX_FIELD(ShootingPrm, ImageSize),
    KVX_FIELD(ShootingPrm, Reserved68),
    KVX_FIELD(ShootingPrm, FlashMode),
    KVX_FIELD(ShootingPrm, Beep),
    KVX_FIELD(ShootingPrm, ExposureMode),
    KVX_FIELD(ShootingPrm, SceneMode),
    KVX_FIELD(ShootingPrm, DriveMode),
    KVX_FIELD(ShootingPrm, Reserved75),
    KVX_FIELD(ShootingPrm, MeteringMode),
    KVX_FIELD(ShootingPrm, Reserved77),
    KVX_FIELD(ShootingPrm, FocusPoint),
    KVX_FIELD(ShootingPrm, WhiteBalance),
    KVX_FIELD(ShootingPrm, Reserved81),
    KVX_FIELD(ShootingPrm, AfMode),
    KVX_FIELD(ShootingPrm, Reserved83),
    KVX_FIELD(ShootingPrm, ParameterSelector),
    KVX_FIELD(ShootingPrm, Reserved90),
    KVX_FIELD(ShootingPrm, ApertureCode),
    KVX_FIELD(ShootingPrm, ShutterSpeedCode),
    KVX_FIELD(ShootingPrm, ExposureComp),
    KVX_FIELD(ShootingPrm, FlashExposureComp),
    KVX_FIELD(ShootingPrm, Bracketing),
    KVX_FIELD(ShootingPrm, Reserved99),
    KVX_FIELD(ShootingPrm, FocalLength),
    KVX_FIELD(ShootingPrm, LensFocalEnd1),
    KVX_FIELD(ShootingPrm, LensFocalEnd2),
    KVX_FIELD(ShootingPrm, FocalUnitsPerMm),
    KVX_FIELD(ShootingPrm, Reserved112),
    InEachCustomFunc(KVX_FIELD(KvxCustomFuncEntry, Number)),
    InEachCustomFunc(KVX_FIELD(KvxCustomFuncEntry, Setting)),
    InEachCustomFunc(KVX_FIELD(KvxCustomFuncEntry, Unused)),
    KVX_FIELD(ShootingPrm, LastCustomFuncNumber),
    KVX_FIELD(ShootingPrm, LastCustomFuncSetting),
    KVX_FIELD(ShootingPrm, Reserved248),
    KVX_FIELD(ShootingPrm, Contrast),
    KVX_FIELD(ShootingPrm, Sharpness),
    KVX_FIELD(ShootingPrm, Saturation),
    KVX_FIELD(ShootingPrm, OwnerName),
    KVX_FIELD(ShootingPrm, BodyNumber),
};

// CustomFunc is listed here as one plain member, unlike in ShootingFields: Field accepts arrays of
// integral elements but no array of structures.
constexpr FileField ImageFields[] = {
    KVX_FIELD(ImageProp, Reserved),
    KVX_FIELD(ImageProp, AltFileName),
    KVX_FIELD(ImageProp, FileName),
    KVX_FIELD(ImageProp, ModelName),
    KVX_FIELD(ImageProp, ShotTime),
    KVX_FIELD(ImageProp, ShootingMode),
    KVX_FIELD(ImageProp, TvString),
    KVX_FIELD(ImageProp, AvString),
    KVX_FIELD(ImageProp, MeteringMode),
    KVX_FIELD(ImageProp, ExpCompString),
    KVX_FIELD(ImageProp, BracketString),
    KVX_FIELD(ImageProp, IsoKind),
    KVX_FIELD(ImageProp, Iso),
    KVX_FIELD(ImageProp, LensToWhole),
    KVX_FIELD(ImageProp, LensToTenths),
    KVX_FIELD(ImageProp, LensFromWhole),
    KVX_FIELD(ImageProp, LensFromTenths),
    KVX_FIELD(ImageProp, FocalWhole),
    KVX_FIELD(ImageProp, FocalTenths),
    KVX_FIELD(ImageProp, DigitalZoomMode),
    KVX_FIELD(ImageProp, DigitalZoomDivisor),
    KVX_FIELD(ImageProp, DigitalZoomDividend),
    KVX_FIELD(ImageProp, ImageWidth),
    KVX_FIELD(ImageProp, ImageHeight),
    KVX_FIELD(ImageProp, ImageQuality),
    KVX_FIELD(ImageProp, FlashFired),
    KVX_FIELD(ImageProp, FlashCompString),
    KVX_FIELD(ImageProp, FlashMode),
    KVX_FIELD(ImageProp, FlashSync),
    KVX_FIELD(ImageProp, WhiteBalance),
    KVX_FIELD(ImageProp, AfModeKind),
    KVX_FIELD(ImageProp, AfMode),
    KVX_FIELD(ImageProp, AfPoint),
    KVX_FIELD(ImageProp, Contrast),
    KVX_FIELD(ImageProp, Sharpness),
    KVX_FIELD(ImageProp, Saturation),
    KVX_FIELD(ImageProp, FileSize),
    KVX_FIELD(ImageProp, SerialNumber),
    KVX_FIELD(ImageProp, DirNumber),
    KVX_FIELD(ImageProp, FileNumber),
    KVX_FIELD(ImageProp, CustomFuncHeading),
    KVX_FIELD(ImageProp, CustomFunc),
    KVX_FIELD(ImageProp, DriveMode),
    KVX_FIELD(ImageProp, OwnerName),
    KVX_FIELD(ImageProp, HasBodyNumber),
    KVX_FIELD(ImageProp, BodyNumber),
    KVX_FIELD(ImageProp, ImageStabilizer),
    KVX_FIELD(ImageProp, IsMovie),
    KVX_FIELD(ImageProp, MovieSeconds),
    KVX_FIELD(ImageProp, MovieTenths),
    KVX_FIELD(ImageProp, FrameRate),
    KVX_FIELD(ImageProp, FlashType),
    KVX_FIELD(ImageProp, Macro),
    KVX_FIELD(ImageProp, Landscape),
};

#undef KVX_FIELD

// The fields cover every byte of the record once: a field added to or
// changed in kvpropst.h without its entry here fails the build.
template <size_t N> constexpr bool CoversExactly(const FileField (&fields)[N], size_t size) {
    // Half-open: `end` is the first byte after the span, so neighbours meet when one's end equals
    // the next one's begin.
    struct Span {
        size_t begin, end;
    };
    // Fixed room, since this runs at compile time. A table that needs more spans makes the
    // function return false and so fails the build, rather than being checked in part.
    std::array<Span, 512> spans{};
    size_t n = 0;
    for (const FileField &field : fields) {
        // A run of elements side by side is one span.
        const bool packed = field.stride == field.width;
        // Five two-byte elements at offset 10 with stride 2 make one span from 10 to 20; 13
        // elements set apart by a larger stride make 13 spans, with other fields filling the bytes
        // between them.
        const size_t spanCount = packed ? 1 : field.count;
        const size_t spanWidth = packed ? field.width * field.count : field.width;
        for (size_t k = 0; k < spanCount; ++k) {
            if (n == spans.size())
                return false;
            spans[n++] = {field.offset + k * field.stride,
                          field.offset + k * field.stride + spanWidth};
        }
    }
    std::sort(spans.begin(), spans.begin() + n,
              [](const Span &a, const Span &b) { return a.begin < b.begin; });
    // `at` is where the next span has to begin. After spans 0 to 4 and 4 to 6, a begin of 8 shows
    // a gap and a begin of 5 an overlap. The final comparison finds bytes missing at the end, so
    // padding anywhere in the record fails as well.
    size_t at = 0;
    for (size_t k = 0; k < n; ++k) {
        if (spans[k].begin != at)
            return false;
        at = spans[k].end;
    }
    return at == size;
}
// These assertions tie the tables to the structures; a new member needs its KVX_FIELD line before
// the tool compiles again.
static_assert(CoversExactly(ShootingFields, sizeof(ShootingPrm)), "ShootingFields");
static_assert(CoversExactly(ImageFields, sizeof(ImageProp)), "ImageFields");

// From the file's order to the host's and back: one swap serves both ways.
void SwapIntegers(std::span<char> bytes, std::span<const FileField> fields) {
    // The record already has the file's byte order on such a host, so both directions come down to
    // a plain copy.
    if constexpr (std::endian::native == std::endian::little)
        return;
    for (const FileField &field : fields) {
        if (!field.integer)
            continue;
        for (size_t k = 0; k < field.count; ++k) {
            // Each element is reversed by itself, which keeps the elements of an array in order:
            // the bytes 12 34 56 78 of two 16-bit numbers become 34 12 78 56.
            char *element = bytes.data() + field.offset + k * field.stride;
            std::reverse(element, element + field.width);
        }
    }
}

template <typename Record>
std::string FileBytes(const Record &record, std::span<const FileField> fields) {
    // Works on a copy, so the caller's record keeps the host's byte order. The length is the
    // record's exact size, zero bytes included, which is what the exact-size check in main.cpp
    // relies on.
    std::string bytes(reinterpret_cast<const char *>(&record), sizeof record);
    SwapIntegers(bytes, fields);
    return bytes;
}

template <typename Record>
void FromFileBytes(std::string_view bytes, Record &record, std::span<const FileField> fields) {
    // The view is read-only, so the swap is done in a local copy. The length of `bytes` is not
    // tested here; a shorter view would be read past its end.
    std::array<char, sizeof(Record)> copy;
    std::memcpy(copy.data(), bytes.data(), sizeof(Record));
    SwapIntegers(copy, fields);
    std::memcpy(&record, copy.data(), sizeof(Record));
}

} // namespace

std::string RecordFileBytes(const ShootingPrm &record) { return FileBytes(record, ShootingFields); }

std::string RecordFileBytes(const ImageProp &record) { return FileBytes(record, ImageFields); }

// Overwrites the whole record, reserved bytes included, so nothing of its earlier content remains.
void RecordFromFileBytes(std::string_view bytes, ShootingPrm &record) {
    FromFileBytes(bytes, record, ShootingFields);
}

void RecordFromFileBytes(std::string_view bytes, ImageProp &record) {
    FromFileBytes(bytes, record, ImageFields);
}

} // namespace kvtool
