// The texts handed out from the converted string table are, byte for byte,
// what LoadStringA gives, at every buffer size and in whatever ANSI code
// page the process runs (KVPROPST_TEST_ACP, when set, names the one this
// run must have).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/string_resource_win.h"

namespace kvx::platform {
namespace {

// Past every catalogue id; the texts of wide_texts.rc lie below it.
constexpr int32_t LastTestedId = 6000;

struct Loaded {
    int32_t result;
    std::string text; // the whole buffer up to the guard
};

Loaded ByLoadStringA(int32_t id, int32_t size) {
    std::string buffer(static_cast<size_t>(size) + 4, '#');
    buffer[0] = 0; // what LoadStringResource stores for a missing id
    const int result =
        LoadStringA(GetModuleHandleW(nullptr), static_cast<UINT>(id), buffer.data(), size);
    return {result, buffer};
}

Loaded ByLibrary(int32_t id, int32_t size) {
    std::string buffer(static_cast<size_t>(size) + 4, '#');
    const int32_t result = LoadStringResource(0, Encoding::System, id, buffer.data(), size);
    return {result, buffer};
}

void ExpectSameAsLoadStringA(int32_t id) {
    const int32_t whole = ByLoadStringA(id, 1024).result;
    for (int32_t size = 2; size <= whole + 2; ++size) {
        const Loaded expected = ByLoadStringA(id, size);
        for (int pass = 0; pass < 2; ++pass) { // converting, then converted
            const Loaded got = ByLibrary(id, size);
            ASSERT_EQ(got.result, expected.result) << "id " << id << ", size " << size;
            ASSERT_EQ(got.text, expected.text) << "id " << id << ", size " << size;
        }
    }
}

TEST(StringResource, RunsInTheCodePageAskedFor) {
    if (const char *acp = std::getenv("KVPROPST_TEST_ACP")) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(acp)));
    }
}

TEST(StringResource, NamesTheCodePageOfItsTexts) {
    EXPECT_STREQ(TextEncodingName(Encoding::Utf8), "UTF-8");
    const UINT codePage = GetACP();
    const std::string expected = codePage == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(codePage);
    EXPECT_EQ(TextEncodingName(Encoding::System), expected);
}

TEST(StringResource, EveryIdAndSizeAsLoadStringA) {
    for (int32_t id = 0; id <= LastTestedId; ++id)
        ExpectSameAsLoadStringA(id);
    ExpectSameAsLoadStringA(0xFFFF);
}

TEST(StringResource, LoadsAgainAfterRelease) {
    const Loaded before = ByLibrary(1000, 64);
    ASSERT_GT(before.result, 0);
    ReleaseStringResources();
    const Loaded after = ByLibrary(1000, 64);
    EXPECT_EQ(after.result, before.result);
    EXPECT_EQ(after.text, before.text);
}

TEST(StringResource, OneByteBufferAndOutOfRangeIdsStoreEmpty) {
    for (int32_t id : {1000, -1, 0x10000, INT32_MAX, INT32_MIN}) {
        const Loaded got = ByLibrary(id, 1);
        EXPECT_EQ(got.result, 0) << id;
        EXPECT_EQ(got.text[0], '\0') << id;
        EXPECT_EQ(got.text[1], '#') << id;
    }
}

} // namespace
} // namespace kvx::platform
