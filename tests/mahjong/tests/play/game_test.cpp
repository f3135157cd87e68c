// Game023 against the mahjong server on a loopback port, the library stepped
// frame by frame: the login, a hand dealt and played to its result (the own
// seat played by the server), the continue, and leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "MahjongServer.h"
#include "Main.h"
#include "ScriptedWall.h"
#include "support/GameRig.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace mahjong;
using namespace mahjongserver;

class MahjongPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(23) / "Game023.scr"))
            << "the sample installation is written by the build";
        handler_ = std::make_unique<MahjongHandler>(settings_, 3, 0);
        ASSERT_TRUE(rig_.Serve(*handler_, MahjongRoom(settings_, 0, 1, 0)));
    }
    void TearDown() override {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
    }
    void StartGame() {
        // The program's own files beside it.
        for (const char* f : {"Game023.msg", "Game023.ini"}) {
            const fs::path from = support::GameRig::InstalledMedia(23).parent_path() / f;
            if (fs::exists(from)) fs::copy_file(from, rig_.Folder() / f);
        }
        ASSERT_TRUE(rig_.SetCommandLine());
        form_ = new TForm1();
        Form1 = form_;
        form_->KeepSendLog = true;
        form_->InitForm();
        ASSERT_TRUE(form_->InitialOk);
        rig_.Attach(form_->Bridge);
        ASSERT_TRUE(rig_.Connected());
    }
    // A message is due whenever the table shows nothing.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        return rig_.RunUntil(done, maxFrames, [&] {
            const auto p = form_->Table.Seq();
            const bool still = !form_->Table.Running() || (p.program && p.program[p.index] == 0);
            return still && !(form_->Table.S.flags & kFlagTimer);
        });
    }
    size_t Sent(int32_t id) const {
        const auto ids = support::GameRig::Ids(form_->SendLog);
        return size_t(std::count(ids.begin(), ids.end(), id));
    }

    Settings settings_;
    std::unique_ptr<MahjongHandler> handler_;  // before the rig: its server stops first
    support::GameRig rig_{"mahjong", 23};
    TForm1* form_ = nullptr;
};

TEST_F(MahjongPlay, PlaysAHandFromTheLoginToTheNextHandThenLeaves) {
    win::ScopedMessageBoxHook boxes;
    Script script;
    script.serverPlaysClient = true;
    handler_->With([&](MahjongTable& t) { t.SetScript(script); });

    StartGame();
    EXPECT_TRUE(boxes.Calls().empty()) << "the layout and its places were found";
    rig_.Step();
    EXPECT_TRUE(form_->Table.S.flags & kFlagLoaded);
    ASSERT_TRUE(rig_.Server().WaitForMessage(kLogin, std::chrono::milliseconds(3000)));

    // Dealt: sixteen each and the dealer's seventeenth.
    ASSERT_TRUE(RunUntil([&] { return Sent(kTableStartDone) == 1 && !form_->Table.Running(); }));
    int total = 0;
    for (const auto& s : form_->Table.S.seats) total += s.tiles;
    EXPECT_EQ(total, 65);

    // The hand plays to its result and the continue goes out by the timer.
    ASSERT_TRUE(RunUntil([&] { return Sent(kContinue) == 1; }, 3000));
    EXPECT_TRUE(form_->Table.S.flags & kFlagResultShown);
    EXPECT_GT(Sent(kDrawDone), 0u);
    EXPECT_GT(Sent(kDiscardDone), 0u);
    handler_->With([&](MahjongTable& t) {
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(form_->Table.S.seats[size_t(s)].money, t.Seat(s).money) << "seat " << s;
    });
    // The next hand is dealt.
    ASSERT_TRUE(RunUntil([&] { return Sent(kTableStartDone) == 2 && !form_->Table.Running(); }));
    EXPECT_EQ(Sent(kTableStartDone), 2u);

    // Leaving: the window's close opens the leave dialog, the program ends
    // 60 frames later.
    form_->Close();
    EXPECT_TRUE(form_->Table.S.flags & kFlagLeaving);
    ASSERT_TRUE(rig_.Server().WaitForMessage(kLeave, std::chrono::milliseconds(3000)));
    EXPECT_EQ(Sent(kLeave), 1u);
    rig_.Step(62);
    EXPECT_TRUE(form_->TerminateAsked);
    rig_.Snap("left");
}

// The road's scripted table: after the player's one discard the next seat
// wins by itself. At the continue prompt the leave asks to confirm the
// penalty; the leave dialog's third text is the credit the server keeps for
// the lobby.
TEST_F(MahjongPlay, AfterAComputerSelfDrawTheLeaveDialogShowsTheServersCredit) {
    win::ScopedMessageBoxHook boxes;
    handler_->With([&](MahjongTable& t) { t.SetScript(FirstDrawWinScript()); });
    StartGame();
    rig_.Step();
    const TableState& S = form_->Table.S;
    ASSERT_TRUE(RunUntil([&] { return (S.flags & kFlagSelecting) && (S.flags & kFlagOwnTurn); }));
    const auto& box = form_->Table.HandBox1;
    form_->Table.HoverHand((box[0] + box[2]) / 2, (box[1] + box[3]) / 2);
    ASSERT_EQ(S.selectedSlot, 16);
    form_->Table.ClickHandTile();
    ASSERT_TRUE(RunUntil([&] { return S.buttons.shown[kBtnLeave]; }));
    EXPECT_EQ(S.result.winner, 1);
    EXPECT_EQ(S.result.items[1], 1) << "won by itself";
    EXPECT_EQ(S.result.amount[0], -3 * settings_.stake);

    EXPECT_TRUE(form_->Table.Button(kBtnLeave));
    ASSERT_TRUE(S.buttons.shown[kBtnConfirmLeave]) << "leaving costs once played";
    form_->Table.Button(kBtnConfirmLeave);
    ASSERT_TRUE(RunUntil([&] { return S.exitShown; }, 100));
    ASSERT_TRUE(rig_.Server().WaitForMessage(kLeave, std::chrono::milliseconds(3000)));
    // The server's table takes the leave just after it is recorded.
    std::optional<int> credit;
    for (int i = 0; i < 300 && !credit; ++i) {
        handler_->With([&](MahjongTable& t) { credit = t.LeaveCredit(); });
        if (!credit) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(credit);
    EXPECT_EQ(*credit, settings_.startMoney - 3 * settings_.stake - settings_.penalty);
    EXPECT_EQ(S.exitTexts[2], std::to_string(*credit));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST(MessageFile, TextsEndAtTheFirstMissingOrEmptyKey) {
    support::TempDir dir("mahjong_msg");
    struct Case {
        const char* body;
        bool found;
        std::string title;
        std::vector<std::string> texts;
    } cases[] = {
        {"[Main]\nTitle=T\n[Message]\n0=a\n1=b\n3=d\n", true, "T", {"a", "b"}},
        {"[Main]\nTitle=T\n", true, "T", {}},
        {"[Message]\n0=a\n1=\n2=c\n", true, "Mahjong 16", {"a"}},
        {nullptr, false, "", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path file = dir / ("Game023_" + std::to_string(n++) + ".msg");
        if (c.body) std::ofstream(file) << c.body;
        const MessageFile m = ReadMessageFile(file);
        EXPECT_EQ(m.found, c.found) << file;
        EXPECT_EQ(m.title, c.title) << file;
        EXPECT_EQ(m.texts, c.texts) << file;
    }
}

}  // namespace
