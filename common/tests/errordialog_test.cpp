// The error box: longest line, sizing rule and the shown boxes.
#include "Errordialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <set>

#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/WindowRegistry.h"

namespace {

// The count starts at 1 and rises with each line feed, so the empty text still has one line. For
// "\n\nlast" the two line feeds give 3, both lines before them are empty, and the longest comes
// from the rest after the last line feed.
TEST(ErrorBoxLines, LongestLineAndCount) {
    struct Case {
        std::string text;
        std::string longest;
        int lines;
    } cases[] = {
        {"", "", 1},
        {"one", "one", 1},
        {"a\nbbb\ncc", "bbb", 3},
        {"ab\ncd\nef", "ab", 3},  // equal lines: the first
        {"abc\nxy\n", "abc", 3},  // a final line feed counts an empty line
        {"\n\nlast", "last", 3},
        {"x\nlonger", "longer", 2},
        {"\xa4\xa4\xa4\xe5\nab", "\xa4\xa4\xa4\xe5", 2},  // bytes, not characters
    };
    for (const auto& c : cases) {
        // No case expects 0, so a call that left the count unwritten would fail here.
        int lines = 0;
        EXPECT_EQ(LongestLine(c.text, &lines), c.longest) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

// The text width of 40 is raised to 120. The box is 120 + 2 * 15 = 150 wide, the button starts at
// (150 - 75) / 2 = 37 after integer division and at 13 + 2 * 16 = 45 down, and the height is 45 +
// 25 + 16 = 86.
TEST(ErrorBoxLayout, NarrowTextKeepsTheMinimumWidth) {
    const ErrorBoxLayout l = LayoutErrorBox(40, 13, 1);
    EXPECT_EQ(l.labelWidth, 120);
    EXPECT_EQ(l.labelHeight, 13);
    EXPECT_EQ(l.clientWidth, 150);
    EXPECT_EQ(l.buttonLeft, 37);
    EXPECT_EQ(l.buttonTop, 45);
    EXPECT_EQ(l.clientHeight, 86);
}

// Above the minimum the text's own width is kept: 301 + 30 = 331, with the button at (331 - 75) /
// 2 = 128. Three lines of 15 make 45, so the button top is 45 + 32 = 77 and the height 77 + 25 +
// 16 = 118.
TEST(ErrorBoxLayout, WideTextOfThreeLines) {
    const ErrorBoxLayout l = LayoutErrorBox(301, 15, 3);
    EXPECT_EQ(l.labelWidth, 301);
    EXPECT_EQ(l.labelHeight, 45);
    EXPECT_EQ(l.clientWidth, 331);
    EXPECT_EQ(l.buttonLeft, 128);
    EXPECT_EQ(l.buttonTop, 77);
    EXPECT_EQ(l.clientHeight, 118);
}

// Gives each test its own application with a main form already in place, so ShowMessageForm and
// ShowTable21Box create their boxes through Application->CreateForm and not through the branches
// for a program without a main form.
class ErrorBoxForm : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>(argc, argv);
        app->CreateForm(mainForm);  // the program's main form comes first
    }
    void TearDown() override { app.reset(); }

    // A Qt application goes on using argc and argv while it lives, so they are members declared
    // before app and outlast it.
    int argc = 1;
    char arg0[16] = "errordialog";
    char* argv[2] = {arg0, nullptr};
    std::unique_ptr<TApplication> app;
    TForm* mainForm = nullptr;
};

// The box is built directly, without ShowMessageForm, so these are the constructor's own sizes
// before any layout replaces them.
TEST_F(ErrorBoxForm, DesignedForm) {
    TForm2 box;
    EXPECT_EQ(box.Caption(), "Form2");
    EXPECT_EQ(box.width(), 100);
    EXPECT_EQ(box.height(), 76);
    EXPECT_EQ(box.Button1->text(), "OK");
    EXPECT_EQ(box.Button1->geometry(), QRect(8, 40, 75, 25));
    EXPECT_EQ(box.Label1->pos(), QPoint(15, 16));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ErrorBoxForm, EachMessageAddsASizedBoxWithoutWaiting) {
    const std::string text = text::B5("伺服器忙碌中\n請稍後再試一次，謝謝您的耐心等候\nok");
    TForm2* first = ShowMessageForm(text, text::B5("訊息"));
    TForm2* second = ShowMessageForm("short", "caption");
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->Caption(), text::B5("訊息"));
    // The label holds the text as a QString, so it is turned back into Big5 before the bytes are
    // compared.
    EXPECT_EQ(text::FromQString(first->Label1->text()), text);
    EXPECT_NE(app->MainForm(), first);

