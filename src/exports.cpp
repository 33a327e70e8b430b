// The exported functions, in the order of their ordinals (src/export_table.txt):
// each hands its arguments to the part of the library that does the work, but
// for the few that are a table or a record of values.
#include "kvpropst.h"

#include <cstdint>

#include "imagedisplay/image_prop_table.h"
#include "imagedisplay/set_image_prop.h"
#include "imageprop/make_image_prop.h"
#include "platform/string_resource.h"
#include "session/session.h"
#include "shooting/set_shooting_prm.h"
#include "shooting/shooting_table.h"

namespace {

// The tables of the nine functions: process-wide, each written only by its
// Set call. Zero before that call, so that every row shows its name.
constinit kvx::ShootingTableState gShootingTable{};
// A zeroed value id differs from NoId (-1), which is what lets the getters show a row before the
// first Set call. The getters read this state without a lock, so callers must not let a Set call
// overlap them.
constinit kvx::ImageTableState gImageTable{};

// The records with every field "not given" where it has such a value; the
// tool's JSON form and the Python package are tested against these.
constexpr ShootingPrm NotGivenShootingPrm() {
    ShootingPrm record{};
    record.SceneMode = 255;
    // Pointers to members let one loop mark fields by name. A new 16-bit field whose empty mark is
    // KVX_NONE16 must join this list, or it keeps the 0 of the initialisation above.
    for (uint16_t ShootingPrm::*none :
         {&ShootingPrm::ParameterSelector, &ShootingPrm::FocalLength, &ShootingPrm::LensFocalEnd1,
          &ShootingPrm::LensFocalEnd2, &ShootingPrm::LastCustomFuncNumber})
        record.*none = KVX_NONE16;
    // Only Number is marked; the rest of each entry stays zero.
    for (KvxCustomFuncEntry &entry : record.CustomFunc)
        entry.Number = KVX_NONE16;
    record.BodyNumber = UINT32_MAX;
    return record;
}

constexpr ImageProp NotGivenImageProp() {
    using P = ImageProp;
    ImageProp record{};
    record.ShotTime = -1;
    record.SerialNumber = -1;
    // Contrast, Sharpness and Saturation must stay out of this list, because KVX_NONE16 would read
    // as a real level there; the next loop gives them their own mark.
    for (uint16_t P::*none : {&P::ShootingMode,
                              &P::MeteringMode,
                              &P::Iso,
                              &P::LensToWhole,
                              &P::LensFromWhole,
                              &P::FocalWhole,
                              &P::DigitalZoomMode,
                              &P::ImageQuality,
                              &P::FlashFired,
                              &P::FlashMode,
                              &P::FlashSync,
                              &P::WhiteBalance,
                              &P::AfMode,
                              &P::AfPoint,
                              &P::DirNumber,
                              &P::CustomFuncHeading,
                              &P::DriveMode,
                              &P::ImageStabilizer,
                              &P::FlashType,
                              &P::Macro,
                              &P::Landscape})
        record.*none = KVX_NONE16;
    // 0xFFFF is "low" in these.
    for (uint16_t P::*level : {&P::Contrast, &P::Sharpness, &P::Saturation})
        record.*level = 0x7FFF;
    // The reference matters: a plain uint16_t would change a copy and leave the record's settings
    // at 0.
    for (uint16_t &setting : record.CustomFunc)
        setting = KVX_NONE16;
    return record;
}

// Built at compile time, so the Init calls below are plain structure copies and need no start-up
// code.
constexpr ShootingPrm NotGivenShooting = NotGivenShootingPrm();
constexpr ImageProp NotGivenImage = NotGivenImageProp();

struct ResultText {
    int32_t result;
    const char *text;
};

// KvxResultText searches this list from the top. A new result code needs a row here, or it reads
// as "unknown result".
constexpr ResultText ResultTexts[] = {
    {KVX_OK, "success"},
    {KVX_END, "past the last row"},
    {KVX_ERROR_ARGUMENT, "null or malformed argument, unknown table or option"},
    {KVX_ERROR_LANGUAGE, "no catalogue of that language in this library"},
    {KVX_ERROR_LOCALE, "the system does not know the date locale"},
    {KVX_ERROR_MEMORY, "no memory for the session"},
    {KVX_ERROR_CODESET, "no converter for the locale's codeset"},
};

} // namespace

