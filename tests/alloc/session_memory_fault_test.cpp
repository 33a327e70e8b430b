// No memory for a session's block: KvxOpenSession gives KVX_ERROR_MEMORY,
// leaves *session null and keeps nothing it allocated before, the named
// date locale's object included. Linked in place of the library's own,
// AllocateSession fails when told to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "alloc/allocation_counter.h"
#include "kvpropst.h"
#include "session/session_memory.h"
#include "session/session_support.h"

namespace {

// Opens a session three times for each set of options: with memory, with AllocateSession returning
// null, and with memory again. The flag links the replaced allocator to the test body, which
// raises it before the failing call and lowers it before the last open. The first open has to come
// before the counting, or one-time allocations would pass for lost ones.
bool gNoMemory = false;

} // namespace

namespace kvx {

void *AllocateSession(size_t size) { return gNoMemory ? nullptr : std::malloc(size); }

void ReleaseSession(void *session) { std::free(session); }

} // namespace kvx

namespace {

using kvx::testing::AllocationLog;
using kvx::testing::StartCounting;
using kvx::testing::StopCounting;

struct OptionsCase {
    const char *name;
    bool defaults; // options NULL
    const char *language;
    int32_t encoding;
    const char *dateLocale;
};

constexpr OptionsCase OptionsCases[] = {
    {"Defaults", true, nullptr, KVX_ENCODING_UTF8, nullptr},
    {"EnglishUtf8", false, "en", KVX_ENCODING_UTF8, nullptr},
    {"ItalianSystemEncoding", false, "it", KVX_ENCODING_SYSTEM, nullptr},
    {"NamedDateLocale", false, nullptr, KVX_ENCODING_UTF8, "it_IT"},
    {"NamedDateLocaleConverted", false, nullptr, KVX_ENCODING_UTF8, "it_IT.ISO-8859-1"},
    {"NamedDateLocaleSystemEncoding", false, nullptr, KVX_ENCODING_SYSTEM, "it-IT"},
};

class SessionMemoryFault : public ::testing::TestWithParam<OptionsCase> {
  protected:
    // Runs also when an ASSERT has left the body early, so a raised flag cannot fail the first
    // open of the next case.
    void TearDown() override { gNoMemory = false; }
};

TEST_P(SessionMemoryFault, GivesTheMemoryErrorAndKeepsNothing) {
    const OptionsCase &c = GetParam();
    const KvxSessionOptions options =
        kvx::testing::SessionOptions(c.language, c.encoding, c.dateLocale);
    const KvxSessionOptions *given = c.defaults ? nullptr : &options;
    // With memory: it opens, and the platform's one-time work is done.
    KvxSession *session = nullptr;
    const int32_t opened = KvxOpenSession(given, &session);
    KvxCloseSession(session);
    if (opened == KVX_ERROR_LOCALE || opened == KVX_ERROR_CODESET)
        GTEST_SKIP() << "the system lacks " << c.dateLocale << " or a converter of its dates";
    ASSERT_EQ(opened, KVX_OK);

    gNoMemory = true;
    char sentinel = 0;
    // Starts from a non-null address, so that null after the call proves the call itself wrote it.
    session = reinterpret_cast<KvxSession *>(&sentinel);
    // Only the failing call lies between start and stop, since the expectations below may allocate
    // too.
    StartCounting();
    const int32_t result = KvxOpenSession(given, &session);
    const AllocationLog log = StopCounting();
    EXPECT_EQ(result, KVX_ERROR_MEMORY);
    EXPECT_EQ(session, nullptr);
    // With a named date locale the counts are compared only where newlocale keeps no block of its
    // own, which would upset the balance.
    if (c.dateLocale == nullptr || !kvx::testing::NewlocaleKeepsABlock()) {
        EXPECT_EQ(log.released, log.allocations) << "kept what it allocated before the failure";
    }

    gNoMemory = false;
    // The same options must open again once there is memory: the failure has no lasting effect.
    ASSERT_EQ(KvxOpenSession(given, &session), KVX_OK);
    KvxCloseSession(session);
}

std::string CaseName(const ::testing::TestParamInfo<OptionsCase> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryKindOfOptions, SessionMemoryFault, ::testing::ValuesIn(OptionsCases),
                         CaseName);

} // namespace
