// The lobby against a server that breaks its packets: cut off inside one,
// one byte at a time, impossible length words, a flood, silence. The lobby
// stays up (or ends with its lost-connection box) and the credit it shows is
// always the last one the server sent.
#include "dispatch_fixture.h"

#include "win/Debug.h"
#include "wire/NetFrame.h"

#include <algorithm>
#include <mutex>

namespace {

using namespace dispatch_test;

// Sizes the buffer for header plus payload, then cuts it to the length wire::Frame returns, so
// packets can be laid end to end in a burst with no stray bytes between them.
std::vector<uint8_t> Packet(std::span<const uint8_t> payload) {
    std::vector<uint8_t> out(payload.size() + wire::kHeaderSize);
    out.resize(wire::Frame(payload, out));
    return out;
}

std::vector<uint8_t> MoneyPacket(int32_t credit) {
    const auto m = BuildIntMessage(kMsgMoney, credit);
    return Packet(m);
}

// Drives a logged-in lobby against a server under the test's control. Tests break the byte stream,
// tick the lobby, then compare the stored credit and its label with the last money message
// delivered; captured debug lines tell whether a packet was refused.
class LobbyWireFaults : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        // Installed before the visit starts, so lines written during set-up and login are captured
        // too. The callback holds this, hence the reset in TearDown.
        win::SetDebugCapture([this](std::string_view line) {
            std::lock_guard lock(debugMutex_);
            debug_.emplace_back(line);
        });
        SetUpVisit(Reply());
        LogIn();
        // 4200 is the starting credit the tests fall back on: a broken packet must leave it
        // standing.
        Deliver(BuildIntMessage(kMsgMoney, 4200));
        ASSERT_EQ(form->records.user.credit, 4200);
        ASSERT_EQ(LabelText(2), FormatMoney(4200, GetMoneyDivisor()));
    }
    void TearDown() override {
        // The visit goes first, while its debug lines still have somewhere to go; the capture is
        // then removed before debug_ and its mutex are destroyed.
        TearDownVisit();
        win::SetDebugCapture({});
    }

    bool Alive() const {
        return !app->Terminated() && lobby_testing::Socket(*form) &&
               lobby_testing::Has(*form, kFlagConnected);
    }
    // Ticks the lobby while events run, until done or the time-out.
    bool TickUntil(const std::function<bool()>& done, int ms = 5000) {
        // Every poll moves the lobby's clock on by 10 ms, so its timers run during the wait; ms
        // limits the wait itself.
        return Until([&] {
            Tick(10);
            return done();
        }, ms);
    }
    void ExpectCredit(int32_t credit) {
        EXPECT_EQ(form->records.user.credit, credit);
        EXPECT_EQ(LabelText(2), FormatMoney(credit, GetMoneyDivisor())) << "the credit shown";
    }
    // Counts lines, not matches: a line holding the text twice adds one.
    size_t DebugLines(std::string_view part) {
        std::lock_guard lock(debugMutex_);
        size_t n = 0;
        for (const auto& l : debug_) n += l.find(part) != std::string::npos;
        return n;
    }

    std::mutex debugMutex_;
    std::vector<std::string> debug_;
};

TEST_F(LobbyWireFaults, ClosedInsideAPacketEndsWithTheLostConnectionBox) {
    const auto p = MoneyPacket(9999);
    // Seven bytes hold the whole four-byte length word and three more, so the lobby has been
    // promised a packet that never completes.
    server.SendRaw(std::span(p).first(7));
    ASSERT_TRUE(server.Tcp().WaitForSent(2000ms));
    // Gives the lobby time to read the fragment before the close follows it.
    lobbytest::RunEventsFor(50);
    server.Tcp().CloseClient();
    ASSERT_TRUE(TickUntil([&] { return app->Terminated(); }));
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), Text(6));
    ExpectCredit(4200);  // the half packet was never taken
}

TEST_F(LobbyWireFaults, OneByteAtATimeStillMakesWholeMessages) {
    server.Tcp().SetOneByteAtATime(true);
    // A message ahead of the money one: 7777 can arrive only if the stream is still in step after
    // it.
    server.Send(BuildIntMessage(kMsgOnlineCount, 3));
    server.Send(BuildIntMessage(kMsgMoney, 7777));
    ASSERT_TRUE(TickUntil([&] { return form->records.user.credit == 7777; }, 20000));
    EXPECT_TRUE(Alive());
    ExpectCredit(7777);
    EXPECT_EQ(DebugLines("bad packet length"), 0u);
}

