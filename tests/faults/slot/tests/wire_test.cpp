// Game019 against a slot server that breaks its stream: cut off inside a
// message, one byte at a time, impossible length words, a flood, silence.
// The game stays up (or goes to its link-off screen), takes no half message
// and its credits stay those of the server.
#include "vantrel/Wire.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>

#include "Main.h"
#include "SlotServer.h"
#include "VantrelTest.h"
#include "support/GameRig.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace slot;
using namespace slotserver;
using namespace std::chrono_literals;

// The slot server that can stop taking messages and take them up later.
class Holding : public gameserver::GameHandler {
public:
    // Keeps a reference to the handler, not a copy, so the handler must outlive this object.
    explicit Holding(SlotHandler& inner) : inner_(inner) {}
    void OnLogin(gameserver::Session& s, const gameserver::LoginInfo& login) override {
        inner_.OnLogin(s, login);
    }
    void OnMessage(gameserver::Session& s, std::span<const uint8_t> msg) override {
        {
            // The lock covers the test of holding_ and the queueing together, so a message cannot
            // slip into held_ after Release has emptied it. It is dropped before inner_ is called,
            // so the real handler never runs under this mutex.
            std::lock_guard lock(mutex_);
            if (holding_) {
                held_.emplace_back(msg.begin(), msg.end());
                // Remembered only for a message that is put aside, because Release has no session
                // of its own to replay it on.
                session_ = &s;
                return;
            }
        }
        inner_.OnMessage(s, msg);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    size_t Held() {
        std::lock_guard lock(mutex_);
        return held_.size();
    }
    void Release() {
        // The queue is swapped out under the lock and replayed after it, on the calling thread and
        // in order of arrival. The session of the held messages must still exist at that moment.
        std::vector<gameserver::Message> held;
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
            held.swap(held_);
        }
        // With nothing held the loop does not run, so a session_ that is still null is not
        // touched.
        for (const auto& m : held) inner_.OnMessage(*session_, m);
    }

private:
    SlotHandler& inner_;
    std::mutex mutex_;
    bool holding_ = false;
    std::vector<gameserver::Message> held_;
    gameserver::Session* session_ = nullptr;
};

class SlotWireFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(19) / "Source01" / "Source"))
            << "the sample installation is written by the build";
        // Filled in before the handler and the room are made from settings_, so both begin with
        // 5000 credits.
        settings_.startCredits = 5000;
        handler_ = std::make_unique<SlotHandler>(settings_, 7);
        holding_ = std::make_unique<Holding>(*handler_);
        ASSERT_TRUE(rig_.Serve(*holding_, SlotRoom(settings_, 1, 0, 1)));

        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1));
        // The tests compare against a settled game, so setup waits for Idle first. Only then is
        // the check for 5000 a check of what the game took from the server.
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));
        ASSERT_EQ(form_->Credits, 5000);
    }
    void TearDown() override {
        rig_.Close();
        rig_.StopServer();
    }

    // maxFrames bounds the wait: a state that is never reached gives false after that many frames
    // instead of hanging the test.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_.RunUntil(done, maxFrames, {}, 2);
    }
    void Frames(int n) { rig_.Step(n); }
    // The number is copied out inside the callback, so no reference to the table is kept after
    // With returns.
    int ServerCredits() {
        int c = 0;
        handler_->With([&](SlotTable& t) { c = t.Credits(); });
        return c;
    }
    // Sends the bytes just as given, which lets a test send part of a message or a wrong length
    // word.
    void Raw(std::span<const uint8_t> bytes) { rig_.Server().SendRaw(bytes); }
    // Sends a pool update and waits for the game to take it.
    bool PoolArrives(int32_t pool) {
        // The pool must differ from the JackpotTarget already shown, otherwise the wait is over at
        // once and proves nothing.
        rig_.Server().Send(EncodePoolUpdate(pool));
        return RunUntil([&] { return form_->JackpotTarget == pool; }, 400);
    }

    win::ScopedMessageBoxHook boxes_;
    Settings settings_;
    std::unique_ptr<SlotHandler> handler_;  // before the rig: its server stops first
    std::unique_ptr<Holding> holding_;
    support::GameRig rig_{"faults_slot", 19};
    TForm1* form_ = nullptr;
};

