/*
 * Registers windows by title in a folder on disk, then finds and closes them from the same process
 * and from another one. The program plays two parts: started with both WINREG variables set, it
 * becomes a child with one window and never reaches the tests; otherwise the fixture gives each
 * test its own registry folder. Parent and child tell each other how far they are through
 * ready.txt and closed.txt in that folder.
 */
#include "win/WindowRegistry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "win/Guard.h"
#include "win/Paths.h"
#include "win/Process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Started again as a child by the test below: registers a window and runs
// until it is asked to close.
const bool childMode = [] {
    // This initialiser runs before main. If either variable is missing it returns false and the
    // program goes on as a normal test run.
    const char* title = std::getenv("WINREG_CHILD_TITLE");
    const char* folder = std::getenv("WINREG_FOLDER");
    if (!title || !folder) return false;
    static int argc = 1;
    static char name[] = "child";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    win::SetRegistryFolder(folder);
    win::WindowRegistration reg(title, [] {
        std::ofstream(fs::path(std::getenv("WINREG_FOLDER")) / "closed.txt") << "closed";
        QCoreApplication::quit();
    });
    // Written only after the registration, so a parent that sees the file can start looking for
    // the window.
    std::ofstream(fs::path(folder) / "ready.txt") << (reg.Registered() ? "yes" : "no");
    app.exec();
    // Ends the child without returning to main and without running destructors, so reg does not
    // get to take back its own entry.
    std::_Exit(0);
    return true;
}();

class WindowRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt keeps a reference to argc and argv for the application's whole life, so they must be
        // static.
        static int argc = 1;
        static char name[] = "winreg_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("winreg_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same pid may have left. The folder is not
        // created here: a registration has to manage that itself.
        fs::remove_all(folder);
        win::SetRegistryFolder(folder);
    }
    void TearDown() override {
        win::SetRegistryFolder({});
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(WindowRegistryTest, FindsOwnWindowsAndClosesThem) {
    // Declared before the registrations, whose handlers hold references to these counters.
    int closedA = 0, closedB = 0;
    win::WindowRegistration a("Tamsel", [&] { ++closedA; });
    win::WindowRegistration b("Game019 - \xBF\xF9", [&] { ++closedB; });
    ASSERT_TRUE(a.Registered());
    EXPECT_EQ((fs::status(folder).permissions() & fs::perms::others_all), fs::perms::none);
    EXPECT_EQ(win::ListWindows().size(), 2u);
    ASSERT_TRUE(win::FindWindow("Tamsel"));
    EXPECT_EQ(win::FindWindow("Tamsel")->pid, ::getpid());
    EXPECT_FALSE(win::FindWindow("tamsel")) << "exact title only";
    EXPECT_FALSE(win::FindWindow("Tams"));

    EXPECT_TRUE(win::SendClose(*win::FindWindow("Tamsel")));
    EXPECT_EQ(closedA, 1) << "handled before SendClose returned";

    // Matches part of a title, byte for byte, and returns how many windows were addressed. The
    // handler runs only when the event loop does, in the wait below.
    EXPECT_EQ(win::PostCloseContaining("\xBF\xF9"), 1);
    EXPECT_EQ(closedB, 0) << "posted, not yet handled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return closedB == 1; }, 2000));
    EXPECT_EQ(closedA, 1);

    // A close handler that throws is reported, and the window stays usable.
    std::vector<std::string> shown;
    auto previous = win::SetExceptionSink([&](std::string_view m) { shown.emplace_back(m); });
    win::WindowRegistration c("Thrower", [] { throw std::runtime_error("cannot close"); });
    // True means the close was delivered and handled, even though the handler threw.
    EXPECT_TRUE(win::SendClose(*win::FindWindow("Thrower")));
    // The sink refers to the local shown, so the previous one must be back before the test ends.
    win::SetExceptionSink(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"cannot close"}));

    b.SetTitle("Renamed");
    EXPECT_TRUE(win::FindWindow("Renamed"));
}

TEST_F(WindowRegistryTest, EntriesOfEndedProgramsAreIgnored) {
    // A program that ended without cleaning up.
    auto gone = win::StartProcess("/bin/true", {}, {});
    ASSERT_TRUE(gone);
    // Once the child is collected, its pid belongs to no running process.
    gone->Wait();
    fs::create_directories(folder);
    // An entry is the pid on the first line and the title after it.
    std::ofstream(folder / "w-stale.info") << gone->pid() << "\nTamsel";
    // The lookup also deletes the dead entry it meets, as the next check shows.
    EXPECT_FALSE(win::FindWindow("Tamsel"));
    EXPECT_FALSE(fs::exists(folder / "w-stale.info")) << "cleaned up";
    {
        win::WindowRegistration r("Tamsel", [] {});
        EXPECT_TRUE(win::FindWindow("Tamsel"));
    }
    EXPECT_FALSE(win::FindWindow("Tamsel")) << "gone with its registration";
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(WindowRegistryTest, ClosesAWindowOfAnotherProgram) {
    fs::create_directories(folder);
    auto child =
        win::StartProcess(win::ProgramPath(), {}, {},
                          {{"WINREG_CHILD_TITLE", "Client"}, {"WINREG_FOLDER", folder.string()}});
    ASSERT_TRUE(child);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder / "ready.txt"); }, 5000));
    std::optional<win::WindowEntry> w;
    // Each try stores its result in w, so the entry that ends the wait is the one used below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (w = win::FindWindow("Client")).has_value(); }, 2000));
    EXPECT_EQ(w->pid, child->pid());
    EXPECT_TRUE(win::SendClose(*w));
    EXPECT_TRUE(fs::exists(folder / "closed.txt")) << "handled before SendClose returned";
    // Exit code 0 shows that the child left through its event loop; a killed child would give 128
    // or more.
    EXPECT_EQ(child->Wait(), 0);
    EXPECT_FALSE(win::FindWindow("Client"));
    // w is still the old entry, now pointing to an ended program. The short limit keeps a wrong
    // wait from holding up the test.
    EXPECT_FALSE(win::SendClose(*w, 200ms)) << "gone";
}

}  // namespace
