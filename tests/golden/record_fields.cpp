/*
 * Describes two record structs as tables of fields, each with a name, offset, size, kind and
 * element count, so that callers can print or fill a record without naming its members. FieldValue
 * turns one element into text and FillAtRandom writes every element the table lists. Both find the
 * bytes through At and their number through Width, and so must agree on what the size of a field
 * means. FillAtRandom draws its numbers in table order, so moving, adding or removing an entry
 * changes the values of the fields after it for the same seed.
 */
#include "record_fields.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "kvpropst.h"
#include "text_form.h"
#include "values.h"

namespace golden {

namespace {

using enum FieldKind;

// The third value is the step from one element to the next, and the fifth, where given, the number
// of elements. CustomFunc is 13 words 2 bytes apart, so its element 3 lies 6 bytes past the
// field's offset. For the number kinds the size has to match the kind, since Width goes by the
// kind alone.
constexpr RecordField ImageFields[] = {
    {"Reserved", offsetof(ImageProp, Reserved), sizeof ImageProp::Reserved, Bytes},
    {"AltFileName", offsetof(ImageProp, AltFileName), sizeof ImageProp::AltFileName, Text},
    {"FileName", offsetof(ImageProp, FileName), sizeof ImageProp::FileName, Text},
    {"ModelName", offsetof(ImageProp, ModelName), sizeof ImageProp::ModelName, Text},
    {"ShotTime", offsetof(ImageProp, ShotTime), 4, I32},
    {"ShootingMode", offsetof(ImageProp, ShootingMode), 2, U16},
    {"TvString", offsetof(ImageProp, TvString), sizeof ImageProp::TvString, Text},
    {"AvString", offsetof(ImageProp, AvString), sizeof ImageProp::AvString, Text},
    {"MeteringMode", offsetof(ImageProp, MeteringMode), 2, U16},
    {"ExpCompString", offsetof(ImageProp, ExpCompString), sizeof ImageProp::ExpCompString, Text},
    {"BracketString", offsetof(ImageProp, BracketString), sizeof ImageProp::BracketString, Text},
    {"IsoKind", offsetof(ImageProp, IsoKind), 4, U32},
    {"Iso", offsetof(ImageProp, Iso), 2, U16},
    {"LensToWhole", offsetof(ImageProp, LensToWhole), 2, U16},
    {"LensToTenths", offsetof(ImageProp, LensToTenths), 2, U16},
    {"LensFromWhole", offsetof(ImageProp, LensFromWhole), 2, U16},
    {"LensFromTenths", offsetof(ImageProp, LensFromTenths), 2, U16},
    {"FocalWhole", offsetof(ImageProp, FocalWhole), 2, U16},
    {"FocalTenths", offsetof(ImageProp, FocalTenths), 2, U16},
    {"DigitalZoomMode", offsetof(ImageProp, DigitalZoomMode), 2, U16},
    {"DigitalZoomDivisor", offsetof(ImageProp, DigitalZoomDivisor), 2, U16},
    {"DigitalZoomDividend", offsetof(ImageProp, DigitalZoomDividend), 2, U16},
    {"ImageWidth", offsetof(ImageProp, ImageWidth), 2, U16},
    {"ImageHeight", offsetof(ImageProp, ImageHeight), 2, U16},
    {"ImageQuality", offsetof(ImageProp, ImageQuality), 2, U16},
    {"FlashFired", offsetof(ImageProp, FlashFired), 2, U16},
    {"FlashCompString", offsetof(ImageProp, FlashCompString), sizeof ImageProp::FlashCompString,
     Text},
    {"FlashMode", offsetof(ImageProp, FlashMode), 2, U16},
    {"FlashSync", offsetof(ImageProp, FlashSync), 2, U16},
    {"WhiteBalance", offsetof(ImageProp, WhiteBalance), 2, U16},
    {"AfModeKind", offsetof(ImageProp, AfModeKind), 4, U32},
    {"AfMode", offsetof(ImageProp, AfMode), 2, U16},
    {"AfPoint", offsetof(ImageProp, AfPoint), 2, U16},
    {"Contrast", offsetof(ImageProp, Contrast), 2, U16},
    {"Sharpness", offsetof(ImageProp, Sharpness), 2, U16},
    {"Saturation", offsetof(ImageProp, Saturation), 2, U16},
    {"FileSize", offsetof(ImageProp, FileSize), 4, U32},
    {"SerialNumber", offsetof(ImageProp, SerialNumber), 4, I32},
    {"DirNumber", offsetof(ImageProp, DirNumber), 2, U16},
    {"FileNumber", offsetof(ImageProp, FileNumber), 2, U16},
    {"CustomFuncHeading", offsetof(ImageProp, CustomFuncHeading), 2, U16},
    {"CustomFunc", offsetof(ImageProp, CustomFunc), 2, U16, 13},
    {"DriveMode", offsetof(ImageProp, DriveMode), 2, U16},
    {"OwnerName", offsetof(ImageProp, OwnerName), sizeof ImageProp::OwnerName, Text},
    {"HasBodyNumber", offsetof(ImageProp, HasBodyNumber), 4, U32},
    {"BodyNumber", offsetof(ImageProp, BodyNumber), 4, U32},
    {"ImageStabilizer", offsetof(ImageProp, ImageStabilizer), 2, U16},
    {"IsMovie", offsetof(ImageProp, IsMovie), 4, U32},
    {"MovieSeconds", offsetof(ImageProp, MovieSeconds), 2, U16},
    {"MovieTenths", offsetof(ImageProp, MovieTenths), 2, U16},
    {"FrameRate", offsetof(ImageProp, FrameRate), 2, U16},
    {"FlashType", offsetof(ImageProp, FlashType), 2, U16},
    {"Macro", offsetof(ImageProp, Macro), 2, U16},
    {"Landscape", offsetof(ImageProp, Landscape), 2, U16},
};

// The custom-function entries by their words, Unused included, which the
// library is to read none of.
constexpr RecordField ShootingFields[] = {
    {"ModelName", offsetof(ShootingPrm, ModelName), sizeof ShootingPrm::ModelName, Text},
    {"Reserved64", offsetof(ShootingPrm, Reserved64), 1, U8},
    {"ImageQuality", offsetof(ShootingPrm, ImageQuality), 1, U8},
    {"RecordingFormat", offsetof(ShootingPrm, RecordingFormat), 1, U8},
    {"ImageSize", offsetof(ShootingPrm, ImageSize), 1, U8},
    {"Reserved68", offsetof(ShootingPrm, Reserved68), sizeof ShootingPrm::Reserved68, Bytes},
    {"FlashMode", offsetof(ShootingPrm, FlashMode), 1, U8},
    {"Beep", offsetof(ShootingPrm, Beep), 1, U8},
    {"ExposureMode", offsetof(ShootingPrm, ExposureMode), 1, U8},
    {"SceneMode", offsetof(ShootingPrm, SceneMode), 1, U8},
    {"DriveMode", offsetof(ShootingPrm, DriveMode), 1, U8},
    {"Reserved75", offsetof(ShootingPrm, Reserved75), 1, U8},
    {"MeteringMode", offsetof(ShootingPrm, MeteringMode), 1, U8},
    {"Reserved77", offsetof(ShootingPrm, Reserved77), 1, U8},
    {"FocusPoint", offsetof(ShootingPrm, FocusPoint), 2, U16},
    {"WhiteBalance", offsetof(ShootingPrm, WhiteBalance), 1, U8},
    {"Reserved81", offsetof(ShootingPrm, Reserved81), 1, U8},
    {"AfMode", offsetof(ShootingPrm, AfMode), 1, U8},
    {"Reserved83", offsetof(ShootingPrm, Reserved83), sizeof ShootingPrm::Reserved83, Bytes},
    {"ParameterSelector", offsetof(ShootingPrm, ParameterSelector), 2, U16},
    {"Reserved90", offsetof(ShootingPrm, Reserved90), sizeof ShootingPrm::Reserved90, Bytes},
    {"ApertureCode", offsetof(ShootingPrm, ApertureCode), 2, U16},
    {"ShutterSpeedCode", offsetof(ShootingPrm, ShutterSpeedCode), 2, U16},
    {"ExposureComp", offsetof(ShootingPrm, ExposureComp), 1, U8},
    {"FlashExposureComp", offsetof(ShootingPrm, FlashExposureComp), 1, U8},
    {"Bracketing", offsetof(ShootingPrm, Bracketing), 1, U8},
    {"Reserved99", offsetof(ShootingPrm, Reserved99), sizeof ShootingPrm::Reserved99, Bytes},
    {"FocalLength", offsetof(ShootingPrm, FocalLength), 2, U16},
    {"LensFocalEnd1", offsetof(ShootingPrm, LensFocalEnd1), 2, U16},
    {"LensFocalEnd2", offsetof(ShootingPrm, LensFocalEnd2), 2, U16},
    {"FocalUnitsPerMm", offsetof(ShootingPrm, FocalUnitsPerMm), 2, U16},
    {"Reserved112", offsetof(ShootingPrm, Reserved112), sizeof ShootingPrm::Reserved112, Bytes},
    {"CustomFunc.Number", offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Number),
     sizeof(KvxCustomFuncEntry), U16, 13},
    {"CustomFunc.Setting",
     offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Setting),
     sizeof(KvxCustomFuncEntry), U16, 13},
    {"CustomFunc.Unused", offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Unused),
     sizeof(KvxCustomFuncEntry), Bytes, 13},
    {"LastCustomFuncNumber", offsetof(ShootingPrm, LastCustomFuncNumber), 2, U16},
    {"LastCustomFuncSetting", offsetof(ShootingPrm, LastCustomFuncSetting), 2, U16},
    {"Reserved248", offsetof(ShootingPrm, Reserved248), sizeof ShootingPrm::Reserved248, Bytes},
    {"Contrast", offsetof(ShootingPrm, Contrast), 4, I32},
    {"Sharpness", offsetof(ShootingPrm, Sharpness), 4, I32},
    {"Saturation", offsetof(ShootingPrm, Saturation), 4, I32},
    {"OwnerName", offsetof(ShootingPrm, OwnerName), sizeof ShootingPrm::OwnerName, Text},
    {"BodyNumber", offsetof(ShootingPrm, BodyNumber), 4, U32},
};