TEST_F(SlotWireFaults, ClosedInsideAMessageTakesNothingOfIt) {
    SpinResult r;
    r.spinWin = 900;
    const auto msg = EncodeSpinResult(r);
    // Taken before any byte goes out, so that the later comparison covers the part message as well
    // as the close.
    const int delivered = vantrel::Delivered(form_->Bridge);
    Raw(std::span(msg).first(40));
    // These frames give the first 40 bytes time to reach the game before the connection goes. The
    // game is then holding an unfinished message when the close comes.
    Frames(20);
    rig_.Server().CloseClient();
    Frames(200);
    EXPECT_EQ(vantrel::Delivered(form_->Bridge), delivered);
    EXPECT_TRUE(form_->LinkOffFlag) << "the closed link leads to the link-off path, nothing else";
    EXPECT_EQ(form_->Credits, 5000);
    EXPECT_EQ(form_->Credits, ServerCredits());
}

TEST_F(SlotWireFaults, OneByteAtATimeStillMakesAWholeMessage) {
    const auto msg = EncodePoolUpdate(424242);
    for (uint8_t b : msg) {
        Raw(std::span(&b, 1));
        // A frame after each byte gives the game a chance to look at the message while it is still
        // incomplete.
        Frames(1);
    }
    ASSERT_TRUE(RunUntil([&] { return form_->JackpotTarget == 424242; }, 400));
    EXPECT_EQ(form_->Credits, ServerCredits());
}

// 0, -1 and 2^31 read as lengths shorter than the header: the stream ends.
class SlotShortLength : public SlotWireFaults, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SlotShortLength, EndsTheStreamAndTakesNothingAfterIt) {
    auto bad = vantrel::wire::Make(kSpinResult, kSpinResultSize);
    // Only the length word at +4 is spoiled; the message is otherwise full size. The cast turns
    // 0xFFFFFFFF into -1 and 0x80000000 into -2147483648, while 0 stays 0.
    vantrel::wire::PutI32(bad.data() + 4, int32_t(GetParam()));
    const int delivered = vantrel::Delivered(form_->Bridge);
    Raw(bad);
    // A sound message follows directly. If the game searched for the next header instead of ending
    // the stream, 777 would show up as its jackpot target.
    rig_.Server().Send(EncodePoolUpdate(777));
    Frames(100);
    EXPECT_EQ(vantrel::Delivered(form_->Bridge), delivered);
    EXPECT_NE(form_->JackpotTarget, 777);
    EXPECT_TRUE(form_->LinkOffFlag) << "the ended stream leads to the link-off path";
    EXPECT_EQ(form_->Credits, ServerCredits());
}

INSTANTIATE_TEST_SUITE_P(Words, SlotShortLength, ::testing::Values(0u, 0xFFFFFFFFu, 0x80000000u));

TEST_F(SlotWireFaults, AnUnknownMessageOf1037BytesIsPassedOverInStep) {
    auto odd = vantrel::wire::Make(77777, 1037);
    // Starts at 16 to leave the header intact. The values wrap at a byte, so byte 255 holds 255
    // and byte 256 holds 0.
    for (size_t i = 16; i < odd.size(); ++i) odd[i] = uint8_t(i);
    Raw(odd);
    // 1037 is 4 * 259 + 1, so a reader that rounded lengths to whole words would look for the next
    // header at the wrong byte and miss this update.
    ASSERT_TRUE(PoolArrives(31337)) << "the stream stays in step after it";
    EXPECT_EQ(form_->State(), SlotState::Idle);
    EXPECT_EQ(form_->Credits, 5000);
}

