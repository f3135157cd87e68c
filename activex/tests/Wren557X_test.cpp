// The control's click and key behaviour, in process so that message boxes
// and debug lines can be answered and seen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "../../tests/activex/tests/Scratch.h"
#include "Wren557XImpl.h"
#include "text/Big5.h"
#include "vcl/StdCtrls.h"
#include "win/MessageBox.h"

namespace {

using namespace com;
using namespace activex_test;
namespace tlb = Wren557XControl_TLB;

// A container's sink; with events false it answers only IDispatch.
class Sink final : public IDispatch {
public:
    bool events = true;
    // When set, written over the key that the event passes by reference; left empty, the key goes
    // through untouched.
    std::optional<int16_t> setKey;
    std::vector<std::string> seen;
    // Runs inside Invoke, while the control is still in the middle of its click, which lets a test
    // change files or drop references at that moment.
    std::function<void()> onClick;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (riid == IUnknown::iid || riid == IDispatch::iid ||
            (events && riid == tlb::DIID_IWren557XEvents)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        // A refusal also nulls the output, as COM requires.
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    // Counts but does not delete, since the sinks live on the stack. The count starts at 1 for the
    // test itself, so a final 1 shows that the control holds nothing.
    ULONG Release() override { return --refs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        if (id == tlb::DISPID_OnClick) {
            seen.push_back("click");
            if (onClick) onClick();
        } else if (id == tlb::DISPID_OnKeyPress) {
            EXPECT_EQ(p->cArgs, 1u);
            EXPECT_EQ(p->rgvarg[0].vt, VT_I2 | VT_BYREF);
            char buf[16];
            // Printed as 16 bits so that a wrongly widened key would show: 0xE9 must read "00E9",
            // where sign extension would give "FFE9".
            std::snprintf(buf, sizeof buf, "key %04X", static_cast<uint16_t>(*p->rgvarg[0].piVal));
            seen.push_back(buf);
            // Done after the key is recorded, so seen holds what the control sent and not the
            // replacement.
            if (setKey) *p->rgvarg[0].piVal = *setKey;
        }
        return S_OK;
    }
    ULONG refs = 1;
};

class Wren557XTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QApplication keeps references to argc and argv for as long as it exists.
        // The application is made once and left in place for the tests that follow.
        static int argc = 1;
        static char name[] = "wren557x_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        ::setenv("CASINO_WINDOWS_DIR", (dir.path / "windows").c_str(), 1);
        // The variable set above redirects the Windows folder into the scratch directory, so each
        // test supplies its own ini file, or none.
        fs::create_directories(dir.path / "windows");
        ASSERT_EQ(
            tlb::Wren557XFactory().CreateInstance(nullptr, tlb::IID_IWren557X, control.put_void()),
            S_OK);
        auto site = control.As<IWidgetSite>();
        // Gives the control a parent window before its widget is asked for, as a container would.
        ASSERT_EQ(site->SetContainerWidget(&window), S_OK);
        QWidget* w = nullptr;
        ASSERT_EQ(site->GetControlWidget(&w), S_OK);
        button = qobject_cast<TButton*>(w);
        ASSERT_TRUE(button);
        window.show();
    }
    // Before the sink goes: the point would release it.
    void Disconnect() {
        EXPECT_EQ(point->Unadvise(cookie), S_OK);
        point.Reset();
    }
    // The point stays set even when Advise fails, so a test can go on to offer another sink to the
    // same connection point.
    HRESULT Connect(Sink& sink) {
        auto container = control.As<IConnectionPointContainer>();
        HRESULT hr = container->FindConnectionPoint(tlb::DIID_IWren557XEvents, point.put());
        return FAILED(hr) ? hr : point->Advise(&sink, &cookie);
    }
    void Ini(const std::string& text) { dir.Write("windows/Ondell.ini", text); }
    void Click() { QTest::mouseClick(button, Qt::LeftButton); }
    // The program runs detached, so its output has to be polled for. After five seconds whatever
    // is there is returned, and the caller's comparison reports what is lacking.
    std::string Marker(size_t lines) {
        (void)QTest::qWaitFor(
            [&] {
                const std::string m = Scratch::Read(marker);
                return size_t(std::count(m.begin(), m.end(), '\n')) >= lines;
            },
            5000);
        return Scratch::Read(marker);
    }
    // Nothing started: no child writes the marker within a while.
    bool NothingStarted() {
        // Absence cannot be waited for, only given time; too short a wait would let a late start
        // pass unnoticed.
        QTest::qWait(300);
        return !fs::exists(marker);
    }

    // Declaration order matters here: marker is built from dir.path, and because members are
    // destroyed in reverse, control is released while its parent window still exists.
    Scratch dir;
    fs::path marker = dir.path / "marker.txt";
    QWidget window;
    ComPtr<tlb::IWren557X> control;
    TButton* button = nullptr;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
};

