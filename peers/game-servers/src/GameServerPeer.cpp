/*
 * Runs the server end of the game protocol on a TCP peer. Received bytes go from OnChunk through
 * the frame reader to OnWhole, which records each message, answers logins itself and hands
 * messages outside the library's own id range to the GameHandler. A ticker thread calls the
 * handler's OnTick while a client is logged in. handlerMutex_ keeps the handler's login, message,
 * tick and gone calls apart, while mutex_ guards the recorded messages and the login.
 * ScriptedHandler is a handler that answers from a table of prepared replies.
 */
#include "gameserver/GameServerPeer.h"

#include "win/Clock.h"

namespace wire = vantrel::wire;

namespace gameserver {

void Session::Send(const Message& msg) {
    peer_.Send(msg);
}
int Session::Table() const {
    return peer_.Setup().table;
}
int Session::Handle() const {
    return peer_.Setup().handle;
}

GameServerPeer::GameServerPeer(GameHandler& handler, RoomSetup setup)
    : handler_(handler), setup_(std::move(setup)) {
    tcp_.SetHandler([this](peer::TcpPeer&, std::span<const uint8_t> chunk) { OnChunk(chunk); });
    tcp_.SetGoneHandler([this](peer::TcpPeer&) { OnGone(); });
}

GameServerPeer::~GameServerPeer() {
    // The TCP callbacks and the ticker thread hold this, so both are stopped before the members
    // go.
    Stop();
}

bool GameServerPeer::Start(uint16_t port) {
    Stop();
    if (!tcp_.Start(port)) return false;
    // Stop has just set this flag, so it must be cleared before the new thread first reads it.
    stopTicks_ = false;
    ticker_ = std::thread([this] { TickLoop(); });
    return true;
}

void GameServerPeer::Stop() {
    stopTicks_ = true;
    // Joined without handlerMutex_, because the ticker takes that lock and the join would
    // otherwise never end. The TCP peer stops afterwards, so no tick runs on a stopped one.
    if (ticker_.joinable()) ticker_.join();
    tcp_.Stop();
    std::lock_guard lock(handlerMutex_);
    loggedIn_ = false;
}

void GameServerPeer::SetTickInterval(uint32_t ms) {
    tickInterval_ = ms;
}

bool GameServerPeer::LoggedIn() const {
    std::lock_guard lock(handlerMutex_);
    return loggedIn_;
}

void GameServerPeer::RunDueTick() {
    std::lock_guard lock(handlerMutex_);
    const uint32_t interval = tickInterval_;
    // An interval of 0 turns ticks off.
    if (!loggedIn_ || interval == 0) return;
    const uint32_t now = win::GetTickCount();
    // With lastTick_ at 0xFFFFFFF0 and now at 0x10 the difference is still 32 ms.
    if (now - lastTick_ < interval) return;  // unsigned: the count wraps
    // Counted from now, so ticks missed during a long handler call are not made up in a burst.
    lastTick_ = now;
    handler_.OnTick(session_, now);
}

void GameServerPeer::TickLoop() {
    while (!stopTicks_) {
        RunDueTick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void GameServerPeer::OnGone() {
    std::lock_guard lock(handlerMutex_);
    // A client that never finished its login was not announced to the handler, so its going is not
    // reported either.
    if (!loggedIn_) return;
    loggedIn_ = false;
    handler_.OnClientGone(session_);
}

void GameServerPeer::Send(const Message& msg) {
    tcp_.Send(std::span<const uint8_t>(msg));
}
void GameServerPeer::SendRaw(std::span<const uint8_t> bytes) {
    tcp_.Send(bytes);
}

void GameServerPeer::CreditMoney(int amount) {
    auto m = wire::Make(wire::kMoneyCredit, wire::kMoneyCreditSize, setup_.table, setup_.handle);
    wire::PutI32(m.data() + 16, amount);
    Send(m);
}

void GameServerPeer::SendTalk(const std::string& big5) {
    auto m = wire::Make(wire::kTalk, wire::kTalkSize, setup_.table, setup_.handle);
    wire::PutField(m, 16, wire::kTalkWidth, big5);
    Send(m);
}

void GameServerPeer::OnChunk(std::span<const uint8_t> chunk) {
    // A new client starts a new stream.
    if (tcp_.Connections() != connection_) {
        connection_ = tcp_.Connections();
        // Half a message left by the last client would otherwise be joined to the first bytes of
        // the new one.
        reader_ = wire::Reader();
    }
    reader_.Feed(chunk, [this](std::span<const uint8_t> m) { OnWhole(m); });
    if (reader_.Broken()) tcp_.CloseClient();
}

void GameServerPeer::OnWhole(std::span<const uint8_t> msg) {
    {
        // Recorded before it is handled, so WaitForMessage can return before the handler has
        // answered.
        std::lock_guard lock(mutex_);
        received_.emplace_back(msg.begin(), msg.end());
    }
    changed_.notify_all();
    const int32_t id = wire::Word(msg, 0);
    // Tested first, as the login id is also the lower end of the range skipped below.
    if (id == wire::kLogin) return AnswerLogin(msg);
    if (id >= wire::kLogin && id <= wire::kSyncOver) return;  // the library's own, recorded only
    std::lock_guard lock(handlerMutex_);
    handler_.OnMessage(session_, msg);
}

void GameServerPeer::AnswerLogin(std::span<const uint8_t> msg) {
    LoginInfo info{wire::Field(msg, 16, wire::kNameWidth), wire::Field(msg, 36, wire::kNameWidth),
                   wire::Word(msg, 56)};
    {
        std::lock_guard lock(mutex_);
        login_ = info;
    }
    // A copy, so what the handler changes for this login does not carry over to the next.
    RoomSetup setup = setup_;
    {
        std::lock_guard lock(handlerMutex_);
        handler_.OnLoginAsked(info, setup);
    }
    auto reply = wire::Make(wire::kLoginReply, wire::kLoginReplySize, setup.table, setup.handle);
    wire::PutI32(reply.data() + 16, setup.refuse ? 1 : 0);
    wire::PutI32(reply.data() + 20, setup.handle);
    wire::PutI32(reply.data() + 24, setup.playerMax);
    wire::PutI32(reply.data() + 28, setup.table);
    wire::PutI32(reply.data() + 32, setup.sex);
    Send(reply);
    // A refused login gets the reply alone: no seats, no room, no ready message and no OnLogin
    // call.
    if (setup.refuse) return;
    auto seat = [&](const SeatInfo& s) {
        auto m = wire::Make(wire::kPlayer, wire::kPlayerSize, setup.table, setup.handle);
        wire::PutI32(m.data() + 16, s.seat);
        wire::PutField(m, 20, wire::kNameWidth, s.name);
        wire::PutI32(m.data() + 40, s.money);
        wire::PutI32(m.data() + 44, s.sex);
        wire::PutI32(m.data() + 48, 1);
        Send(m);
    };
    // The player's own seat goes first, with the handle as its seat number and the name given at
    // login.
    seat({setup.handle, info.user, setup.money, setup.sex});
    for (const auto& s : setup.others) seat(s);
    auto room = wire::Make(wire::kRoomParams, wire::kRoomParamsSize, setup.table, setup.handle);
    for (size_t i = 0; i < setup.params.size(); ++i)
        wire::PutI32(room.data() + 16 + 4 * i, setup.params[i]);
    Send(room);
    Send(wire::Make(wire::kReady, wire::kHeaderSize, setup.table, setup.handle));
    std::lock_guard lock(handlerMutex_);
    // Set after the ready message, so on a first login no tick can fall between the login
    // messages. The first tick is then due a full interval from here.
    loggedIn_ = true;
    lastTick_ = win::GetTickCount();
    handler_.OnLogin(session_, info);
}

std::vector<Message> GameServerPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<Message> GameServerPeer::ReceivedWithId(int32_t id) const {
    std::vector<Message> out;
    // Received returns a copy, so the filtering runs without the lock.
    for (auto& m : Received())
        if (wire::Word(m, 0) == id) out.push_back(m);
    return out;
}

std::optional<LoginInfo> GameServerPeer::Login() const {
    std::lock_guard lock(mutex_);
    return login_;
}

bool GameServerPeer::WaitForMessage(int32_t id, std::chrono::milliseconds timeout, size_t count) {
    std::unique_lock lock(mutex_);
    // Counts from the start of the record, not from this call: a message that came earlier
    // satisfies the wait at once, and waiting for a second one needs a count of 2.
    return changed_.wait_for(lock, timeout, [&] {
        size_t n = 0;
        for (auto& m : received_) n += wire::Word(m, 0) == id;
        return n >= count;
    });
}

void ScriptedHandler::AfterLogin(std::vector<Message> messages) {
    std::lock_guard lock(mutex_);
    afterLogin_ = std::move(messages);
}

void ScriptedHandler::On(int32_t id, std::vector<Message> replies) {
    std::lock_guard lock(mutex_);
    replies_[id] = std::move(replies);
}

void ScriptedHandler::OnLogin(Session& session, const LoginInfo&) {
    std::vector<Message> out;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and sent outside it, so a slow send does not block AfterLogin or
        // On.
        out = afterLogin_;
    }
    for (auto& m : out) session.Send(m);
}

void ScriptedHandler::OnMessage(Session& session, std::span<const uint8_t> msg) {
    std::vector<Message> out;
    {
        std::lock_guard lock(mutex_);
        // An id without prepared replies is left unanswered.
        if (auto it = replies_.find(wire::Word(msg, 0)); it != replies_.end()) out = it->second;
    }
    for (auto& m : out) session.Send(m);
}

}  // namespace gameserver
