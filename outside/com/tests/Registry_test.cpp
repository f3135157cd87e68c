/*
 * Exercises the registry on real ini files in a temporary folder, plus class registration built on
 * top of it. Changes go through Edit, whose callback returns whether they are to be kept, and are
 * read back through Value and KeyExists. The file itself is checked too: an emptied registry
 * leaves none, and unregistering a class must bring back the earlier text exactly.
 */
#include "com/Registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "com/Server.h"

namespace {

using namespace com;
namespace fs = std::filesystem;

// Process id and clock ticks keep parallel runs and successive tests apart. Nothing is created
// here, not even "sub", so the first Edit has to make the folders. dir must stay declared before
// file, which is built from it.
struct TempFile {
    fs::path dir = fs::temp_directory_path() /
                   ("comreg_" + std::to_string(::getpid()) + "_" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::path file = dir / "sub" / "reg.ini";
    // Runs even when an ASSERT leaves the test early, and a folder that was never made is no error
    // for remove_all.
    ~TempFile() { fs::remove_all(dir); }
};

TEST(Registry, KeysAndNamesWithoutLetterCase) {
    TempFile t;
    Registry r(t.file);
    ASSERT_TRUE(r.Edit([](Registry::Editor& e) {
        return e.SetValue("CLSID\\{A}\\InprocServer32", "", "/lib/x.so") &&
               e.SetValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment") &&
               e.CreateKey("CLSID\\{A}\\Control");
    }));
    EXPECT_EQ(r.Value("clsid\\{a}\\inprocserver32"), "/lib/x.so");
    EXPECT_EQ(r.Value("CLSID\\{A}\\InprocServer32", "THREADINGMODEL"), "Apartment");
    EXPECT_TRUE(r.KeyExists("CLSID\\{a}\\control"));
    EXPECT_TRUE(r.KeyExists("CLSID"));  // a parent of written keys
    // "CLS" is only the start of a key's name; a parent has to match up to a backslash.
    EXPECT_FALSE(r.KeyExists("CLS"));
    // CreateKey sets no default value, and that reads as absent rather than as empty text.
    EXPECT_FALSE(r.Value("CLSID\\{A}\\Control"));

    // Refused edits change nothing.
    for (auto bad : std::vector<std::function<bool(Registry::Editor&)>>{
             [](Registry::Editor& e) { return e.SetValue("A\nB", "", "x"); },
             [](Registry::Editor& e) { return e.SetValue("A", "n=m", "x"); },
             [](Registry::Editor& e) { return e.SetValue("A", "", "two\nlines"); },
             [](Registry::Editor& e) { return e.SetValue("A\\\\B", "", "x"); },
             [](Registry::Editor& e) { return e.SetValue("[A]", "", "x"); },
             [](Registry::Editor& e) { return e.SetValue("", "", "x"); }}) {
        // The file holds one entry per line with = between name and value, so line breaks or an =
        // in a name could not be read back. Brackets around a key, an empty key and an empty part
        // between backslashes are refused as well.
        EXPECT_FALSE(r.Edit(bad));
    }
    EXPECT_EQ(r.Value("A"), std::nullopt);

    ASSERT_TRUE(r.Edit([](Registry::Editor& e) {
        // The whole subtree goes, whatever its letter case. CLSID existed only as a parent of
        // these keys, so nothing is left to store.
        e.DeleteTree("clsid\\{a}");
        return true;
    }));
    EXPECT_FALSE(fs::exists(t.file));  // empty: the file goes
}

TEST(Registry, FileFormatRoundTrips) {
    const std::string text =
        "[CLSID\\{A}]\n@=Control = yes\n[CLSID\\{A}\\Control]\n[X]\nname=va=lue\n";
    // Covers a default value written as @, a key without values, and values that contain =
    // themselves.
    EXPECT_EQ(Registry::Format(Registry::Parse(text)), text);
    // Lines it cannot read are skipped.
    auto keys = Registry::Parse("junk\n[]\nname=lost\n[Ok]\r\n@=v\r\n;comment\n");
    // "[]" names no key, so the line after it has nowhere to go and is dropped. The carriage
    // returns around [Ok] vanish as well.
    EXPECT_EQ(Registry::Format(keys), "[Ok]\n@=v\n");
}

TEST(Registry, DefaultPathFollowsTheEnvironment) {
    ::setenv("CASINO_COM_REGISTRY", "/x/y.ini", 1);
    // This variable names the file itself, while XDG_CONFIG_HOME below names a folder to which the
    // rest of the path is added.
    EXPECT_EQ(Registry::DefaultPath(), "/x/y.ini");
    ::unsetenv("CASINO_COM_REGISTRY");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(Registry::DefaultPath(), "/cfg/casino/com-registry.ini");
}

TEST(Registry, ClassKeysComeAndGoWhole) {
    TempFile t;
    Registry r(t.file);
    // An unrelated key that must survive both registering and unregistering.
    ASSERT_TRUE(r.Edit([](Registry::Editor& e) { return e.SetValue("Keep", "", "me"); }));
    const std::string before = Registry::Format(Registry::Parse("[Keep]\n@=me\n"));
    server::ClassRegistration c{MakeGuid("{3D2DD751-653B-4E38-8799-1E762982FCBE}"),
                                "Lib.Class",
                                "A Control",
                                "Apartment",
                                true,
                                0,
                                1,
                                "1.0",
                                MakeGuid("{F5091332-89D7-41B4-B9F9-1BC3D54AAB80}"),
                                "Lib",
                                2,
                                {{MakeGuid("{17B82A66-56EF-4B79-AD18-D3B90467E025}"), "IA"}}};
    ASSERT_EQ(server::RegisterClass(r, c, "/opt/lib/libX.so"), S_OK);
    EXPECT_EQ(r.Value("CLSID\\{3D2DD751-653B-4E38-8799-1E762982FCBE}\\ToolboxBitmap32"),
              "/opt/lib/libX.so,1");
    EXPECT_EQ(r.Value("TypeLib\\{F5091332-89D7-41B4-B9F9-1BC3D54AAB80}\\1.0\\FLAGS"), "2");
    EXPECT_EQ(r.Value("Interface\\{17B82A66-56EF-4B79-AD18-D3B90467E025}\\TypeLib", "Version"),
              "1.0");
    ASSERT_EQ(server::UnregisterClass(r, c), S_OK);
    std::ifstream in(t.file);
    // Comparing the whole text also catches empty CLSID, TypeLib or Interface keys left behind.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
