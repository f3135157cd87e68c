/*
 * Checks how the result of the hardware test is read from CheckData.dat and what the dialog makes
 * of it. The first tests cover the parser, the pass check on a folder and the view computed from
 * file, lobby kind and previous result; the later ones drive a real TForm7. Each case works in a
 * temporary folder of its own, so a missing file is simply one that was not written. The form's
 * outward actions are replaced by callbacks that record them, and no program is started.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Hardcheck.h"
#include "HardcheckData.h"
#include "text/Big5.h"

namespace {

namespace fs = std::filesystem;

// Creates the folder on construction and removes it with its contents on destruction.
struct TempFolder {
    TempFolder() {
        // The counter separates folders within one run, the process number those of runs going on
        // at the same time.
        static int serial = 0;
        path = fs::temp_directory_path() /
               ("hardcheck_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& content) {
        // The stream is a temporary, so the file is complete and closed when the statement ends.
        // Earlier content is replaced, and binary mode keeps line ends as given.
        std::ofstream(path / "CheckData.dat", std::ios::binary) << content;
    }
    fs::path path;
};

TEST(CheckData, ParseResult) {
    struct Case {
        const char* text;
        std::optional<int> result;
    };
    // The key must stand at the very start and in this exact case. Blanks after the equals sign
    // are skipped and reading stops at the first character that is no digit, so "3x" gives 3. No
    // digits, or a number too large for int, give no result.
    const Case cases[] = {
        {"CheckResult=0", 0},
        {"CheckResult=2", 2},
        {"CheckResult= 7", 7},
        {"CheckResult=-1", -1},
        {"CheckResult=3x", 3},
        {"CheckResult=", std::nullopt},
        {"CheckResult=x", std::nullopt},
        {"checkresult=0", std::nullopt},
        {" CheckResult=0", std::nullopt},
        {"Result=0", std::nullopt},
        {"CheckResult=99999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCheckResult(c.text), c.result) << c.text;
}

TEST(CheckData, PassesOnlyWithResultZero) {
    struct Case {
        std::optional<std::string> content;
        bool passes;
    };
    // A missing file fails just as an empty one does.
    const Case cases[] = {
        {std::nullopt, false},      {"", false},
        {"CheckResult=0", true},    {"CheckResult=0\r\nmore", true},
        {"CheckResult=1\n", false}, {"\nCheckResult=0\n", false},  // only the first line counts
    };
    for (const Case& c : cases) {
        TempFolder dir;
        if (c.content) dir.Write(*c.content);
        EXPECT_EQ(CheckDataPasses(dir.path), c.passes) << (c.content ? *c.content : "(no file)");
    }
}

// Kind 0 has the Chinese texts, every other kind the English ones.
constexpr LobbyKind kChinese = LobbyKind::Standard;
constexpr LobbyKind kEnglish{3};

TEST(CheckData, DialogView) {
    const std::string area3 = text::B5("測試結果分配在3區");
    struct Case {
        std::optional<std::string> content;
        LobbyKind lobbyKind;
        // The result handed in and, in after, the one expected back: LoadCheckView takes it by
        // reference and overwrites it only if the file yields a number.
        int before;
        bool visible, enabled;
        std::string label;
        int after;
    };
    // The label counts areas from 1, so result 2 reads as area 3. Whether the player may enter
    // depends on the kind too: result 2 enables the button with Chinese texts and disables it with
    // English ones. Unlike ParseCheckResult, this reading accepts blanks before the key.
    const Case cases[] = {
        {std::nullopt, kChinese, 0, false, false, "", 0},  // only the test button
        {"CheckResult=2", kChinese, 0, true, true, area3, 2},
        {"CheckResult=2", kEnglish, 0, true, false, "Hardware is lower than recommand", 2},
        {"CheckResult=0", kEnglish, 5, true, true, "Result = Area 1", 0},
        {"CheckResult=4", kEnglish, 0, true, false, "", 4},
        {"  CheckResult=1 trailing", kChinese, 0, true, true, text::B5("測試結果分配在2區"), 1},
        {"garbage", kChinese, 2, true, true, area3, 2},  // the result keeps its value
        {"garbage", kChinese, 6, true, false, text::B5("測試結果分配在7區"), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? *c.content : "(no file)");
        TempFolder dir;
        if (c.content) dir.Write(*c.content);
        int result = c.before;
        const CheckView view = LoadCheckView(dir.path, c.lobbyKind, result);
        EXPECT_EQ(view.enterVisible, c.visible);
        EXPECT_EQ(view.enterEnabled, c.enabled);
        EXPECT_EQ(view.resultText, c.label);
        EXPECT_EQ(result, c.after);
    }
}

struct Form7Test : testing::Test {
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they must live as long as it does,
        // hence the statics.
        static int argc = 1;
        static char name[] = "launch_hardcheck_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app = new QApplication(argc, argv);
    }
    static inline QApplication* app = nullptr;
    TempFolder dir;
};

TEST_F(Form7Test, EnterAndTestButtons) {
    TForm7 form;
    form.InstallFolder = dir.path;
    std::vector<int> entered;
    form.OnEnter = [&](int option) { entered.push_back(option); };
    std::vector<std::pair<fs::path, fs::path>> started;
    // Records the program and its working folder and returns no process, so the click on the test
    // button starts nothing.
    form.StartProgram = [&](const fs::path& program, const fs::path& folder, std::string&) {
        started.emplace_back(program, folder);
        return std::unique_ptr<GameProcess>();
    };

    form.LoadCheckResult();
    // The form is never shown, so isVisible would be false for its buttons in either case;
    // isHidden tells whether a button was hidden itself.
    EXPECT_TRUE(form.Button1->isHidden());
    EXPECT_FALSE(form.Button2->isHidden());

    // The same form reads again, which must bring back the button that the missing file had
    // hidden.
    dir.Write("CheckResult=2\n");
    form.LoadCheckResult();
    EXPECT_FALSE(form.Button1->isHidden());
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_TRUE(form.Label3->isHidden());
    form.Button1->click();
    EXPECT_EQ(entered, std::vector<int>{2});  // the result becomes the option index

    form.Button2->click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, dir.path / "Demo.exe");
    EXPECT_EQ(started[0].second, dir.path);

    // The file still says 2, so the change of kind alone disables the button.
    form.Kind = kEnglish;
    form.LoadCheckResult();
    EXPECT_FALSE(form.Button1->isEnabled());
}

TEST_F(Form7Test, TextsByLobbyKind) {
    TForm7 chinese;
    chinese.ApplyLobbyKind(kChinese);
    EXPECT_EQ(chinese.Caption(), text::B5("遊戲檢測"));
    EXPECT_EQ(text::FromQString(chinese.Button1->text()), text::B5("進入"));
    // The Chinese form has a fixed width, while the English one below is fitted to its texts: the
    // wider label plus the left margin on both sides. With a margin of 10 and a label of 300 that
    // makes 320.
    EXPECT_EQ(chinese.width(), 226);

    TForm7 english;
    english.ApplyLobbyKind(LobbyKind::OwnStakes);
    EXPECT_EQ(english.Caption(), "3D Game test");
    EXPECT_EQ(english.Label1->text().toStdString(),
              "3D game have some extent hardware requirements.");
    EXPECT_EQ(english.Label2->text().toStdString(),
              "Please click 'Test' button to check, thank you.");
    EXPECT_EQ(english.Button1->text().toStdString(), "Play");
    EXPECT_EQ(english.Button2->text().toStdString(), "Test");
    EXPECT_EQ(english.width(),
              2 * english.Label1->x() + std::max(english.Label1->width(), english.Label2->width()));
}

}  // namespace
