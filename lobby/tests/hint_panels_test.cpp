// The hint panels apart from the window: a shown hint takes the text the
// room view holds for its hot button at that moment, lobby kind 1 shows none,
// and a release on a hint is the release on its hot button.
#include "Hints.h"
#include "LobbySession.h"
#include "Room.h"
#include "skin_fixture.h"

namespace {

// Stands in for the room view and gives null for an index without a text. The pointer leads into
// the vector, so it holds only until the hints are assigned anew.
struct FakeTexts : HintTextSource {
    std::vector<HotHint> hints;
    const HotHint* HotButtonHint(int index) const override {
        return index >= 0 && size_t(index) < hints.size() ? &hints[size_t(index)] : nullptr;
    }
};

// Two hot buttons with their hints.
struct HintWindow {
    // The order of the members matters. They are destroyed from the last to the first, so the
    // panels go before the texts, records and window they were built with, and the folder goes
    // last.
    SkinDir dir;
    std::unique_ptr<SkinWindow> w;
    FakeTexts texts;
    LobbyRecords records;
    std::unique_ptr<HintPanels> hints;

    explicit HintWindow(LobbyKind kind = LobbyKind::Standard) {
        dir.Fallback();
        dir.Picture("HintPanel.src", Frames(80, 50, {QColor(250, 240, 200)}));
        // Two sections give two hot buttons. They must be loaded before Create runs, which makes
        // one hint for each.
        dir.Dat("[HotButton_0]\nGameNo=7\nLeft=10\nTop=20\n[HotButton_1]\nGameNo=9\nLeft=200\n");
        w = std::make_unique<SkinWindow>(dir);
        w->skin.LoadHotButtons();
        records.lobbyKind = kind;
        hints = std::make_unique<HintPanels>(w->window, w->skin, w->listener, texts, records);
        hints->Create();
    }
    const HintRecord& Hint(int n) const { return hints->Hints().at(size_t(n)); }
    // Asks whether the panel would be seen if the window were shown, so the tests need no window
    // on the screen.
    bool Shown(int n) const { return Hint(n).panel->isVisibleTo(&w->window); }
};

// A hint appears only if its button has a text, the number beside the text is not zero and the
// lobby kind allows hints. The texts are set after Create, so each case also shows that they are
// read at the time of Show.
TEST(HintPanels, AHintShowsTheTextItsButtonHasWhenShown) {
    struct Case {
        const char* name;
        LobbyKind kind;
        std::vector<HotHint> texts;
        bool shown;
    } const cases[] = {
        {"a text", LobbyKind::Standard, {{"tables 3", 1}}, true},
        {"no text yet", LobbyKind::Standard, {}, false},
        {"a text without its mark", LobbyKind::Standard, {{"tables 3", 0}}, false},
        {"lobby kind 1 shows none", LobbyKind::NoHints, {{"tables 3", 1}}, false},
    };
    for (const Case& c : cases) {
        HintWindow h(c.kind);
        ASSERT_EQ(h.hints->Hints().size(), 2u);
        h.texts.hints = c.texts;
        h.hints->Show(0, true);
        EXPECT_EQ(h.Shown(0), c.shown) << c.name;
        EXPECT_EQ(h.Hint(0).label->isVisibleTo(&h.w->window), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(h.Hint(0).label->Caption(), "tables 3") << c.name;
        }
        EXPECT_FALSE(h.Shown(1)) << c.name;
    }
}

TEST(HintPanels, TheLatestTextAndIndexesOutsideTheButtons) {
    HintWindow h;
    h.texts.hints = {{"one", 1}, {"two", 2}};
    h.hints->Show(1, true);
    EXPECT_EQ(h.Hint(1).label->Caption(), "two");
    h.hints->Show(1, false);
    EXPECT_FALSE(h.Shown(1));
    // The text changes while the hint is hidden. Showing it again must fetch "three" and not
    // repeat "two" from the first time.
    h.texts.hints[1] = {"three", 2};  // a later table list
    h.hints->Show(1, true);
    EXPECT_TRUE(h.Shown(1));
    EXPECT_EQ(h.Hint(1).label->Caption(), "three");
    // With two buttons only 0 and 1 are valid. Other indexes are passed over without an error and
    // show no hint.
    for (int index : {-1, 2, 100}) h.hints->Show(index, true);
    EXPECT_FALSE(h.Shown(0));
}

TEST(HintPanels, AReleaseOnAHintIsTheReleaseOnItsButton) {
    HintWindow h;
    std::vector<QWidget*> released;
    h.w->listener.buttonUp = [&](QWidget* s, TMouseButton, TShiftState, int, int) {
        released.push_back(s);
    };
    h.texts.hints = {{"one", 1}, {"two", 2}};
    h.hints->Show(1, true);
    // The label lies on the panel, and each receives its own mouse events, so both are tried. The
    // listener must get hot button 1 as the sender both times, not the label or the panel.
    SendMouse(h.Hint(1).label, QEvent::MouseButtonRelease, {5, 5});
    SendMouse(h.Hint(1).panel, QEvent::MouseButtonRelease, {5, 40});
    const std::vector<QWidget*> expected(2, h.w->skin.GetHotButton(1));
    EXPECT_EQ(released, expected);
}

}  // namespace
