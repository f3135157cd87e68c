// A game against a server that breaks its stream: cut off inside a
// message, one byte at a time, impossible length words, its own messages
// short or at the largest size, unknown ids, a flood, silence, a close in
// the middle of a round. The game takes no half message, sends only its own
// messages, never hangs, ends by its own path, and while the server answers
// it shows the server's credit. Each game's program runs these on its own
// FaultGame (FaultGame.h).
#include "vantrel/Wire.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <mutex>

#include "FaultGame.h"
#include "VantrelTest.h"
#include "support/App.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
namespace wire = vantrel::wire;

constexpr int32_t kUnknown = 77777;

// The game's server, or silence: once shut it takes nothing and says nothing.
class Gate : public gameserver::GameHandler {
public:
    explicit Gate(gameserver::GameHandler& inner) : inner_(inner) {}
    void OnLogin(gameserver::Session& s, const gameserver::LoginInfo& login) override {
        if (!Shut()) inner_.OnLogin(s, login);
    }
    void OnMessage(gameserver::Session& s, std::span<const uint8_t> msg) override {
        if (!Shut(&s, msg)) inner_.OnMessage(s, msg);
    }
    void OnTick(gameserver::Session& s, uint32_t now) override {
        if (!Shut()) inner_.OnTick(s, now);
    }
    void OnClientGone(gameserver::Session& s) override { inner_.OnClientGone(s); }
    void Close() {
        std::lock_guard lock(mutex_);
        shut_ = true;
    }
    // Holds what comes until Release, which hands it on in order.
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        std::vector<gameserver::Message> held;
        gameserver::Session* session = nullptr;
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
            held.swap(held_);
            session = session_;
        }
        for (const auto& m : held) inner_.OnMessage(*session, m);
    }

private:
    // Closed, or holding (the message kept).
    bool Shut(gameserver::Session* s = nullptr, std::span<const uint8_t> msg = {}) {
        std::lock_guard lock(mutex_);
        if (holding_ && s && !msg.empty()) {
            held_.emplace_back(msg.begin(), msg.end());
            session_ = s;
        }
        return shut_ || holding_;
    }
    gameserver::GameHandler& inner_;
    std::mutex mutex_;
    bool shut_ = false, holding_ = false;
    std::vector<gameserver::Message> held_;
    gameserver::Session* session_ = nullptr;
};