TEST_F(SlotWireFaults, TenThousandMessagesInOneBurstEndOnTheLastOne) {
    std::vector<uint8_t> burst;
    for (int32_t pool = 1; pool <= 10000; ++pool) {
        // The targets run 3, 6, 9 up to 30000. Each differs from the others, so the final value
        // tells which message was taken last.
        const auto m = EncodePoolUpdate(pool * 3);
        burst.insert(burst.end(), m.begin(), m.end());
    }
    const int delivered = vantrel::Delivered(form_->Bridge);
    Raw(burst);
    // The count shows that none of the 10000 was lost, which the final jackpot target alone could
    // not show.
    ASSERT_TRUE(
        RunUntil([&] { return vantrel::Delivered(form_->Bridge) >= delivered + 10000; }, 20000));
    Frames(2);
    EXPECT_EQ(form_->JackpotTarget, 30000);
    EXPECT_EQ(form_->State(), SlotState::Idle);
    EXPECT_EQ(form_->Credits, ServerCredits());
}

TEST_F(SlotWireFaults, ASilentServerLeadsToTheLinkOffScreenWithTheBetOnlyTakenOnce) {
    Symbols lose{};
    // The cells repeat 0 to 6, so the same symbol comes back only after seven cells.
    for (size_t c = 0; c < kCells; ++c) lose[c] = uint8_t(c % 7);  // no line, no scatter, no bonus
    handler_->With([&](SlotTable& t) { t.Script({lose, 0, 0}); });
    // Held before the button is pressed, so the spin reaches the server side but gets no answer.
    holding_->Hold();
    const int before = form_->Credits;
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return holding_->Held() > 0; }, 400)) << "the spin went out";
    // The game takes the bet from its own display when the spin goes out. The server has not seen
    // the spin yet, so for now the two credits differ by this amount.
    const int bet = before - form_->Credits;
    ASSERT_GT(bet, 0);
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::LinkOff; }, 60 * 20));
    EXPECT_TRUE(form_->Screen.M.linkOff && form_->Screen.M.linkOff->GetVisible());
    EXPECT_EQ(form_->Credits, 5000 - bet);
    EXPECT_EQ(ServerCredits(), 5000) << "the server has not taken the bet yet";

    holding_->Release();
    // The late spin is now played by the server, and its answer meets a game already in LinkOff.
    // These frames give a second deduction or a payment time to show.
    Frames(300);
    EXPECT_EQ(ServerCredits(), 5000 - bet);
    EXPECT_EQ(form_->Credits, ServerCredits()) << "the bet is not taken twice, nothing is paid";
}

TEST_F(SlotWireFaults, AClosedConnectionAfterTheSetupShowsTheLinkOffAndEndsTheGame) {
    std::vector<std::string> lines;
    // The capture writes to a local vector, so the previous one must be back before this test
    // returns. The checks in between are EXPECTs, since a failing ASSERT would leave early and
    // skip that.
    auto previous = win::SetDebugCapture([&](std::string_view l) { lines.emplace_back(l); });
    rig_.Server().CloseClient();
    // At once, not after the forty seconds of the silence check.
    EXPECT_TRUE(RunUntil([&] { return form_->State() == SlotState::LinkOff; }, 40));
    EXPECT_TRUE(form_->Screen.M.linkOff && form_->Screen.M.linkOff->GetVisible());
    // The end of the game is recognised by its debug line, which has to match as a whole.
    const auto ended = [&] {
        return std::find(lines.begin(), lines.end(), "Game019_ExitTheGame") != lines.end();
    };
    EXPECT_TRUE(RunUntil(ended, 20 * 20)) << "the game ends by itself";
    EXPECT_TRUE(form_->Screen.M.endScore && form_->Screen.M.endScore->GetVisible());
    win::SetDebugCapture(previous);
}

}  // namespace