TEST_F(Wren557XTest, AppPathWithOrWithoutSlashStartsTheSameProgramInItsFolder) {
    dir.FakeProgram("inst", marker);
    const std::string folder = (dir.path / "inst").string();
    // The three spellings must lead to one result: a single slash at the end of the path and the
    // same program started.
    for (const std::string& value : {folder, folder + "/", folder + "//"}) {
        SCOPED_TRACE(value);
        // A line left over from the previous spelling would satisfy Marker at once.
        fs::remove(marker);
        Ini("[Wren557Path]\nAppPath=" + value + "\n");
        EXPECT_EQ(tlb::TWren557X::ReadInstallPath(), folder + "/");
        win::ScopedMessageBoxHook boxes;
        Click();
        // The line holds the working folder, a bar and the program's path, so one comparison
        // checks both arguments of the start.
        EXPECT_EQ(Marker(1), folder + "|" + folder + "/Patch557.exe\n");
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

TEST_F(Wren557XTest, NothingRecordedShowsTheBoxAndStartsNothing) {
    dir.FakeProgram("inst", marker);
    const std::string folder = (dir.path / "inst").string();
    const char* cases[] = {
        nullptr,                             // no ini
        "[Other]\nAppPath=" /* + folder */,  // no section
        "[Wren557Path]\nPath=x\n",           // no key
        "[Wren557Path]\nAppPath=\n",         // empty value
    };
    for (const char* ini : cases) {
        SCOPED_TRACE(ini ? ini : "(no file)");
        // Clears the previous case's file; otherwise the case without an ini would find one.
        fs::remove(dir.path / "windows/Ondell.ini");
        if (ini)
            Ini(std::string(ini) + (std::string(ini).starts_with("[Other]") ? folder + "\n" : ""));
        win::ScopedMessageBoxHook boxes;
        Click();
        // An assertion, not an expectation, because the first call is accessed right below.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const auto& box = boxes.Calls()[0];
        EXPECT_EQ(box.text, text::B5("您尚未安遊戲主程式，請先安裝。"));
        EXPECT_EQ(box.caption, text::B5("錯誤訊息"));
        EXPECT_EQ(box.type, 0u);
        // The box has to belong to the button, which is the widget Control() returns.
        EXPECT_EQ(box.owner, button);
        EXPECT_TRUE(NothingStarted());
    }
}

TEST_F(Wren557XTest, AFolderThatStartsNothingShowsNothing) {
    dir.FakeProgram("inst", marker);
    fs::create_directories(dir.path / "empty");
    const struct {
        const char* what;
        std::string appPath;
    } cases[] = {
        {"folder without the program", (dir.path / "empty").string()},
        {"folder that does not exist", (dir.path / "none").string()},
        // Relative to where the container happens to run: never started.
        {"relative folder", "inst"},
    };
    const fs::path cwd = fs::current_path();
    // From here "inst" names a folder that does contain the program. Without the change of
    // directory the relative case would pass merely because nothing was found.
    fs::current_path(dir.path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ini("[Wren557Path]\nAppPath=" + c.appPath + "\n");
        win::ScopedMessageBoxHook boxes;
        Click();
        // A recorded but unusable folder differs from no folder at all: the failure is logged and
        // the user sees no box.
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_TRUE(NothingStarted());
    }
    // The working directory belongs to the whole process, so it is put back for later tests.
    fs::current_path(cwd);
}

TEST_F(Wren557XTest, OnClickComesBeforeTheStartAndEachClickStartsOnce) {
    dir.FakeProgram("first", marker);
    dir.FakeProgram("second", marker);
    Ini("[Wren557Path]\nAppPath=" + (dir.path / "first").string() + "\n");
    Sink sink;
    // The sink records another folder while the click is announced: the
    // control reads it only afterwards.
    sink.onClick = [&] { Ini("[Wren557Path]\nAppPath=" + (dir.path / "second").string() + "\n"); };
    ASSERT_EQ(Connect(sink), S_OK);
    Click();
    // The second click shows that the first left the control ready to start the program again.
    Click();
    const std::string second = (dir.path / "second").string();
    const std::string line = second + "|" + second + "/Patch557.exe\n";
    // Both lines must name the second folder. Had the control read the ini before firing the
    // event, the first line would name the first folder.
    EXPECT_EQ(Marker(2), line + line);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"click", "click"}));
    Disconnect();
}

