// Sessions: both display tables of a caller's own, with the texts'
// language, encoding and date formats chosen at open.
#pragma once

#include <cstdint>

#include "frame/display_settings.h"
#include "imagedisplay/image_prop_table.h"
#include "kvpropst.h"
#include "platform/date_time.h"
#include "shooting/shooting_table.h"

// The opaque KvxSession of kvpropst.h: one block, all a session holds.
// Only the functions below reach into it.
struct KvxSession {
    kvx::platform::DateFormat dateFormat; // made by the platform in place
    kvx::DisplaySettings settings;        // dates in dateFormat, above
    kvx::ShootingTableState shooting;
    kvx::ImageTableState image;
};

namespace kvx {

// The session functions of kvpropst.h, Kvx dropped from their names, with
// their arguments and results.
int32_t OpenSession(const KvxSessionOptions *options, KvxSession **session);
void CloseSession(KvxSession *session);
int32_t SessionSetShootingPrm(KvxSession *session, const ShootingPrm *record);
int32_t SessionSetImageProp(KvxSession *session, const ImageProp *record);
int32_t SessionGetRow(const KvxSession *session, int32_t table, int32_t row, KvxRow *out);
int32_t SessionGetRows(const KvxSession *session, int32_t table, KvxRow *rows, int32_t capacity);
const char *SessionEncoding(const KvxSession *session);

} // namespace kvx