TEST_F(LobbyWireFaults, ImpossibleLengthWordsAreDroppedAndTheNextPacketCounts) {
    // Zero, two values that are negative when read as signed, and one past the largest packet,
    // 1037.
    const uint32_t words[] = {0, 0xFFFFFFFFu, 0x80000000u, uint32_t(wire::kMaxPacket + 1)};
    ASSERT_EQ(wire::kMaxPacket + 1, 1037u);
    int32_t credit = 4200;
    for (uint32_t word : words) {
        SCOPED_TRACE(word);
        // Lines from earlier words stay in debug_, so the wait needs a count higher than this one.
        const size_t before = DebugLines("bad packet length");
        // The word and what a packet of that length would begin with.
        std::vector<uint8_t> bad(4 + 40, 0xAB);
        PutU32(bad.data(), word);
        server.SendRaw(bad);
        ASSERT_TRUE(server.Tcp().WaitForSent(2000ms));
        ASSERT_TRUE(TickUntil([&] { return DebugLines("bad packet length") > before; }));
        lobbytest::RunEventsFor(50);
        ExpectCredit(credit);

        // A new value per word, 4300 up to 4600, so the wait cannot be met by the credit already
        // there.
        credit += 100;
        server.SendRaw(MoneyPacket(credit));
        ASSERT_TRUE(TickUntil([&] { return form->records.user.credit == credit; }));
        EXPECT_TRUE(Alive());
        ExpectCredit(credit);
    }
}

TEST_F(LobbyWireFaults, TenThousandMessagesInOneBurstEndOnTheLastCredit) {
    std::vector<uint8_t> burst;
    for (int32_t i = 1; i <= 10000; ++i) {
        // Odd numbers carry money, even ones an online count, so the loop's last credit is 9999.
        // The closing 123456 occurs nowhere else, and seeing it means the burst was read to its
        // end.
        const auto p = i % 2 ? MoneyPacket(i) : Packet(BuildIntMessage(kMsgOnlineCount, i));
        burst.insert(burst.end(), p.begin(), p.end());
    }
    const auto last = MoneyPacket(123456);
    burst.insert(burst.end(), last.begin(), last.end());
    server.SendRaw(burst);
    ASSERT_TRUE(TickUntil([&] { return form->records.user.credit == 123456; }, 60000));
    EXPECT_TRUE(Alive());
    ExpectCredit(123456);
    EXPECT_EQ(DebugLines("bad packet length"), 0u);
    EXPECT_EQ(DebugLines("failed the check"), 0u);
}

TEST_F(LobbyWireFaults, AHundredThousandServerTextsLeaveAHandfulOfBoxesAndTheQuitCounts) {
    std::vector<uint8_t> burst;
    for (int i = 0; i < 100000; ++i) {
        // Every other one carries markup, which must show as it is.
        const std::string text =
            i % 2 ? "text " + std::to_string(i) : "<b>" + std::to_string(i) + "</b>";
        const auto p = Packet(BuildTextMessage(kMsgServerText, text));
        burst.insert(burst.end(), p.begin(), p.end());
    }
    // Queued behind all the texts, so the lobby must work through them before it can terminate.
    const auto quit = Packet(BuildIntMessage(kMsgQuit, 0));
    burst.insert(burst.end(), quit.begin(), quit.end());
    server.SendRaw(burst);
    ASSERT_TRUE(TickUntil([&] { return app->Terminated(); }, 120000));
    size_t boxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<TForm2*>(w)) {
            ++boxes;
            EXPECT_EQ(box->Label1->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_GE(boxes, 1u);
    EXPECT_LE(boxes, size_t(kMaxMessageBoxes));
    // The last index, 99999, is odd and so has the plain form: the cap on boxes must not cost the
    // newest text.
    const auto shown = ErrorBoxTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "text 99999"), shown.end())
        << "the last text is shown";
}

TEST_F(LobbyWireFaults, ASilentServerLeavesTheLobbyUpAndItsCreditAsItWas) {
    const auto keepAlives = [&] {
        const auto ids = server.Ids();
        return std::count(ids.begin(), ids.end(), kMsgKeepAlive);
    };
    // Taken before the silence, so keep-alives sent during it raise the count.
    const auto before = keepAlives();
    server.Tcp().SetAnswering(false);
    // Checked after every simulated second, so a failure names the moment the lobby went down.
    for (int s = 0; s < 600; ++s) {  // ten minutes of the lobby's clock
        Tick(1000);
        ASSERT_TRUE(Alive()) << "after " << s << " s";
    }
    EXPECT_TRUE(BoxTexts().empty());
    ExpectCredit(4200);

    server.Tcp().SetAnswering(true);
    EXPECT_TRUE(Until([&] { return keepAlives() > before; })) << "the lobby kept the line alive";
    // Sent with no new login: the connection that sat through the silence must still carry
    // messages.
    server.Send(BuildIntMessage(kMsgMoney, 3333));
    ASSERT_TRUE(TickUntil([&] { return form->records.user.credit == 3333; }));
    ExpectCredit(3333);
}

}  // namespace