    const QFontMetrics m(first->Label1->font());
    const int wide =
        m.horizontalAdvance(text::ToQString(text::B5("請稍後再試一次，謝謝您的耐心等候")));
    // At 120 or less the label would get the minimum width, and the checks below that count on the
    // measured width would no longer hold.
    ASSERT_GT(wide, 120);
    EXPECT_EQ(first->Label1->geometry(), QRect(15, 16, wide, 3 * m.height()));
    EXPECT_EQ(first->width(), wide + 30);
    // The 32 is the label's top margin of 16 taken twice, above and below the text; the full
    // height further down adds the button's 25 and a last margin of 16.
    EXPECT_EQ(first->Button1->geometry().top(), 3 * m.height() + 32);
    EXPECT_EQ(first->Button1->geometry().left(), (wide + 30 - 75) / 2);
    EXPECT_EQ(first->height(), 3 * m.height() + 32 + 25 + 16);

    EXPECT_EQ(second->Label1->width(), 120);
    EXPECT_EQ(second->width(), 150);
    EXPECT_EQ(second->Button1->geometry().left(), 37);

    // The button hides its own box only.
    first->Button1->click();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(ErrorBoxForm, MarkupInATextIsShownAsItIs) {
    const std::string text = "<h1>BIG</h1><a href='http://x'>click</a>";
    TForm2* box = ShowMessageForm(text, "caption");
    EXPECT_EQ(box->Label1->textFormat(), Qt::PlainText);
    // As plain text the label needs the width of every character of the markup.
    const QFontMetrics m(box->Label1->font());
    // The size hint is what the label itself wants for its content. The geometry would prove
    // nothing, because ShowMessageForm sets it from the raw text whatever the label's format is.
    EXPECT_GE(box->Label1->sizeHint().width(), m.horizontalAdvance(QString::fromStdString(text)));
    EXPECT_EQ(box->Label1->sizeHint().height(), m.height() + 2 * box->Label1->margin());
}

TEST_F(ErrorBoxForm, AFloodOfTextsReusesAHandfulOfBoxes) {
    std::vector<TForm2*> first;
    for (int i = 0; i < kMaxMessageBoxes; ++i)
        first.push_back(ShowMessageForm("text " + std::to_string(i), "c"));
    // The set drops repeated pointers, so this shows that no box was reused before the limit was
    // reached.
    EXPECT_EQ(std::set<TForm2*>(first.begin(), first.end()).size(), size_t(kMaxMessageBoxes));
    // A closed box is used again before any other.
    first[5]->Button1->click();
    // The reused box moves to the end of the pool, which now runs 0 to 4, 6 to 15, 5. That is why
    // the next two texts, with all boxes open, go to boxes 0 and 1.
    EXPECT_EQ(ShowMessageForm("again", "c"), first[5]);
    EXPECT_TRUE(first[5]->isVisible());
    // All open: the oldest open box takes the next text.
    TForm2* next = ShowMessageForm("newest", "c");
    EXPECT_EQ(next, first[0]);
    EXPECT_EQ(text::FromQString(next->Label1->text()), "newest");
    EXPECT_EQ(ShowMessageForm("after", "c"), first[1]);

    for (int i = 0; i < 2000; ++i) ShowMessageForm("flood " + std::to_string(i), "c");
    int windows = 0;
    // Hidden boxes would be counted too, as topLevelWidgets does not look at visibility. The main
    // form is made as a plain TForm, so the cast gives null for it.
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += dynamic_cast<TForm2*>(w) != nullptr;
    EXPECT_EQ(windows, kMaxMessageBoxes);
}

TEST_F(ErrorBoxForm, Table21BoxOneAtATimeAcrossTheWidth) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("table21_" + std::to_string(::getpid()));
    // A registry folder named after the process id keeps this test apart from other processes; a
    // box registered elsewhere under the same caption would make ShowTable21Box return null.
    win::SetRegistryFolder(dir);
    TForm2* box = ShowTable21Box("The is TEST");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "21 Error Message");
    EXPECT_EQ(box->Button1->text(), "Button1");
    EXPECT_EQ(box->Label1->x(), 0);
    EXPECT_EQ(box->Label1->width(), box->width());
    EXPECT_EQ(text::FromQString(box->Label1->text()), "The is TEST");
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    // While it is open, a second stack that does not fit shows none.
    EXPECT_EQ(ShowTable21Box("again"), nullptr);
    box->Button1->click();
    // The registration is a member of the box, so the caption is free only once the box is
    // destroyed. Pending messages run first to let that happen, and the old pointer must not be
    // used afterwards.
    app->ProcessMessages();
    EXPECT_FALSE(win::FindWindow("21 Error Message"));
    TForm2* next = ShowTable21Box("again");
    ASSERT_NE(next, nullptr);
    next->Close();
    app->ProcessMessages();
    // The second box has been closed and its messages handled by now, so its registration is
    // finished with the folder before the folder is switched and removed.
    win::SetRegistryFolder({});
    std::filesystem::remove_all(dir);
}

}  // namespace