TEST_F(Wren557XTest, KeysPassThroughTheSink) {
    // A Big5 character whose lead byte is 0xE9, typed as one key.
    const char big5[] = {char(0xE9), char(0x40), 0};
    // One typed character that becomes two bytes in Big5, so the button reports two key presses,
    // 0xE9 and then 0x40, each passing through the sink separately.
    const QString e9 = text::ToQString(big5);
    struct Case {
        const char* what;
        bool connect;
        std::optional<int16_t> setKey;
        QString typed;
        std::vector<std::string> seen;
        QList<int> accepted;
    } cases[] = {
        {"no sink", false, std::nullopt, "a", {}, {'a'}},
        {"sink passes", true, std::nullopt, "a", {"key 0061"}, {'a'}},
        {"sink clears", true, int16_t(0), "a", {"key 0061"}, {}},
        {"low byte counts", true, int16_t(0x141), "a", {"key 0061"}, {0x41}},
        {"high byte widened unsigned",
         true,
         std::nullopt,
         e9,
         {"key 00E9", "key 0040"},
         {0xE9, 0x40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sink sink;
        sink.setKey = c.setKey;
        if (c.connect) {
            ASSERT_EQ(Connect(sink), S_OK);
        }
        QSignalSpy spy(button, &TButton::KeyAccepted);
        // Key code 0 with text: the cases differ only in the text, which is what the button turns
        // into bytes.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, c.typed);
        QApplication::sendEvent(button, &key);
        EXPECT_EQ(sink.seen, c.seen);
        QList<int> accepted;
        // Collects the bytes the button accepted after the sink had its say: 0x141 arrives as
        // 0x41, and a key set to 0 does not arrive.
        for (const auto& args : spy) accepted.push_back(args.at(0).toInt());
        EXPECT_EQ(accepted, c.accepted);
        // The point is null in the case without a sink. In the others the sink ends with this
        // round, so it must be disconnected now.
        if (point) Disconnect();
    }
}

TEST_F(Wren557XTest, ASinkWithoutTheEventsInterfaceIsRefused) {
    dir.FakeProgram("inst", marker);
    Ini("[Wren557Path]\nAppPath=" + (dir.path / "inst").string() + "\n");
    Sink plain;
    plain.events = false;
    EXPECT_EQ(Connect(plain), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(plain.refs, 1u);  // no reference kept
    Sink other;
    // Uses the point kept from the refused connection, showing that the refusal did not take up
    // its only place.
    ASSERT_EQ(point->Advise(&other, &cookie), S_OK);
    Sink third;
    DWORD ignored = 0;
    // The connection point holds one sink at a time, so a third one is turned away even though it
    // supports the interface.
    EXPECT_EQ(point->Advise(&third, &ignored), CONNECT_E_ADVISELIMIT);
    Click();
    EXPECT_FALSE(Marker(1).empty());
    EXPECT_TRUE(plain.seen.empty());
    EXPECT_EQ(other.seen, std::vector<std::string>{"click"});
    // A wrong cookie must leave the existing connection alone; the Disconnect below still succeeds
    // with the right one.
    EXPECT_EQ(point->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    Disconnect();
}

TEST_F(Wren557XTest, ASinkMayReleaseTheControlWhileItHearsTheClick) {
    Sink sink;
    ASSERT_EQ(Connect(sink), S_OK);
    // Becomes null by itself when the button is deleted, so the test can see the moment without
    // touching a dead pointer.
    QPointer<TButton> alive(button);
    sink.onClick = [&] {
        // Together these drop all the references the test holds, leaving the one that HandleClick
        // took to carry the control through the rest of the click.
        point.Reset();
        control.Reset();  // the last reference
    };
    // Nothing installed: the box, owned by the button, still shows.
    bool ownerAlive = false;
    // The hook answers in place of a real box and notes, at that very moment, whether the owner is
    // still the living button.
    win::ScopedMessageBoxHook boxes([&](const win::MessageBoxCall& call) {
        ownerAlive = alive && call.owner == alive.data();
        return win::IDOK;
    });
    Click();
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(ownerAlive);
    EXPECT_FALSE(alive);       // the control went with its button afterwards
    EXPECT_EQ(sink.refs, 1u);  // having let the sink go
}

TEST_F(Wren557XTest, ACallAfterTheContainerDestroyedTheButtonFailsCleanly) {
    // Stands in for a container that destroys its window, and the button with it, while still
    // holding the interface.
    delete button;
    BSTR s = nullptr;
    EXPECT_EQ(control->get_Caption(&s), E_UNEXPECTED);
    EXPECT_EQ(control->put_Enabled(VARIANT_TRUE), E_UNEXPECTED);
    Variant v;
    // The same failure through the dispatch route, whose handlers end up in the same methods and
    // must report the same code.
    EXPECT_EQ(GetProperty(control.get(), tlb::DISPID_Enabled, v.get()), E_UNEXPECTED);
}

}  // namespace
