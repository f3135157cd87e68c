#include "win/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(DynamicLibrary, OpensByNameFromTheFolderOnly) {
    std::string error;
    auto lib = win::DynamicLibrary::Open(TESTLIB_DIR, "WinTestLib", &error);
    ASSERT_TRUE(lib) << error;
    auto answer = lib->Function<int (*)(int)>("TestLibAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(20), 41);
    EXPECT_EQ(lib->Symbol("NoSuchSymbol"), nullptr);
    EXPECT_EQ(lib->Path().filename(), "libWinTestLib.so");
}

TEST(DynamicLibrary, RefusesWhatIsNotThere) {
    struct Case {
        std::string folder, name;
    };
    const Case cases[] = {
        {TESTLIB_DIR, "Missing"},
        {"/nonexistent", "WinTestLib"},
        {TESTLIB_DIR, "../testlib/WinTestLib"},  // no paths in the name
        {TESTLIB_DIR, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(win::DynamicLibrary::Open(c.folder, c.name, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // A name that the search path would find is still looked for only in the folder.
    std::string error;
    EXPECT_EQ(win::DynamicLibrary::Open(TESTLIB_DIR, "c", &error), nullptr);
}

}  // namespace
