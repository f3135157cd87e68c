#include "RouletteServer.h"

#include "win/Clock.h"

namespace rouletteserver {

namespace {
void SendAll(gameserver::Session& session, const std::vector<Message>& out) {
    for (const auto& m : out) session.Send(m);
}
}  // namespace

void RouletteHandler::OnLogin(gameserver::Session& session, const gameserver::LoginInfo&) {
    std::lock_guard lock(mutex_);
    session_ = &session;
}

void RouletteHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::lock_guard lock(mutex_);
    session_ = &session;
    const uint32_t now = win::GetTickCount();
    if (roulette::MessageIdOf(msg) == roulette::kLogin)
        SendAll(session, table_.OnLogin(now));
    else
        SendAll(session, table_.OnMessage(msg, now));
}

void RouletteHandler::OnTick(gameserver::Session& session, uint32_t now) {
    std::lock_guard lock(mutex_);
    SendAll(session, table_.Advance(now));
}

void RouletteHandler::OnClientGone(gameserver::Session&) {
    std::lock_guard lock(mutex_);
    session_ = nullptr;
    table_.OnDisconnect();
}

void RouletteHandler::With(const std::function<std::vector<Message>(RouletteTable&)>& fn) {
    std::lock_guard lock(mutex_);
    const auto out = fn(table_);
    if (session_) SendAll(*session_, out);
}

gameserver::RoomSetup RouletteRoom(const Settings& s, int roomLevel, int roomMode, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = 0;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {roomLevel, 0, 0, roomMode, moneyUnit};
    return room;
}

}  // namespace rouletteserver
