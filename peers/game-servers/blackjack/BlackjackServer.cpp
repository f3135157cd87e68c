#include "BlackjackServer.h"

#include <chrono>
#include <cstdio>

namespace bjserver {

namespace {
int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

BlackjackHandler::BlackjackHandler(TableSettings settings, uint32_t seed)
    : table_(std::move(settings), seed), ticker_([this] { TickLoop(); }) {}

BlackjackHandler::~BlackjackHandler() { StopTicking(); }

void BlackjackHandler::StopTicking() {
    stop_ = true;
    if (ticker_.joinable()) ticker_.join();
}

void BlackjackHandler::OnLogin(gameserver::Session& session, const gameserver::LoginInfo&) {
    std::lock_guard lock(mutex_);
    session_ = &session;
}

void BlackjackHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::vector<Message> replies;
    {
        std::lock_guard lock(mutex_);
        session_ = &session;
        replies = table_.Handle(msg, NowSeconds());
    }
    for (const auto& r : replies) session.Send(r);
}

void BlackjackHandler::TickLoop() {
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<Message> out;
        gameserver::Session* session = nullptr;
        {
            std::lock_guard lock(mutex_);
            out = table_.Tick(NowSeconds());
            session = session_;
        }
        if (session)
            for (const auto& m : out) session->Send(m);
    }
}

gameserver::RoomSetup BlackjackRoom(const TableSettings& settings, int roomLevel, int roomMode, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = settings.ownSeat;
    room.playerMax = 6;
    room.table = settings.table;
    room.money = settings.startMoney;
    room.params = {roomLevel, 0, 0, roomMode, moneyUnit};
    room.others.push_back({0, settings.dealerName, 0, 1});
    for (const Bot& b : settings.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace bjserver
