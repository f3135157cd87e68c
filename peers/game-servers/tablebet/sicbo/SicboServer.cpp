#include "SicboServer.h"

#include <chrono>

namespace sicboserver {

uint32_t SteadyTick() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

SicboHandler::SicboHandler(Settings settings, uint32_t seed, TickSource tick)
    : table_(std::move(settings), seed), tick_(std::move(tick)) {
    ticker_ = std::thread([this] {
        while (!stop_) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

SicboHandler::~SicboHandler() {
    Stop();
}

void SicboHandler::Stop() {
    stop_ = true;
    if (ticker_.joinable()) ticker_.join();
    std::lock_guard lock(mutex_);
    session_ = nullptr;
}

void SicboHandler::SendAll(const std::vector<Message>& out) {
    if (!session_) return;
    for (const auto& m : out) session_->Send(m);
}

void SicboHandler::OnLogin(gameserver::Session& session, const gameserver::LoginInfo&) {
    std::lock_guard lock(mutex_);
    session_ = &session;
    SendAll(table_.OnConnect(tick_()));
}

void SicboHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::lock_guard lock(mutex_);
    session_ = &session;
    SendAll(table_.OnMessage(msg, tick_()));
}

void SicboHandler::With(const std::function<std::vector<Message>(SicboTable&)>& fn) {
    std::lock_guard lock(mutex_);
    SendAll(fn(table_));
}

void SicboHandler::Tick() {
    std::lock_guard lock(mutex_);
    SendAll(table_.Advance(tick_()));
}

gameserver::RoomSetup SicboRoom(const Settings& s) {
    gameserver::RoomSetup room;
    room.handle = s.playerSeat;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {0, 0, 0, s.roomMode, MoneyUnitOf(s.roomMode)};
    for (const auto& b : s.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace sicboserver
