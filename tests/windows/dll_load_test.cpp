// The DLL as an application loads it: by name, exports by name and ordinal,
// texts through the module's own string resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>

#include "kvpropst.h"

namespace {

struct Export {
    const char *name;
    WORD ordinal;
};

// Every export at its ordinal, as the export table gives them.
constexpr Export Exports[] = {
#include "exports.inc"
};

class DllTest : public ::testing::Test {
  protected:
    HMODULE module = nullptr;
    void SetUp() override {
        module = LoadLibraryA("KvPropSt.dll");
        ASSERT_NE(module, nullptr) << "LoadLibrary failed: " << GetLastError();
    }
    void TearDown() override {
        if (module != nullptr)
            FreeLibrary(module);
    }
    template <typename Fn> Fn Get(const char *name) {
        return reinterpret_cast<Fn>(reinterpret_cast<void *>(GetProcAddress(module, name)));
    }
};

TEST_F(DllTest, ExportsAgreeByNameAndOrdinal) {
    for (const Export &e : Exports) {
        FARPROC byName = GetProcAddress(module, e.name);
        FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, byOrdinal) << e.name << " @" << e.ordinal;
    }
    EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(std::size(Exports) + 1)), nullptr);
    EXPECT_EQ(GetProcAddress(module, "LookupValueId"), nullptr);
}

TEST_F(DllTest, TextsComeFromTheLibrarysOwnResources) {
    using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);
    auto name = Get<Getter>("KvxGetStrShootingPrm");
    ASSERT_NE(name, nullptr);
    char text[64] = {};
    // Before any Set call every row shows its name; the program itself
    // carries no resources, so these can only come from the DLL.
    ASSERT_EQ(name(0, text, sizeof text), 15);
    EXPECT_EQ(std::string(text), "Modalit\xE0 scatto"); // code page 1252
    EXPECT_EQ(name(1, text, 4), 3);
    EXPECT_EQ(std::string(text), "TV ");

    auto imageName = Get<Getter>("KvxGetStrImageProp");
    ASSERT_NE(imageName, nullptr);
    ASSERT_EQ(imageName(9, text, sizeof text), 12);
    EXPECT_EQ(std::string(text), "Velocit\xE0 ISO");
}

} // namespace