class WireFaults : public ::testing::Test {
protected:
    void SetUp() override {
        support::QtApp();
        game_ = faults::MakeFaultGame();
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(game_->Number())))
            << "the sample installation is written by the build";
        rig_ = std::make_unique<support::GameRig>("faults_game" + std::to_string(game_->Number()),
                                                  game_->Number());
        rig_->SetFrameTime(game_->FrameMs());
        gate_ = std::make_unique<Gate>(game_->Handler());
        ASSERT_TRUE(rig_->Serve(*gate_, game_->Room()));
        ASSERT_TRUE(rig_->SetCommandLine());
        cVantrel* frame = game_->Open();
        ASSERT_NE(frame, nullptr);
        rig_->Attach(frame);
        ASSERT_TRUE(rig_->Connected());
        ASSERT_TRUE(RunUntil([&] { return game_->Ready(); })) << "the game did not join";
        start_ = game_->Money();
        ASSERT_EQ(start_, game_->ServerMoney());
    }
    void TearDown() override {
        if (game_) game_->Free();
        if (rig_) rig_->StopServer();
        rig_.reset();
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_->RunUntil(
            done, maxFrames, [&] { return game_->Awaiting(); }, 2);
    }
    int Delivered() { return vantrel::Delivered(rig_->Frame()); }
    void Raw(std::span<const uint8_t> bytes) { rig_->Server().SendRaw(bytes); }
    // Sends a message and waits until the library has handed it over. The
    // message is known to be on its way, so each frame waits longer for it:
    // under load a short wait steps the game's clock on without it, and a
    // game's round (a betting time) can run out within one case.
    bool Arrives(const std::vector<uint8_t>& msg) {
        const int before = Delivered();
        rig_->Server().Send(msg);
        return rig_->RunUntil([&] { return Delivered() > before; }, 400, {}, 50);
    }
    static std::vector<uint8_t> Filled(int32_t id, size_t size, uint8_t fill) {
        auto m = wire::Make(id, size);
        std::fill(m.begin() + long(wire::kHeaderSize), m.end(), fill);
        return m;
    }
    // Every game message the server got is one the game sends.
    void ExpectOnlyOwnSends() {
        const auto own = game_->Sends();
        for (const auto& m : rig_->Server().Received()) {
            const int32_t id = wire::Word(m, 0);
            if (id >= wire::kLogin && id <= wire::kSyncOver) continue;  // the library's own
            EXPECT_TRUE(own.count(id)) << "the game sent " << id;
        }
    }
    // The game goes by its own path: at once when it is already on it,
    // else by its leave button, else by its silence watch.
    void ExpectItEnds() {
        if (!game_->Ending()) game_->Leave(*rig_);
        EXPECT_TRUE(RunUntil([&] { return game_->Ending(); }, game_->SilenceFrames()))
            << "the game did not end";
    }

    // By the game's own silence watch; a game without one waits for its
    // server, and its leave button still ends it.
    void ExpectItEndsInSilence() {
        if (game_->SilenceFrames() == 0) {
            rig_->Step(200);
            EXPECT_FALSE(game_->Ending());
            game_->Leave(*rig_);
        }
        EXPECT_TRUE(
            RunUntil([&] { return game_->Ending(); }, std::max(game_->SilenceFrames(), 400)))
            << "the game waits for ever";
    }

    win::ScopedMessageBoxHook boxes_;
    std::unique_ptr<faults::FaultGame> game_;  // before the rig: its server stops first
    std::unique_ptr<Gate> gate_;
    std::unique_ptr<support::GameRig> rig_;
    int64_t start_ = 0;
};

TEST_F(WireFaults, ClosedInsideAMessageTakesNothingOfIt) {
    const auto msg = Filled(kUnknown, 200, 0x5A);
    const int delivered = Delivered();
    Raw(std::span(msg).first(40));
    rig_->Step(20);
    rig_->Server().CloseClient();
    rig_->Step(50);
    EXPECT_EQ(Delivered(), delivered);
    EXPECT_EQ(game_->Money(), start_);
    ExpectItEnds();
    ExpectOnlyOwnSends();
}

TEST_F(WireFaults, OneByteAtATimeStillMakesAWholeMessage) {
    gate_->Close();  // nothing of the server's own comes between
    const auto msg = Filled(kUnknown, 64, 0x11);
    const int delivered = Delivered();
    for (uint8_t b : msg) {
        Raw(std::span(&b, 1));
        rig_->Step();
    }
    EXPECT_TRUE(RunUntil([&] { return Delivered() == delivered + 1; }, 200));
    EXPECT_TRUE(game_->Ready());
    EXPECT_EQ(game_->Money(), game_->ServerMoney());
}

// 0, -1 and 2^31 read as lengths shorter than the header: the stream ends,
// nothing after it is taken, and the game goes by its own path.
class LengthWordBelowTheHeader : public WireFaults,
                                 public ::testing::WithParamInterface<uint32_t> {};

TEST_P(LengthWordBelowTheHeader, EndsTheStream) {
    auto bad = wire::Make(kUnknown, wire::kHeaderSize);
    wire::PutI32(bad.data() + 4, int32_t(GetParam()));
    const int delivered = Delivered();
    Raw(bad);
    rig_->Server().Send(wire::Make(kUnknown, wire::kHeaderSize));
    rig_->Step(50);
    EXPECT_EQ(Delivered(), delivered);
    EXPECT_EQ(game_->Money(), start_);
    ExpectItEnds();
    ExpectOnlyOwnSends();
}

INSTANTIATE_TEST_SUITE_P(Lengths, LengthWordBelowTheHeader,
                         ::testing::Values(0u, 0xFFFFFFFFu, 0x80000000u));