// Copies the bytes instead of casting the pointer, so the address needs no alignment for T and no
// aliasing rule is broken. The bytes are taken in the machine's own order, as the struct's members
// are.
template <typename T> T Read(const unsigned char *at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The bytes one element's value takes up, which can be less than field.size, the step between
// elements. CustomFunc.Number steps by a whole KvxCustomFuncEntry but is only 2 bytes wide.
size_t Width(const RecordField &field) {
    switch (field.kind) {
    case U8:
        return 1;
    case U16:
        return 2;
    case U32:
    case I32:
        return 4;
    // These kinds have no width of their own and take it from the table below the switch. The one
    // exception is found by its name, so renaming "CustomFunc.Unused" in the table without
    // changing it here would make the width a whole entry, counted from Unused on.
    case Text:
    case Bytes:
        break;
    }
    // A byte field within an entry ends where the entry does.
    return field.name == std::string_view("CustomFunc.Unused") ? sizeof KvxCustomFuncEntry::Unused
                                                               : field.size;
}

// The offset leads to element 0 and field.size steps on from there: for CustomFunc, element 12 is
// 24 bytes further. The element is not checked, so callers keep it below field.count. The const is
// cast away so that one helper serves reading and writing; writing through the result is valid
// only when the record itself is not const, as in FillAtRandom.
unsigned char *At(const RecordField &field, const void *record, size_t element) {
    return const_cast<unsigned char *>(static_cast<const unsigned char *>(record)) + field.offset +
           element * field.size;
}

} // namespace

