// What the session tests share: opening with options, and the date row.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kvpropst.h"

namespace kvx::testing {

inline KvxSessionOptions SessionOptions(const char *language = nullptr,
                                        int32_t encoding = KVX_ENCODING_UTF8,
                                        const char *dateLocale = nullptr) {
    KvxSessionOptions options{};
    options.Size = sizeof options;
    options.Language = language;
    options.Encoding = encoding;
    options.DateLocale = dateLocale;
    return options;
}

// A session's options as the tests vary them.
struct SessionSetup {
    std::string language; // "": the build's language
    int32_t encoding;
    const char *dateLocale; // null: the user's formats
};

inline KvxSessionOptions SessionOptions(const SessionSetup &setup) {
    return SessionOptions(setup.language.c_str(), setup.encoding, setup.dateLocale);
}

inline std::string Describe(const SessionSetup &setup) {
    return "language " + setup.language + ", encoding " + std::to_string(setup.encoding) +
           ", date locale " + (setup.dateLocale != nullptr ? setup.dateLocale : "(user's)");
}

// Whether a session opens with the date locale `name`, which the system
// may lack.
inline bool SystemHasDateLocale(const char *name) {
    const KvxSessionOptions options = SessionOptions(nullptr, KVX_ENCODING_UTF8, name);
    KvxSession *session = nullptr;
    const int32_t result = KvxOpenSession(&options, &session);
    KvxCloseSession(session);
    return result == KVX_OK;
}

// The shot date row of `shotTime` in a session opened with `options`; ""
// with the open's result in `result` when it fails.
inline std::string SessionShotDate(const KvxSessionOptions &options, int32_t shotTime,
                                   int32_t &result) {
    KvxSession *session = nullptr;
    result = KvxOpenSession(&options, &session);
    if (result != KVX_OK)
        return "";
    ImageProp image{};
    image.ShotTime = shotTime;
    EXPECT_EQ(KvxSessionSetImageProp(session, &image), KVX_OK);
    KvxRow row{};
    EXPECT_EQ(KvxSessionGetRow(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_SHOT_DATE, &row), KVX_OK);
    std::string text = row.Value;
    KvxCloseSession(session);
    return text;
}

} // namespace kvx::testing