extern "C" {

// Returns the length stored. An index outside the table, or a row whose value id is NoId, gives 0
// and leaves `text` untouched, so a row without a value hides its name too.
int32_t KVX_CALL KvxGetStrImageProp(int32_t row, char *text, int32_t size) {
    return kvx::GetRowName(kvx::ImageRows, gImageTable, row, text, size);
}

// A row can show a name and value and still give 0 here, since its unit id may be NoId.
int32_t KVX_CALL KvxGetStrImagePropUnit(int32_t row, char *text, int32_t size) {
    return kvx::GetRowUnit(kvx::ImageRows, gImageTable, row, text, size);
}

// Returns -1 for the terminator and for an index outside the table, even when `text` is null, so a
// caller can walk the rows from 0 until -1. A row without a value gives 0 instead and does not end
// the walk.
int32_t KVX_CALL KvxGetStrImagePropVal(int32_t row, char *text, int32_t size) {
    return kvx::GetRowValue(kvx::ImageRows, gImageTable, row, text, size);
}

int32_t KVX_CALL KvxGetStrShootingPrm(int32_t row, char *text, int32_t size) {
    return kvx::GetRowName(kvx::ShootingRows, gShootingTable, row, text, size);
}

int32_t KVX_CALL KvxGetStrShootingPrmUnit(int32_t row, char *text, int32_t size) {
    return kvx::GetRowUnit(kvx::ShootingRows, gShootingTable, row, text, size);
}

// A text row's value is cut to fit and the rest of the buffer is zero-filled: "ABCDEFGH" with size
// 5 stores "ABCD" and a zero, and returns 4. Composed texts may be cut shorter, so that no
// character is split.
int32_t KVX_CALL KvxGetStrShootingPrmVal(int32_t row, char *text, int32_t size) {
    return kvx::GetRowValue(kvx::ShootingRows, gShootingTable, row, text, size);
}

int32_t KVX_CALL KvxMakeImageProp(const ShotRecord *shotRecord,
                                  const ExposureRecord *exposureRecord, const char *modelName,
                                  const ImageRecord *imageRecord, const MovieRecord *movieRecord,
                                  const PropSource *source1, const PropSource *source2,
                                  const PropSource *source3, const PropSource *source4,
                                  const char *altFileName, const char *fileName,
                                  const char *fileName2, int32_t time1, int32_t time2,
                                  uint32_t imageFileSize, uint32_t movieFileSize, int32_t dirNumber,
                                  int32_t fileNumber, ImageProp *imageProp) {
    // The braces fill the inputs by position, so neighbours of one type, such as time1 and time2
    // or fileName and fileName2, can be swapped without a compile error. Keep this order in step
    // with the type that MakeImageProp takes.
    return kvx::MakeImageProp({shotRecord,
                               exposureRecord,
                               modelName,
                               imageRecord,
                               movieRecord,
                               {source1, source2, source3, source4},
                               altFileName,
                               fileName,
                               fileName2,
                               time1,
                               time2,
                               imageFileSize,
                               movieFileSize,
                               dirNumber,
                               fileNumber},
                              imageProp);
}

// Fills the state that the three KvxGetStrImageProp getters read. The result is 0 whatever the
// record, null included, so it tells a caller nothing about the record.
int32_t KVX_CALL KvxSetImageProp(const ImageProp *record) {
    kvx::SetImageProp(gImageTable, record, kvx::BuildSettings());
    return 0;
}

int32_t KVX_CALL KvxSetShootingPrm(const ShootingPrm *record) {
    kvx::SetShootingPrm(gShootingTable, record);
    return 0;
}

// The session calls work on the handle they are given; none of them is passed gShootingTable or
// gImageTable, which have internal linkage here.
int32_t KVX_CALL KvxOpenSession(const KvxSessionOptions *options, KvxSession **session) {
    return kvx::OpenSession(options, session);
}

void KVX_CALL KvxCloseSession(KvxSession *session) { kvx::CloseSession(session); }

int32_t KVX_CALL KvxSessionSetShootingPrm(KvxSession *session, const ShootingPrm *record) {
    return kvx::SessionSetShootingPrm(session, record);
}

int32_t KVX_CALL KvxSessionSetImageProp(KvxSession *session, const ImageProp *record) {
    return kvx::SessionSetImageProp(session, record);
}

int32_t KVX_CALL KvxSessionGetRow(const KvxSession *session, int32_t table, int32_t row,
                                  KvxRow *out) {
    return kvx::SessionGetRow(session, table, row, out);
}

// The result is the table's row count, not the number of records written, so a loop over `rows`
// must stop at the smaller of the count and `capacity`, as KvxHostTableRows does.
int32_t KVX_CALL KvxSessionGetRows(const KvxSession *session, int32_t table, KvxRow *rows,
                                   int32_t capacity) {
    return kvx::SessionGetRows(session, table, rows, capacity);
}

const char *KVX_CALL KvxGetVersion(void) { return KVPROPST_VERSION; }

const char *KVX_CALL KvxGetLanguages(void) { return kvx::platform::CatalogueLanguages(); }

void KVX_CALL KvxInitShootingPrm(ShootingPrm *record) {
    // A null record is ignored. Otherwise the whole record is overwritten, so a caller must call
    // this before filling in its own fields.
    if (record != nullptr)
        *record = NotGivenShooting;
}

void KVX_CALL KvxInitImageProp(ImageProp *record) {
    if (record != nullptr)
        *record = NotGivenImage;
}

// The result is never null, and it points to a string literal, so callers must neither free nor
// change it.
const char *KVX_CALL KvxResultText(int32_t result) {
    for (const ResultText &known : ResultTexts) {
        if (known.result == result)
            return known.text;
    }
    return "unknown result";
}

const char *KVX_CALL KvxSessionEncoding(const KvxSession *session) {
    return kvx::SessionEncoding(session);
}

} // extern "C"