// Its own ids with no body or a few bytes of one: each is handed over and
// dropped; none moves the credit or the game.
TEST_F(WireFaults, ShortMessagesOfItsOwnAreDropped) {
    for (int32_t id : game_->Receives())
        for (size_t size : {wire::kHeaderSize, wire::kHeaderSize + 8}) {
            SCOPED_TRACE(testing::Message() << "id " << id << ", " << size << " bytes");
            ASSERT_TRUE(Arrives(wire::Make(id, size))) << "the stream fell out of step";
            rig_->Step(2);
            EXPECT_TRUE(game_->Ready());
            EXPECT_EQ(game_->Money(), game_->ServerMoney());
        }
    ExpectOnlyOwnSends();
}

// Its own ids at the largest size with -1 in every word, an unknown id at
// the largest size and a negative id: each is handed over whole and the
// stream stays in step (what the game makes of absurd values is its own);
// it sends only its own messages.
TEST_F(WireFaults, OversizedAndUnknownMessagesKeepTheStreamInStep) {
    std::vector<std::vector<uint8_t>> hostile;
    for (int32_t id : game_->Receives()) hostile.push_back(Filled(id, wire::kMaxMessage, 0xFF));
    hostile.push_back(Filled(kUnknown, wire::kMaxMessage, 0xA5));
    hostile.push_back(Filled(-1, wire::kHeaderSize + 4, 0));
    for (const auto& m : hostile) {
        // A server's notice may end a game by its own path; nothing comes after.
        if (game_->Ending()) break;
        SCOPED_TRACE(testing::Message() << "id " << wire::Word(m, 0));
        ASSERT_TRUE(Arrives(m)) << "the stream fell out of step";
        rig_->Step(2);
    }
    if (!game_->Ending()) {
        EXPECT_TRUE(Arrives(wire::Make(kUnknown, wire::kHeaderSize)));
    }
    ExpectOnlyOwnSends();
}

TEST_F(WireFaults, TenThousandMessagesInOneBurstAreAllTaken) {
    std::vector<uint8_t> burst;
    for (int i = 0; i < 10000; ++i) {
        const auto m = Filled(kUnknown + i % 7, wire::kHeaderSize + 4 * (i % 5), uint8_t(i));
        burst.insert(burst.end(), m.begin(), m.end());
    }
    const int delivered = Delivered();
    Raw(burst);
    ASSERT_TRUE(RunUntil([&] { return Delivered() >= delivered + 10000; }, 20000));
    rig_->Step(2);
    EXPECT_EQ(Delivered(), delivered + 10000);
    EXPECT_TRUE(game_->Ready());
    EXPECT_EQ(game_->Money(), game_->ServerMoney());
    ExpectOnlyOwnSends();
}

TEST_F(WireFaults, ASilentServerInTheMiddleOfARoundEndsTheGame) {
    gate_->Close();
    game_->StartRound(*rig_);
    ExpectItEndsInSilence();
    ExpectOnlyOwnSends();
}

// The server falls silent in the middle of a round for less than the game
// waits, then answers what it was sent: the round ends as it would have,
// and the credit shown is the server's.
TEST_F(WireFaults, AShortSilenceIsRiddenOutAndTheCreditIsTheServers) {
    if (game_->PatienceFrames() == 0)
        GTEST_SKIP() << "the round runs on the server's clock: a silence of the server is a "
                        "stop of its round, which only the watchdog ends (above)";
    gate_->Hold();
    game_->StartRound(*rig_);
    rig_->Step(game_->PatienceFrames());
    EXPECT_FALSE(game_->Ending()) << "the game gave up too soon";
    gate_->Release();
    EXPECT_TRUE(RunUntil(
        [&] {
            game_->Settle(*rig_);
            return game_->Ready() && game_->Money() == game_->ServerMoney();
        },
        4000))
        << "shown " << game_->Money() << ", the server's " << game_->ServerMoney();
    EXPECT_FALSE(game_->Ending());
    ExpectOnlyOwnSends();
}

// The round's request is out and unanswered when the server goes.
TEST_F(WireFaults, AServerThatClosesInTheMiddleOfARoundEndsTheGame) {
    gate_->Close();
    game_->StartRound(*rig_);
    rig_->Server().CloseClient();
    ExpectItEndsInSilence();
    ExpectOnlyOwnSends();
}

}  // namespace
