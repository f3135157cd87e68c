// A logged-in lobby window with its small dialogs made, and what the lobby
// test server got from it.
#pragma once

#include "dispatch_fixture.h"

#include "M16room.h"

#include <optional>

namespace dialog_test {

using namespace dispatch_test;

class DialogVisit : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply(Kind(), 100));
        LogIn();
        form->startup.installCheck = false;
        form->records.user.credit = 100000000;  // enough for any stake
        form->dialogs().CreateLobbyDialogs();
    }
    void TearDown() override { TearDownVisit(); }
    virtual LobbyKind Kind() const { return LobbyKind::Standard; }

    // Messages of id the server got; the queue is sent on the next tick.
    std::vector<peer::LobbyMessage> Got(uint32_t id) {
        const size_t before = Of(id).size();
        Tick();
        lobbytest::Until([&] { return Of(id).size() > before; }, 300);
        return Of(id);
    }
    std::vector<peer::LobbyMessage> Of(uint32_t id) const {
        std::vector<peer::LobbyMessage> out;
        for (auto& m : server.Messages())
            if (m.id == id) out.push_back(m);
        return out;
    }
    // The last join request, or none.
    std::optional<sTableRequest> LastJoin() {
        const auto joins = Got(kMsgJoinGame);
        if (joins.empty()) return std::nullopt;
        return ReadJoinGame(joins.back().payload);
    }
    // Lets the next join through as if the last one had been answered.
    void Answered() { lobby_testing::Set(*form, kFlagJoinPending, false); }

    fs::path GameControl() const { return dir / "Dunmoral" / kGameControlFile; }
};

}  // namespace dialog_test
