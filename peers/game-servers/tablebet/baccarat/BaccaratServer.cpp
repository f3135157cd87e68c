#include "BaccaratServer.h"

#include "win/Clock.h"

namespace baccaratserver {

namespace {
void SendAll(gameserver::Session& session, const std::vector<Message>& out) {
    for (const auto& m : out) session.Send(m);
}
}  // namespace

void BaccaratHandler::OnLogin(gameserver::Session& session, const gameserver::LoginInfo&) {
    std::lock_guard lock(mutex_);
    session_ = &session;
    SendAll(session, table_.OnConnect(win::GetTickCount()));
}

void BaccaratHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::lock_guard lock(mutex_);
    session_ = &session;
    SendAll(session, table_.OnMessage(msg, win::GetTickCount()));
}

void BaccaratHandler::OnTick(gameserver::Session& session, uint32_t now) {
    std::lock_guard lock(mutex_);
    SendAll(session, table_.Advance(now));
}

void BaccaratHandler::OnClientGone(gameserver::Session&) {
    std::lock_guard lock(mutex_);
    session_ = nullptr;
    table_.OnDisconnect();
}

void BaccaratHandler::With(const std::function<std::vector<Message>(BaccaratTable&)>& fn) {
    std::lock_guard lock(mutex_);
    const auto out = fn(table_);
    if (session_) SendAll(*session_, out);
}

gameserver::RoomSetup BaccaratRoom(const Settings& s, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = s.playerSeat;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {0, 0, s.playerBanker ? 1 : 0, s.roomMode, moneyUnit};
    for (const auto& b : s.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace baccaratserver