// Both spans view constant arrays that live as long as the program, so callers may keep them.
std::span<const RecordField> ImagePropFields() { return ImageFields; }
std::span<const RecordField> ShootingPrmFields() { return ShootingFields; }

// Gives one element as text; the record has to be of the struct that the field's table describes,
// because only the offset links the two.
std::string FieldValue(const RecordField &field, const void *record, size_t element) {
    const unsigned char *at = At(field, record, element);
    switch (field.kind) {
    // The width goes along because the field need not hold a terminating zero: FillAtRandom may
    // fill it to the last byte with others.
    case Text:
        return FieldText(reinterpret_cast<const char *>(at), Width(field));
    case Bytes:
        return Hex(at, Width(field));
    // The byte is promoted to int, so 65 prints as "65" and not as the letter A.
    case U8:
        return std::to_string(*at);
    case U16:
        return std::to_string(Read<uint16_t>(at));
    // U32 and I32 differ only in how the same four bytes are read: all bits set print as
    // 4294967295 here and as -1 below.
    case U32:
        return std::to_string(Read<uint32_t>(at));
    case I32:
        return std::to_string(Read<int32_t>(at));
    }
    // Reached only by a kind that no case above names, which gives an empty string.
    return {};
}

// Writes only the bytes that the table covers. Padding and unlisted members keep what the caller
// put there, so the record should be initialised first if all its bytes are to be repeatable.
void FillAtRandom(std::span<const RecordField> fields, void *record, Random &random) {
    for (const RecordField &field : fields) {
        for (size_t i = 0; i < field.count; ++i) {
            unsigned char *at = At(field, record, i);
            // About one value in three comes from Words() and the others from the full 32-bit
            // range. This takes two draws for every element, even for Text and Bytes, which do not
            // use the value; skipping them there would shift all later draws. A Text field of 32
            // bytes thus takes 34 draws.
            const uint32_t value = random.OneIn(3) ? random.Pick(Words()) : random.U32();
            switch (field.kind) {
            case Text:
            case Bytes:
                // Each byte is drawn by itself, so a zero can fall anywhere in a text or be absent
                // from it.
                for (size_t b = 0; b < Width(field); ++b)
                    at[b] = random.U8();
                break;
            // Keeps the low 8 bits: 0x12345678 is stored as 0x78.
            case U8:
                *at = static_cast<unsigned char>(value);
                break;
            case U16: {
                // Narrowed to a word before the copy, so 0x12345678 gives 0x5678 on every machine.
                // Copying two bytes straight from the 32-bit value would take the high half on a
                // big-endian one.
                const auto word = static_cast<uint16_t>(value);
                std::memcpy(at, &word, sizeof word);
                break;
            }
            // Both kinds store the same four bytes; the sign matters only when FieldValue reads
            // them back.
            case U32:
            case I32:
                std::memcpy(at, &value, sizeof value);
                break;
            }
        }
    }
}

} // namespace golden
