// The exported functions, in the order of their ordinals (the nine, then the
// session functions): each hands its arguments to the part of the library
// that does the work.
#include "kvpropst.h"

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
// Constant initialisation means that no constructor has to run before the first exported call.
// Sessions keep tables of their own and do not touch this one.
constinit kvx::ImageTableState gImageTable{};

} // namespace

extern "C" {

// Gives 0 and leaves the buffer as it was when the index is outside the table, the row has no
// value (id -1), `text` is null or `size` is not positive.
int32_t KVX_CALL KvxGetStrImageProp(int32_t row, char *text, int32_t size) {
    return kvx::GetRowName(kvx::ImageRows, gImageTable, row, text, size);
}

// A row without a unit gives 0 just as a row without a value does, so 0 does not tell the two
// apart.
int32_t KVX_CALL KvxGetStrImagePropUnit(int32_t row, char *text, int32_t size) {
    return kvx::GetRowUnit(kvx::ImageRows, gImageTable, row, text, size);
}

// Gives -1 for the terminator and for an index outside the table, so a caller can walk the rows
// from 0 until -1. A 0 is not the end: it can be a row that has no value.
int32_t KVX_CALL KvxGetStrImagePropVal(int32_t row, char *text, int32_t size) {
    return kvx::GetRowValue(kvx::ImageRows, gImageTable, row, text, size);
}

int32_t KVX_CALL KvxGetStrShootingPrm(int32_t row, char *text, int32_t size) {
    return kvx::GetRowName(kvx::ShootingRows, gShootingTable, row, text, size);
}

int32_t KVX_CALL KvxGetStrShootingPrmUnit(int32_t row, char *text, int32_t size) {
    return kvx::GetRowUnit(kvx::ShootingRows, gShootingTable, row, text, size);
}

// A text copied from the record is cut by bytes: 10 characters into a `size` of 8 store 7 and a
// zero, and return 7. A composed text is cut after a whole character. Bytes left over in the
// buffer are zeroed.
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
    // The braces fill the argument struct by position, with the four sources as one nested group.
    // Neighbours of one type, such as time1 and time2, would compile in either order, so keep the
    // struct's order. gImageTable is not changed: the result shows only after a Set call.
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

int32_t KVX_CALL KvxSetImageProp(const ImageProp *record) {
    // The settings are built anew at each call, while a session reuses those it holds.
    kvx::SetImageProp(gImageTable, record, kvx::BuildSettings());
    return 0;
}

int32_t KVX_CALL KvxSetShootingPrm(const ShootingPrm *record) {
    // Unlike the image table, this one is set without any settings.
    kvx::SetShootingPrm(gShootingTable, record);
    return 0;
}

// A session that opens must be given back through KvxCloseSession.
int32_t KVX_CALL KvxOpenSession(const KvxSessionOptions *options, KvxSession **session) {
    return kvx::OpenSession(options, session);
}

// The pointer goes on untested, since nothing is read through it here.
void KVX_CALL KvxCloseSession(KvxSession *session) { kvx::CloseSession(session); }

int32_t KVX_CALL KvxSessionSetShootingPrm(KvxSession *session, const ShootingPrm *record) {
    // Tested first because the next step reaches into the session for its table.
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    kvx::SetShootingPrm(session->shooting, record);
    return KVX_OK;
}

int32_t KVX_CALL KvxSessionSetImageProp(KvxSession *session, const ImageProp *record) {
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    // Uses the settings held by this session, so two sessions can show the same record
    // differently.
    kvx::SetImageProp(session->image, record, session->settings);
    return KVX_OK;
}

int32_t KVX_CALL KvxSessionGetRow(const KvxSession *session, int32_t table, int32_t row,
                                  KvxRow *out) {
    // Both pointers are turned into references below, so neither may be null there; `table` and
    // `row` are passed on unchecked.
    if (session == nullptr || out == nullptr)
        return KVX_ERROR_ARGUMENT;
    return kvx::SessionGetRow(*session, table, row, *out);
}

int32_t KVX_CALL KvxSessionGetRows(const KvxSession *session, int32_t table, KvxRow *rows,
                                   int32_t capacity) {
    if (session == nullptr)
        return KVX_ERROR_ARGUMENT;
    // `rows` and `capacity` go on as given; only the session is tested here.
    return kvx::SessionGetRows(*session, table, rows, capacity);
}

// This function and the next need no session and read neither table.
const char *KVX_CALL KvxGetVersion(void) { return KVPROPST_VERSION; }

const char *KVX_CALL KvxGetLanguages(void) { return kvx::platform::CatalogueLanguages(); }

} // extern "C"
