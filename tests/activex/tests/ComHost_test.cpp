// com-host as a user runs it: registers the library, hosts the control,
// clicks it with a stand-in "Patch557.exe" installed, types keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTest>

#include "Scratch.h"

namespace {

using namespace activex_test;

// The code stays -1, and both texts empty, when the host could not be started or did not finish in
// time.
struct HostRun {
    int code = -1;
    std::string out, err;
};

class ComHostTest : public ::testing::Test {
protected:
    // Runs com-host once with registry and windows folder inside the test's scratch folder. Only
    // the child's environment is changed, and calls in one test share state through those files
    // alone: what one run registers, the next one finds.
    HostRun Host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CASINO_COM_REGISTRY", QString::fromStdString((dir.path / "reg.ini").string()));
        env.insert("CASINO_WINDOWS_DIR", QString::fromStdString((dir.path / "win").string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("CASINO_DEBUG", "1");
        p.setProcessEnvironment(env);
        p.start(COM_HOST, args);
        HostRun r;
        // On the early return p goes out of scope, and QProcess kills a process that is still
        // running.
        if (!p.waitForFinished(30000)) return r;
        r.code = p.exitCode();
        r.out = p.readAllStandardOutput().toStdString();
        r.err = p.readAllStandardError().toStdString();
        return r;
    }
    // ASSERT leaves only this function; the calling test goes on and meets the failure again at
    // its own exit code check.
    void Register() {
        HostRun r = Host({"--register", CONTROL_LIBRARY});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    // Writes the ini that tells the control where the program lies. A test that leaves this call
    // out gets the "not installed" case.
    void Install(const fs::path& folder) {
        fs::create_directories(dir.path / "win");
        dir.Write("win/Ondell.ini", "[Wren557Path]\nAppPath=" + folder.string() + "\n");
    }
    Scratch dir;
};

TEST_F(ComHostTest, ClickStartsTheInstalledProgramInItsFolder) {
    Register();
    const fs::path marker = dir.path / "marker.txt";
    dir.FakeProgram("game", marker);
    Install(dir.path / "game");
    const fs::path log = dir.path / "events.log";
    HostRun r =
        Host({"--set", "Caption=確定", "--click", "--log", QString::fromStdString(log.string())});
    ASSERT_EQ(r.code, 0) << r.err;
    // The started program can outlive com-host, so the host's exit does not mean the marker is
    // there. The second wait is for the line's end, as the file appears before its text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(marker); }, 5000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Scratch::Read(marker).find('\n') != std::string::npos; }));
    const std::string folder = (dir.path / "game").string();
    // The program appends to the marker, so a second start would add a line and fail this
    // comparison.
    EXPECT_EQ(Scratch::Read(marker), folder + "|" + folder + "/Patch557.exe\n");
    EXPECT_EQ(Scratch::Read(log), "201 OnClick\n");
}

TEST_F(ComHostTest, WithoutTheIniTheBoxSaysNothingIsInstalled) {
    Register();
    HostRun r = Host({"--click"});
    // A missing program is news for the user, not a failure of the host: the exit code stays 0 and
    // the click event is still fired.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("您尚未安遊戲主程式，請先安裝。"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("錯誤訊息"), std::string::npos);
    EXPECT_NE(r.out.find("201 OnClick"), std::string::npos);
}

TEST_F(ComHostTest, KeysPassThroughTheSink) {
    Register();
    // The sink sees the key first and may change it; the "key" line shows what is left for the
    // control. 0 swallows the key, so that line is missing. 0x142 is 322, of which only the low
    // byte counts: 0x42, or 66. For 0xE9 a signed byte would have shown as -23 instead of 233.
    struct Case {
        QStringList args;
        std::string out;
    } cases[] = {
        {{"--key", "65"}, "202 OnKeyPress 65\nkey 65\n"},
        {{"--key", "65", "--sink-key", "0"}, "202 OnKeyPress 65 -> 0\n"},
        {{"--key", "65", "--sink-key", "0x142"}, "202 OnKeyPress 65 -> 322\nkey 66\n"},
        {{"--key", "65", "--no-sink"}, "key 65\n"},
        // A Big5 lead byte arrives widened without sign, then its trail byte.
        {{"--key", "0xE9"}, "202 OnKeyPress 233\nkey 233\n202 OnKeyPress 64\nkey 64\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        HostRun r = Host(c.args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(ComHostTest, GetShowsPropertiesAndTheirDefaults) {
    Register();
    HostRun r = Host({"--set", "Font.Size=12", "--set", "Enabled=0", "--get"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The line end is part of each search text, so "Font.Size=12" cannot be satisfied by 120.
    for (const char* line :
         {"Caption=\n", "Enabled=False\n", "DragCursor=-12\n", "DragMode=0\n", "Visible=True\n",
          "Font.Name=MS Sans Serif\n", "Font.Size=12\n", "AlignDisabled=False\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    // This property can be read but not set. The host names the HRESULT on its error output and
    // exits with 1.
    HostRun bad = Host({"--set", "AlignDisabled=1"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("DISP_E_MEMBERNOTFOUND"), std::string::npos) << bad.err;
}

TEST_F(ComHostTest, SnapShowsTheCaptionOnTheButtonFace) {
    Register();
    // Dark pixels on the face's middle, where the caption is drawn.
    auto darkInMiddle = [&](const QString& caption) {
        const fs::path png = dir.path / "snap.png";
        HostRun r = Host({"--set", "Caption=" + caption, "--set", "Font.Name=WenQuanYi Micro Hei",
                          "--set", "Font.Size=12", "--snap", QString::fromStdString(png.string())});
        EXPECT_EQ(r.code, 0) << r.err;
        QImage img(QString::fromStdString(png.string()));
        EXPECT_FALSE(img.isNull());
        // Counts over rows 17 to 31 and columns 35 to 79, 675 pixels well inside the button, so
        // that its dark edges are left out.
        int dark = 0;
        // The button sits at (20, 12), 75 x 25.
        for (int y = 12 + 5; y < 12 + 20; ++y)
            for (int x = 20 + 15; x < 20 + 60; ++x)
                if (qGray(img.pixel(x, y)) < 100) ++dark;
        return dark;
    };
    EXPECT_GT(darkInMiddle("確定"), 10);
    // The same count without a caption must be zero, which proves that the dark pixels above are
    // text and not part of the face.
    EXPECT_EQ(darkInMiddle(""), 0);
}

TEST_F(ComHostTest, UnregisterAndBadUse) {
    Register();
    HostRun r = Host({"--unregister", CONTROL_LIBRARY});
    ASSERT_EQ(r.code, 0) << r.err;
    // The registry file held nothing but this library's entries, so it goes away with them.
    EXPECT_FALSE(fs::exists(dir.path / "reg.ini"));
    HostRun gone = Host({"--click"});
    EXPECT_EQ(gone.code, 1);
    EXPECT_NE(gone.err.find("CO_E_CLASSSTRING"), std::string::npos) << gone.err;
    // Nothing is registered any more, yet the code is 2 and not 1: bad arguments are turned down
    // before the control is created. 300 does not fit in one byte.
    EXPECT_EQ(Host({"--key", "300"}).code, 2);
    EXPECT_EQ(Host({"--bogus"}).code, 2);
}

}  // namespace
