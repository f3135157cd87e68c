/*
 * Checks which answer a message box gives when no user presses a button. The table covers the
 * default button for each type, the hook test covers scripted answers and recorded calls, and the
 * last test covers the fallback on a platform without a screen.
 */
#include "win/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "win/Debug.h"

namespace {

TEST(MessageBox, DefaultButtonFollowsTypeAndDefaultFlag) {
    struct Case {
        unsigned type;
        int id;
    };
    // The default flag picks a button by position: the second of Yes and No is No. A position
    // beyond the last button falls back to the first, as the third of two gives Yes.
    const Case cases[] = {
        {win::MB_OK, win::IDOK},
        {win::MB_OK | win::MB_ICONERROR, win::IDOK},
        {win::MB_OKCANCEL, win::IDOK},
        {win::MB_OKCANCEL | win::MB_DEFBUTTON2, win::IDCANCEL},
        {win::MB_YESNO, win::IDYES},
        {win::MB_YESNO | win::MB_DEFBUTTON2, win::IDNO},
        {win::MB_YESNOCANCEL | win::MB_DEFBUTTON3, win::IDCANCEL},
        {win::MB_YESNO | win::MB_DEFBUTTON3, win::IDYES},  // no third button
        {win::MB_RETRYCANCEL, win::IDRETRY},
        {win::MB_ABORTRETRYIGNORE | win::MB_DEFBUTTON3, win::IDIGNORE},
    };
    for (const Case& c : cases) EXPECT_EQ(win::DefaultButton(c.type), c.id) << std::hex << c.type;
}

TEST(MessageBox, HookAnswersAndSeesTheCall) {
    // The hook answers in place of a dialog, so no application object is created for this test.
    win::ScopedMessageBoxHook hook([](const win::MessageBoxCall& call) {
        return call.type & win::MB_YESNO ? win::IDNO : win::IDOK;
    });
    EXPECT_EQ(
        win::MessageBox(nullptr, "\xBF\xF9", "Error Message", win::MB_YESNO | win::MB_ICONQUESTION),
        win::IDNO);
    EXPECT_EQ(win::MessageBox(nullptr, "b", "c", win::MB_OK), win::IDOK);
    ASSERT_EQ(hook.Calls().size(), 2u);
    // The two bytes above 0x7F must be recorded unchanged, without any text conversion.
    EXPECT_EQ(hook.Calls()[0].text, "\xBF\xF9");
    EXPECT_EQ(hook.Calls()[0].caption, "Error Message");
    EXPECT_EQ(hook.Calls()[0].type, win::MB_YESNO | win::MB_ICONQUESTION);
}

TEST(MessageBox, OffscreenWithoutHookReturnsDefaultAndSaysSo) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // Needs the tests to run with Qt's offscreen platform; on another one a real dialog could open
    // and wait for a user.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    std::vector<std::string> lines;
    auto previous = win::SetDebugCapture([&](std::string_view s) { lines.emplace_back(s); });
    int id =
        win::MessageBox(nullptr, "gone", "Error Message", win::MB_OKCANCEL | win::MB_DEFBUTTON2);
    win::SetDebugCapture(previous);
    EXPECT_EQ(id, win::IDCANCEL);
    // Exactly one debug line must tell of the box that was not shown, and it must contain the
    // message text.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("gone"), std::string::npos);
}

}  // namespace
