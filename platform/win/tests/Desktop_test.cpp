/*
 * Exercises display modes, cursor, adapter addresses and sound against whatever desktop the tests
 * run on. Expectations are therefore relative to the current state or concern only the form of a
 * result. The fixture supplies the Qt application that these calls share.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cctype>

#include "win/Adapters.h"
#include "win/Cursor.h"
#include "win/Display.h"
#include "win/Sound.h"

namespace {

class DesktopTest : public ::testing::Test {
protected:
    // Creates the application once and leaves it alive. QGuiApplication keeps references to argc
    // and argv, so they are static and outlive this function.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "desktop_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
    }
};

TEST_F(DesktopTest, DisplayModeIsNeverChanged) {
    win::DisplayMode current;
    ASSERT_TRUE(win::EnumDisplaySettings(win::ENUM_CURRENT_SETTINGS, current));
    EXPECT_GT(current.width, 0);
    EXPECT_GT(current.height, 0);
    win::DisplayMode none;
    EXPECT_FALSE(win::EnumDisplaySettings(1, none)) << "only the mode in use is known";

    win::DisplayMode same = current;
    EXPECT_EQ(win::ChangeDisplaySettings(&same, win::CDS_FULLSCREEN), win::DISP_CHANGE_SUCCESSFUL);
    win::DisplayMode other = current;
    // Asking for the mode already in use succeeds, but one 16 pixels wider must be refused; the
    // last check confirms that the width stayed as it was.
    other.width += 16;
    EXPECT_EQ(win::ChangeDisplaySettings(&other, win::CDS_FULLSCREEN), win::DISP_CHANGE_FAILED);
    EXPECT_EQ(win::ChangeDisplaySettings(nullptr, 0), win::DISP_CHANGE_SUCCESSFUL);
    win::DisplayMode after;
    ASSERT_TRUE(win::EnumDisplaySettings(win::ENUM_CURRENT_SETTINGS, after));
    EXPECT_EQ(after.width, current.width);
}

TEST_F(DesktopTest, CursorMoves) {
    ASSERT_TRUE(win::SetCursorPos(31, 17));
    int x = 0, y = 0;
    ASSERT_TRUE(win::GetCursorPos(x, y));
    EXPECT_EQ(x, 31);
    EXPECT_EQ(y, 17);
}

TEST_F(DesktopTest, AdapterAddressesAreFormattedAndNeverLoopback) {
    // Mixed-case input bytes must come out as two uppercase digits each, with leading zeros kept.
    EXPECT_EQ(win::FormatAdapterAddress({0x00, 0x1A, 0x2b, 0xFF, 0x05, 0x60}), "00:1A:2B:FF:05:60");
    auto wellFormed = [](const std::string& a) {
        // Six pairs of digits and five colons make 17 characters, with the colons at indexes 2, 5,
        // 8, 11 and 14.
        if (a.size() != 17) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const bool ok =
                i % 3 == 2 ? a[i] == ':'
                           : std::isxdigit(static_cast<unsigned char>(a[i])) && !std::islower(a[i]);
            if (!ok) return false;
        }
        return true;
    };
    // The machine may have no adapters, in which case the loop checks nothing and the test still
    // passes.
    for (const std::string& a : win::AdapterAddressTexts()) {
        EXPECT_TRUE(wellFormed(a)) << a;
        EXPECT_NE(a, "00:00:00:00:00:00");
    }
}

TEST_F(DesktopTest, SoundFailsForMissingFilesAndHookTakesCalls) {
    // Holds with and without multimedia support, since both builds return false for a file that is
    // missing.
    EXPECT_FALSE(win::PlaySound("/nonexistent/Start.wav", win::SND_ASYNC | win::SND_FILENAME));
    EXPECT_TRUE(win::PlaySound("", 0)) << "stopping always works";
    std::vector<std::pair<std::string, unsigned>> calls;
    auto previous = win::SetSoundHook([&](const std::string& p, unsigned f) {
        calls.emplace_back(p, f);
        return true;
    });
    // The hook gets the path and flags before any file check, so the file need not exist.
    EXPECT_TRUE(win::PlaySound("Source/Click.wav", win::SND_ASYNC));
    // The hook writes to the local calls and must be removed before they are destroyed.
    win::SetSoundHook(previous);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "Source/Click.wav");
    EXPECT_EQ(calls[0].second, win::SND_ASYNC);
}

}  // namespace
