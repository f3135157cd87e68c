// Truncated and malformed messages of every id are dropped: nothing of the
// lobby changes, nothing is shown or sent, nothing is read past the message.
#include <cstring>

#include "dispatch_fixture.h"

namespace {

using namespace dispatch_test;

// What a dropped message must leave as it was.
struct Snapshot {
    std::string nickname, onlineText, vipName;
    int32_t credit, muted;
    LobbyFlags flags;
    LobbyKind lobbyKind;
    int levelLimit, divisor;
    std::vector<std::string> players, vipParams;
    size_t boxes, errorBoxes, sent;
    bool terminated, connected, visible;

    bool operator==(const Snapshot&) const = default;
};

class DispatchMalformed : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply());
        LogIn();
        Deliver(BuildIntMessage(kMsgOnlineCount, 7));
        Deliver(BuildPlayerList(7, {MakePlayerEntry("a", 1, 1, 1), MakePlayerEntry("b", 2, 0, 0)}));
    }
    void TearDown() override { TearDownVisit(); }

    Snapshot Take() {
        const auto& s = Screen();
        Snapshot n{form->records.user.nickname,
                   s.onlineText,
                   s.vipName,
                   form->records.user.credit,
                   form->records.user.chatMuted,
                   lobby_testing::Flags(*form),
                   form->records.lobbyKind,
                   form->records.levelLimit,
                   GetMoneyDivisor(),
                   {},
                   {},
                   hook->Calls().size(),
                   ErrorBoxTexts().size(),
                   server.Messages().size(),
                   app->Terminated(),
                   lobby_testing::Socket(*form) != nullptr,
                   form->isVisible()};
        for (const auto& p : s.players)
            n.players.push_back(p.name + (p.visible ? "+" : "-") + std::to_string(p.icon) +
                                (p.iconVisible ? "+" : "-"));
        n.vipParams.assign(s.vipParams.begin(), s.vipParams.end());
        return n;
    }

    // Hands the lobby a record of size bytes: id, length word = size, the
    // rest filled with fill; the bytes after the message are poison.
    void DispatchOf(uint32_t id, int32_t size, uint8_t fill) {
        sNetRecord r;
        std::memset(r.payload.data(), 0x5A, r.payload.size());
        std::memset(r.payload.data(), fill, size_t(std::max(size, 0)));
        if (size >= 4) PutU32(r.payload.data(), id);
        if (size >= 8) PutI32(r.payload.data() + 4, size);
        r.length = size;
        form->DispatchServerMessage(r);
        QCoreApplication::processEvents();
    }
};

TEST_F(DispatchMalformed, TruncatedMessageOfEveryIdIsDropped) {
    const Snapshot before = Take();
    std::vector<uint32_t> ids;
    for (uint32_t id = 15000; id <= 15045; ++id) ids.push_back(id);
    for (uint32_t id : {0u, 1u, 14999u, 35000u, 65000u, 0xFFFFFFFFu}) ids.push_back(id);
    for (uint32_t id : ids) {
        const int32_t needed = int32_t(MinimumLobbyMessageSize(id));
        // Ids the lobby ignores get every size; the others every size below
        // what their handler reads.
        const int32_t top = needed == 0 ? 900 : needed - 1;
        for (int32_t size :
             {-1, 0, 3, 4, 7, 8, 11, 12, 15, 16, 35, 59, 139, 875, 900, 1024, 5000}) {
            if (size > top) continue;
            for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
                DispatchOf(id, size, fill);
                ASSERT_EQ(Take(), before)
                    << "id " << id << " size " << size << " fill " << int(fill);
            }
        }
    }
}

// Truncated messages that come through the server's framing: the length word
// matches the packet, the handler still may not read past it.
TEST_F(DispatchMalformed, ShortMessagesFromTheServerAreDropped) {
    const Snapshot before = Take();
    for (uint32_t id : {15003u, 15004u, 15005u, 15006u, 15009u, 15011u, 15012u, 15013u, 15015u,
                        15017u, 15019u, 15034u, 15044u}) {
        Payload m = MakeMessage(id, MinimumLobbyMessageSize(id) - 1);
        std::fill(m.begin() + 8, m.end(), uint8_t(0xFF));
        Deliver(m);
        ASSERT_EQ(Take(), before) << id;
    }
    // Whole messages still work afterwards.
    Deliver(BuildIntMessage(kMsgMoney, 4200));
    EXPECT_EQ(form->records.user.credit, 4200);
}

}  // namespace
